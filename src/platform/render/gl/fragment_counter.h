#pragma once
// Counts the fragment shader invocations of each frame with a pipeline-statistics query, where the
// driver offers one (desktop GL with ARB_pipeline_statistics_query; Mesa's llvmpipe has it). Queries
// go round a small ring and are read once the driver says they are done, so counting never stalls the
// CPU on the GPU; the figure is a frame or two old.
// Counted by pass, each stretch of drawing between two Pass() calls has a query of its own, and the
// frame's queries are read at its end: that waits for the rasteriser, so it is for finding where the
// fragments go (bench), never for timing.
#include <array>
#include <vector>

#include "platform/render/gl/frame.h"
#include "platform/render/gl/gl.h"

namespace hh::gl {

class FragmentCounter {
 public:
  // Looks for the extension in the current context; false (and counting off) without it.
  bool Init();
  void BeginFrame();
  void EndFrame();
  // Invocations of the newest finished frame; -1 when none finished or the driver cannot count.
  long long last() const { return last_; }
  // Counting by pass from the next frame on (or back to one query a frame).
  void SetByPass(bool on) { wantByPass_ = on; }
  // What is drawn from here on is counted for `pass` (nothing unless counting by pass).
  void Pass(FragmentPass pass);
  // The newest frame's invocations by pass, when counted by pass (byPass() true); they sum to last().
  bool byPass() const { return byPass_; }
  const std::array<long long, kFragmentPasses>& passes() const { return passes_; }
  void Release();

 private:
  static constexpr int kRing = 4;
  void Collect();
  void CollectPasses();
  bool supported_ = false;
  std::array<GLuint, kRing> queries_{};
  std::array<bool, kRing> pending_{};
  int next_ = 0;
  bool active_ = false;
  long long last_ = -1;
  // By pass: the frame's queries in order, with the pass each counted for.
  bool wantByPass_ = false;
  bool byPass_ = false;
  std::vector<GLuint> passQueries_;
  std::vector<FragmentPass> passOf_;
  int used_ = 0;
  FragmentPass current_ = FragmentPass::Other;
  std::array<long long, kFragmentPasses> passes_{};
};

}  // namespace hh::gl
