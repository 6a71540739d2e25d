/*
 * Measures frames from one BeginFrame to the next and waits out the rest of each in EndFrame.
 * Frame times and render counts go into fixed rings, whose summaries walk back from the newest
 * entry. A frame's length is known only when the next one begins, so BeginFrame records the frame
 * before it.
 */
#include "platform/window/frame_pacer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace hh {

namespace {

// Needs at least one value, and reorders the vector. For an even count the lower middle is the
// largest value left of mid: {4, 1, 3, 2} gives upper 3, lower 2 and median 2.5.
double Median(std::vector<float>& values) {
  const size_t mid = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(mid), values.end());
  const double upper = values[mid];
  if (values.size() % 2) return upper;
  const double lower = *std::max_element(values.begin(), values.begin() + std::ptrdiff_t(mid));
  return (lower + upper) / 2;
}

}  // namespace

double RemainingFrameTime(double elapsed, int targetFrameRate) {
  if (targetFrameRate <= 0) return 0;
  const double left = 1.0 / double(targetFrameRate) - elapsed;
  return left > 0 ? left : 0;
}

void FrameTimes::Add(double frame, double busy) {
  frame_[size_t(next_)] = float(frame);
  busy_[size_t(next_)] = float(busy);
  next_ = (next_ + 1) % kCapacity;
  size_ = std::min(size_ + 1, kCapacity);
}

FrameTimeSummary FrameTimes::Summary(int count) const {
  const int n = std::clamp(count, 0, size_);
  if (n == 0) return {};
  std::vector<float> frames;
  frames.reserve(size_t(n));
  double frameSum = 0, busySum = 0;
  for (int i = 1; i <= n; ++i) {
    // Adding kCapacity keeps the index from going negative: with next_ at 0, the newest entry (i =
    // 1) is at 4095.
    const size_t at = size_t((next_ - i + kCapacity) % kCapacity);
    frames.push_back(frame_[at]);
    frameSum += frame_[at];
    busySum += busy_[at];
  }
  return {n, frameSum / n, Median(frames), busySum / n};
}

void RenderCounts::Add(int drawCalls, long long fragments, int pixels) {
  draws_[size_t(next_)] = drawCalls;
  perPixel_[size_t(next_)] = fragments < 0 || pixels <= 0 ? -1.0f : float(double(fragments) / pixels);
  // Clears the flag a reused slot may still hold from an older frame; the other overload sets it
  // again after this call.
  byPass_[size_t(next_)] = false;
  next_ = (next_ + 1) % kCapacity;
  size_ = std::min(size_ + 1, kCapacity);
}

void RenderCounts::Add(const gl::RenderStats& stats, int pixels) {
  // Taken before the call below, which moves next_ on; the pass figures must land in the same slot
  // as the frame's other counts.
  const size_t at = size_t(next_);
  Add(stats.drawCalls, stats.fragments, pixels);
  if (!stats.passesCounted || pixels <= 0) return;
  byPass_[at] = true;
  for (size_t p = 0; p < passes_[at].size(); ++p)
    passes_[at][p] = float(double(stats.passFragments[p]) / pixels);
}

RenderCountSummary RenderCounts::Summary(int count) const {
  const int n = std::clamp(count, 0, size_);
  if (n == 0) return {};
  double draws = 0, perPixel = 0;
  int counted = 0, byPass = 0;
  RenderCountSummary out;
  for (int i = 1; i <= n; ++i) {
    const size_t at = size_t((next_ - i + kCapacity) % kCapacity);
    draws += draws_[at];
    if (byPass_[at]) {
      ++byPass;
      for (size_t p = 0; p < passes_[at].size(); ++p) out.passPerPixel[p] += passes_[at][p];
    }
    if (perPixel_[at] < 0) continue;
    perPixel += perPixel_[at];
    ++counted;
  }
  out.frames = n;
  // Each mean has its own divisor. With three frames, one of them uncounted, draw calls are
  // divided by 3 and fragments by 2, so missing counts don't pull the mean down.
  out.drawCalls = draws / n;
  out.fragmentsPerPixel = counted ? perPixel / counted : -1.0;
  out.byPass = byPass > 0;
  for (double& p : out.passPerPixel) p = byPass ? p / byPass : 0.0;
  return out;
}

FramePacer::FramePacer() : frequency_(SDL_GetPerformanceFrequency()) {}

double FramePacer::Now() const {
  return double(SDL_GetPerformanceCounter()) / double(frequency_);
}

double FramePacer::BeginFrame() {
  const double now = Now();
  const double dt = frameStart_ < 0 ? 1.0 / 60.0 : now - frameStart_;
  if (frameStart_ >= 0 && busy_ >= 0) times_.Add(dt, busy_);
  frameStart_ = now;
  // Marks the new frame as unmeasured; if EndFrame is skipped, the next BeginFrame leaves this
  // frame out of the statistics.
  busy_ = -1;
  return dt;
}

void FramePacer::EndFrame(int targetFrameRate) {
  busy_ = Now() - frameStart_;
  // Sleep to within half a millisecond of the frame's end (the OS may wake a little late) and spin the
  // rest. SDL_Delay sleeps whole milliseconds, which left up to two and a half milliseconds a frame to
  // the spin: CPU a software rasteriser's threads want on a machine with few cores.
  constexpr double kSpin = 0.0005;
  const double left = RemainingFrameTime(busy_, targetFrameRate);
  // At 60 frames per second with 10 ms busy, 6.67 ms are left: about 6.17 are slept and the rest
  // spun. An uncapped or late frame has 0 left and passes both waits.
  if (left > kSpin) std::this_thread::sleep_for(std::chrono::duration<double>(left - kSpin));
  while (RemainingFrameTime(Now() - frameStart_, targetFrameRate) > 0) {
  }
}

}  // namespace hh
