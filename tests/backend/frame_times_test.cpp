// The frame pacer's record of recent frames: means and medians over the last frames asked for, and a
// ring that keeps only the newest kCapacity.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/window/frame_pacer.h"

namespace hh {
namespace {

TEST(FrameTimes, NothingRecordedReportsNoFrames) {
  FrameTimes t;
  EXPECT_EQ(t.Summary(10).frames, 0);
  t.Add(0.01, 0.005);
  EXPECT_EQ(t.Summary(0).frames, 0);
}

TEST(FrameTimes, MeanAndMedianOfTheLastFramesOnly) {
  FrameTimes t;
  t.Add(1.0, 1.0);  // older than the frames asked about
  for (double f : {0.010, 0.030, 0.020, 0.040}) t.Add(f, f / 2);
  const FrameTimeSummary s = t.Summary(4);
  EXPECT_EQ(s.frames, 4);
  EXPECT_NEAR(s.frame, 0.025, 1e-6);
  EXPECT_NEAR(s.medianFrame, 0.025, 1e-6);  // even count: between 0.020 and 0.030
  EXPECT_NEAR(s.busy, 0.0125, 1e-6);
  const FrameTimeSummary odd = t.Summary(3);
  EXPECT_NEAR(odd.medianFrame, 0.030, 1e-6);
}

TEST(FrameTimes, AskingForMoreThanRecordedUsesWhatThereIs) {
  FrameTimes t;
  t.Add(0.002, 0.001);
  t.Add(0.004, 0.003);
  const FrameTimeSummary s = t.Summary(100);
  EXPECT_EQ(s.frames, 2);
  EXPECT_NEAR(s.frame, 0.003, 1e-6);
}

TEST(FrameTimes, RingKeepsTheNewestFrames) {
  FrameTimes t;
  for (int i = 0; i < FrameTimes::kCapacity; ++i) t.Add(1.0, 1.0);
  for (int i = 0; i < 10; ++i) t.Add(0.5, 0.25);
  EXPECT_EQ(t.size(), FrameTimes::kCapacity);
  EXPECT_NEAR(t.Summary(10).frame, 0.5, 1e-6);
  const FrameTimeSummary all = t.Summary(FrameTimes::kCapacity);
  EXPECT_EQ(all.frames, FrameTimes::kCapacity);
  EXPECT_NEAR(all.frame, (double(FrameTimes::kCapacity - 10) + 5.0) / FrameTimes::kCapacity, 1e-5);
}

TEST(FramePacerTimes, AFrameCountsOnceItEndedAndTheNextBegan) {
  FramePacer pacer;
  pacer.BeginFrame();
  EXPECT_EQ(pacer.times().size(), 0);
  pacer.EndFrame(-1);
  EXPECT_EQ(pacer.times().size(), 0);
  pacer.BeginFrame();  // the first frame is complete now
  EXPECT_EQ(pacer.times().size(), 1);
  pacer.BeginFrame();  // a frame that never reached EndFrame (the loop quit) is not counted
  EXPECT_EQ(pacer.times().size(), 1);
  const FrameTimeSummary s = pacer.times().Summary(1);
  EXPECT_GE(s.frame, s.busy);
}

TEST(FramePacerTimes, ACappedFrameLastsItsWholeTime) {
  FramePacer pacer;
  for (const int rate : {60, 200, 1000}) {
    const auto start = std::chrono::steady_clock::now();
    pacer.BeginFrame();
    pacer.EndFrame(rate);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took.count(), 1.0 / rate) << rate << " fps";
  }
}

TEST(RenderCounts, MeansOfTheLastFramesAndFragmentsOnlyWhereCounted) {
  RenderCounts c;
  EXPECT_EQ(c.Summary(5).frames, 0);
  c.Add(500, 9000, 100);  // older than the frames asked about
  c.Add(10, -1, 100);     // not counted: left out of the fragments' mean, not taken as 0
  c.Add(20, 150, 100);
  c.Add(30, 250, 100);
  const RenderCountSummary s = c.Summary(3);
  EXPECT_EQ(s.frames, 3);
  EXPECT_NEAR(s.drawCalls, 20, 1e-9);
  EXPECT_NEAR(s.fragmentsPerPixel, 2.0, 1e-6);
  RenderCounts none;
  none.Add(7, -1, 100);
  EXPECT_EQ(none.Summary(1).fragmentsPerPixel, -1);
}

TEST(RenderCounts, PassesAreMeansOverTheFramesCountedByPass) {
  RenderCounts c;
  gl::RenderStats byPass;
  byPass.drawCalls = 4;
  byPass.passesCounted = true;
  byPass.passFragments[size_t(gl::FragmentPass::Terrain)] = 300;
  byPass.passFragments[size_t(gl::FragmentPass::Ui)] = 100;
  byPass.fragments = 400;
  c.Add(byPass, 100);
  byPass.passFragments[size_t(gl::FragmentPass::Terrain)] = 100;
  byPass.fragments = 200;
  c.Add(byPass, 100);
  c.Add(8, 500, 100);  // counted as a whole only: not in the passes' means
  const RenderCountSummary s = c.Summary(3);
  ASSERT_TRUE(s.byPass);
  EXPECT_NEAR(s.passPerPixel[size_t(gl::FragmentPass::Terrain)], 2.0, 1e-6);
  EXPECT_NEAR(s.passPerPixel[size_t(gl::FragmentPass::Ui)], 1.0, 1e-6);
  EXPECT_EQ(s.passPerPixel[size_t(gl::FragmentPass::Sky)], 0);
  EXPECT_NEAR(s.fragmentsPerPixel, (4.0 + 2.0 + 5.0) / 3, 1e-6);
  EXPECT_FALSE(c.Summary(1).byPass) << "the newest frame alone was not counted by pass";
}

}  // namespace
}  // namespace hh
