#pragma once
// Holds the frame rate to the world's target without vsync: sleeps most of the remaining time and
// spins the last fraction of a millisecond, so 60 and 500 frames per second both land on time.
// It also keeps the lengths of the recent frames, for a frame-rate report.
#include <array>
#include <cstdint>

#include "platform/render/gl/frame.h"

namespace hh {

// Seconds a frame that has taken `elapsed` must still wait for `targetFrameRate` (0 when the target
// is -1 or 0, i.e. uncapped, or when the frame is already late).
double RemainingFrameTime(double elapsed, int targetFrameRate);

// Some recent frames, in seconds: the mean and median frame, and the mean busy part (before the wait
// for the target rate), which shows how fast an uncapped loop would run. The mean is the frame rate
// seen: a software rasteriser may queue short frames and then stall one for all of them.
struct FrameTimeSummary {
  int frames = 0;
  double frame = 0;
  double medianFrame = 0;
  double busy = 0;
};

// The last kCapacity frames in a ring: recording never allocates.
class FrameTimes {
 public:
  static constexpr int kCapacity = 4096;
  void Add(double frame, double busy);
  // Over the last `count` frames, or all that were recorded when fewer; frames = 0 when none.
  FrameTimeSummary Summary(int count) const;
  int size() const { return size_; }

 private:
  std::array<float, kCapacity> frame_{};
  std::array<float, kCapacity> busy_{};
  int next_ = 0;
  int size_ = 0;
};

// The renderer's counts of the recent frames: mean draw calls and mean fragment shader invocations per
// screen pixel (-1 when the driver counted none of those frames).
// By pass too, where the frames were counted by pass (means over those frames).
struct RenderCountSummary {
  int frames = 0;
  double drawCalls = 0;
  double fragmentsPerPixel = -1;
  bool byPass = false;
  std::array<double, gl::kFragmentPasses> passPerPixel{};
};

class RenderCounts {
 public:
  static constexpr int kCapacity = FrameTimes::kCapacity;
  // fragments < 0: not counted this frame.
  void Add(int drawCalls, long long fragments, int pixels);
  // A frame's counts from the renderer, by pass where it counted them so.
  void Add(const gl::RenderStats& stats, int pixels);
  RenderCountSummary Summary(int count) const;

 private:
  using Passes = std::array<float, gl::kFragmentPasses>;
  std::array<int, kCapacity> draws_{};
  std::array<float, kCapacity> perPixel_{};
  std::array<bool, kCapacity> byPass_{};
  std::array<Passes, kCapacity> passes_{};
  int next_ = 0;
  int size_ = 0;
};

class FramePacer {
 public:
  FramePacer();
  // Seconds since the last call (the previous frame's length); 1/60 on the first call.
  double BeginFrame();
  // Waits until the frame begun by BeginFrame has lasted 1 / targetFrameRate.
  void EndFrame(int targetFrameRate);
  // Frames that went through both BeginFrame and EndFrame and were followed by another BeginFrame.
  const FrameTimes& times() const { return times_; }

 private:
  double Now() const;
  uint64_t frequency_;
  double frameStart_ = -1;
  double busy_ = -1;  // of the frame begun last, once EndFrame measured it
  FrameTimes times_;
};

}  // namespace hh
