#pragma once
// Holds the frame rate to the world's target without vsync: sleeps most of the remaining time and
// spins the last fraction of a millisecond, so 60 and 500 frames per second both land on time.
#include <cstdint>

namespace hh {

// Seconds a frame that has taken `elapsed` must still wait for `targetFrameRate` (0 when the target
// is -1 or 0, i.e. uncapped, or when the frame is already late).
double RemainingFrameTime(double elapsed, int targetFrameRate);

class FramePacer {
 public:
  FramePacer();
  // Seconds since the last call (the previous frame's length); 1/60 on the first call.
  double BeginFrame();
  // Waits until the frame begun by BeginFrame has lasted 1 / targetFrameRate.
  void EndFrame(int targetFrameRate) const;

 private:
  double Now() const;
  uint64_t frequency_;
  double frameStart_ = -1;
};

}  // namespace hh
