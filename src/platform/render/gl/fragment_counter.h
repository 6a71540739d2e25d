#pragma once
// Counts the fragment shader invocations of each frame with a pipeline-statistics query, where the
// driver offers one (desktop GL with ARB_pipeline_statistics_query; Mesa's llvmpipe has it). Queries
// go round a small ring and are read once the driver says they are done, so counting never stalls the
// CPU on the GPU; the figure is a frame or two old.
#include <array>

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
  void Release();

 private:
  static constexpr int kRing = 4;
  void Collect();
  bool supported_ = false;
  std::array<GLuint, kRing> queries_{};
  std::array<bool, kRing> pending_{};
  int next_ = 0;
  bool active_ = false;
  long long last_ = -1;
};

}  // namespace hh::gl
