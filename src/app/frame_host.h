#pragma once
// What the scenario player needs from the program that hosts it: a way to run one frame and to know
// whether a view exists, and the window's measured frame times. The headless runner ticks the world at a
// fixed step; the window also pumps its events and draws.
#include <array>

#include "platform/render/gl/frame.h"

namespace hh::app {

// The recent frames a host timed, in seconds (frames = 0 when it timed none).
struct FrameReport {
  int frames = 0;
  double frame = 0;  // mean
  double medianFrame = 0;
  double busy = 0;                // mean of the part before the wait for the target frame rate
  double drawCalls = -1;          // mean per frame; -1 when the host draws nothing
  double fragmentsPerPixel = -1;  // mean fragment shader invocations per screen pixel; -1 uncounted
  bool byPass = false;            // the same by pass (gl::FragmentPass) when counted so
  std::array<double, gl::kFragmentPasses> passPerPixel{};
};

class FrameHost {
 public:
  virtual ~FrameHost() = default;
  // Runs one frame. False when the run must end: quit requested, a quit signal, the window closed.
  virtual bool Advance() = 0;
  // A view exists that a screenshot can capture.
  virtual bool hasView() const = 0;
  // The last `count` frames as the host measured them; hosts without a clock time none.
  virtual FrameReport RecentFrames(int /*count*/) const { return {}; }
};

}  // namespace hh::app
