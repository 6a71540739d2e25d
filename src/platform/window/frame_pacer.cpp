#include "platform/window/frame_pacer.h"

#include <SDL.h>

namespace hh {

double RemainingFrameTime(double elapsed, int targetFrameRate) {
  if (targetFrameRate <= 0) return 0;
  const double left = 1.0 / double(targetFrameRate) - elapsed;
  return left > 0 ? left : 0;
}

FramePacer::FramePacer() : frequency_(SDL_GetPerformanceFrequency()) {}

double FramePacer::Now() const {
  return double(SDL_GetPerformanceCounter()) / double(frequency_);
}

double FramePacer::BeginFrame() {
  const double now = Now();
  const double dt = frameStart_ < 0 ? 1.0 / 60.0 : now - frameStart_;
  frameStart_ = now;
  return dt;
}

void FramePacer::EndFrame(int targetFrameRate) const {
  double left = RemainingFrameTime(Now() - frameStart_, targetFrameRate);
  // The OS sleeps in whole milliseconds and may oversleep by one: leave that to the spin.
  constexpr double kSpin = 0.0015;
  if (left > kSpin) SDL_Delay(Uint32((left - kSpin) * 1000.0));
  while (RemainingFrameTime(Now() - frameStart_, targetFrameRate) > 0) {
  }
}

}  // namespace hh
