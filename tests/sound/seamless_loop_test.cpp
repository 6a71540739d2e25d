/*
 * Tests how a buffer is made to loop and how a loop is filtered without opening a seam.
 * MakeSeamlessLoop blends the end of its input into the start, so the result is shorter by the
 * overlap. Sines expose clicks, noise exposes level changes, and a constant channel exposes leaks
 * between channels.
 */
#include "content/sound/seamless_loop.h"

#include <gtest/gtest.h>

#include "content/sound/buffer_ops.h"
#include "content/sound/filters.h"
#include "content/sound/noise.h"
#include "sound/signal_probe.h"

namespace hh::sound {
namespace {

std::vector<float> White(uint64_t seed, size_t count) {
  WhiteNoise noise(seed);
  std::vector<float> out(count);
  for (float& s : out) s = noise.Next();
  return out;
}

TEST(MakeSeamlessLoop, RemovesTheClickOfACycleCutShort) {
  const std::vector<float> raw = test::Sine(440.3f, Samples(1.1f));
  const std::vector<float> cut(raw.begin(), raw.end() - std::ptrdiff_t(Samples(0.1f)));
  const float step = test::MeanAbsStep(raw);
  // One second holds 440.3 cycles, so the cut ends about 0.3 of a cycle in, near 0.97, and jumps
  // back to 0. The mean step is about 4 * 440.3 / 44100 = 0.04, which puts the limit near 0.2.
  ASSERT_GT(test::SeamJump(cut), 5.0f * step);  // the plain cut does click

  const std::vector<float> loop = MakeSeamlessLoop(raw, Samples(0.1f), Crossfade::Linear);
  EXPECT_EQ(loop.size(), cut.size());
  EXPECT_LT(test::SeamJump(loop), 2.0f * step);
}

TEST(MakeSeamlessLoop, LeavesEverythingAfterTheOverlapUntouched) {
  const std::vector<float> raw = White(1, 1000);
  const std::vector<float> loop = MakeSeamlessLoop(raw, 100);
  ASSERT_EQ(loop.size(), 900u);
  for (size_t i = 100; i < loop.size(); ++i) ASSERT_EQ(loop[i], raw[i]) << i;
  // The loop's last sample is raw[899], so starting near raw[900] makes the wrap look like the
  // input's next step.
  EXPECT_NEAR(loop[0], raw[900], 0.05f);  // the start continues the end
}

// Uncorrelated noise crossfaded linearly dips by up to 3 dB; equal power keeps its level.
TEST(MakeSeamlessLoop, EqualPowerKeepsNoiseLevelThroughTheCrossfade) {
  const size_t overlap = 20000;
  const std::vector<float> raw = White(2, 80000);
  const float level = Rms(raw);
  const auto region = [&](const std::vector<float>& loop) {
    return Rms(std::span<const float>(loop).subspan(overlap / 4, overlap / 2)) / level;
  };
  EXPECT_NEAR(region(MakeSeamlessLoop(raw, overlap, Crossfade::EqualPower)), 1.0f, 0.08f);
  // With linear weights w and 1 - w, the power of unrelated noise scales by w^2 + (1 - w)^2, which
  // averages 0.54 over the middle half of the overlap; the RMS is then about 0.74 of the level.
  EXPECT_LT(region(MakeSeamlessLoop(raw, overlap, Crossfade::Linear)), 0.8f);
}

TEST(MakeSeamlessLoop, KeepsStereoChannelsApart) {
  const size_t frames = Samples(1.1f);
  const std::vector<float> left = test::Sine(300.7f, frames);
  const std::vector<float> right(frames, 0.25f);
  const std::vector<float> loop =
      MakeSeamlessLoop(Interleave(left, right), Samples(0.1f), Crossfade::Linear, 2);
  ASSERT_EQ(loop.size(), 2 * (frames - Samples(0.1f)));
  const std::vector<float> l = test::Channel(loop, 2, 0);
  const std::vector<float> r = test::Channel(loop, 2, 1);
  EXPECT_LT(test::SeamJump(l), 2.0f * test::MeanAbsStep(left));
  // Linear weights sum to one, so a constant must come through the blend unchanged; any of the
  // left sine mixed in would show.
  for (float v : r) ASSERT_NEAR(v, 0.25f, 1e-6f);
}

TEST(MakeSeamlessLoop, OverlapIsClampedToHalfTheInput) {
  EXPECT_EQ(MakeSeamlessLoop(White(3, 100), 1000).size(), 50u);
  EXPECT_TRUE(MakeSeamlessLoop(std::vector<float>{}, 10).empty());
}

// Filtering a loop circularly must give what the filter settles to when the loop repeats forever.
TEST(ProcessCircular, MatchesTheSteadyStateOfTheRepeatedLoop) {
  const std::vector<float> loop = White(4, 5000);
  std::vector<float> repeated;
  // The first two passes let the filter's start-up transient die away; the third, from index
  // 10000, is compared with the circular result.
  for (int k = 0; k < 3; ++k) repeated.insert(repeated.end(), loop.begin(), loop.end());
  Biquad linear = Biquad::LowPass(300.0f, 2.0f);
  Apply(linear, repeated);

  std::vector<float> circular = loop;
  Biquad filter = Biquad::LowPass(300.0f, 2.0f);
  ProcessCircular(filter, circular);
  for (size_t i = 0; i < loop.size(); ++i)
    ASSERT_NEAR(circular[i], repeated[2 * loop.size() + i], 1e-4f) << i;
  EXPECT_LT(test::SeamJump(circular), 3.0f * test::MeanAbsStep(circular));
}

}  // namespace
}  // namespace hh::sound
