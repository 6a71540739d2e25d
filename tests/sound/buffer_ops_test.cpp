/*
 * Checks the helpers that work on plain float sample buffers: soft clipping, mixing at an offset,
 * fades, levels and stereo interleaving. Small hand-computed buffers pin down the arithmetic, and
 * the edge cases cover offsets past the end, fades longer than the buffer, silence and empty
 * input.
 */
#include "content/sound/buffer_ops.h"

#include <gtest/gtest.h>

namespace hh::sound {
namespace {

TEST(SoftClip, IsBoundedOddMonotonicAndNearlyLinearWhenQuiet) {
  EXPECT_NEAR(SoftClip(0.01f), 0.01f, 1e-5f);
  float previous = -1.0f;
  // Steps of 0.25 are exact in binary, so the loop reaches 50 without drift. Equal neighbours are
  // allowed because large inputs flatten out at the limit.
  for (float x = -50.0f; x <= 50.0f; x += 0.25f) {
    const float y = SoftClip(x);
    EXPECT_LE(std::fabs(y), 1.0f);
    EXPECT_FLOAT_EQ(SoftClip(-x), -y);
    EXPECT_GE(y, previous);
    previous = y;
  }
}

TEST(SoftClip, DriveAppliesBeforeTheCurve) {
  std::vector<float> x = {0.5f, -0.5f};
  SoftClip(x, 4.0f);
  EXPECT_FLOAT_EQ(x[0], SoftClip(2.0f));
  EXPECT_FLOAT_EQ(x[1], SoftClip(-2.0f));
}

TEST(Mix, AddsAtOffsetAndDropsWhatFallsPastTheEnd) {
  std::vector<float> dst = {1, 1, 1, 1};
  const std::vector<float> src = {1, 2, 3};
  // Index 2 gets 1 + 1 * 0.5 = 1.5 and index 3 gets 1 + 2 * 0.5 = 2; the third source sample has
  // no place and is dropped.
  Mix(dst, src, 0.5f, 2);
  EXPECT_EQ(dst, (std::vector<float>{1, 1, 1.5f, 2}));
  Mix(dst, src, 1.0f, 10);
  EXPECT_EQ(dst, (std::vector<float>{1, 1, 1.5f, 2}));
}

TEST(MixWrapped, WrapsTheTailToTheStart) {
  std::vector<float> dst(4, 0.0f);
  const std::vector<float> src = {1, 2, 3, 4, 5};
  MixWrapped(dst, src, 1.0f, 6);  // offset 6 wraps to 2
  // From index 2 the five samples land on 2, 3, 0, 1 and 2 again, so the first and the last add up
  // there.
  EXPECT_EQ(dst, (std::vector<float>{3 + 0, 4, 1 + 5, 2}));
}

TEST(Fades, RampFromAndToSilenceAndLeaveTheMiddle) {
  std::vector<float> x(100, 1.0f);
  FadeIn(x, 10);
  FadeOut(x, 20);
  EXPECT_FLOAT_EQ(x[0], 0.0f);
  EXPECT_GT(x[9], 0.9f);
  EXPECT_FLOAT_EQ(x[50], 1.0f);
  EXPECT_NEAR(x[99], 0.0f, 1e-6f);
  // The fade-out covers the last 20 samples, indices 80 to 99.
  EXPECT_LT(x[85], x[80]);
}

TEST(Fades, LongerThanTheBufferClamp) {
  std::vector<float> x(5, 1.0f);
  FadeIn(x, 50);
  FadeOut(x, 50);
  // The fade length has to be limited to five samples, or the two ramps would reach outside the
  // buffer.
  for (float v : x) EXPECT_TRUE(std::isfinite(v));
  EXPECT_FLOAT_EQ(x[0], 0.0f);
}

TEST(Levels, PeakRmsAndNormalize) {
  std::vector<float> x = {0.5f, -0.25f, 0.5f, -0.5f};
  EXPECT_FLOAT_EQ(Peak(x), 0.5f);
  EXPECT_NEAR(Rms(x), std::sqrt((0.25f * 3 + 0.0625f) / 4.0f), 1e-6f);
  Normalize(x, 0.9f);
  EXPECT_FLOAT_EQ(Peak(x), 0.9f);
  // The gain is 0.9 / 0.5 = 1.8, so -0.25 becomes -0.45 with its sign kept.
  EXPECT_FLOAT_EQ(x[1], -0.45f);
}

// Both cases would divide by zero if computed directly: a gain from a peak of 0, and a mean over
// no samples.
TEST(Levels, SilenceStaysSilentAndEmptyIsZero) {
  std::vector<float> x(8, 0.0f);
  Normalize(x, 1.0f);
  for (float v : x) EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(Rms(std::vector<float>{}), 0.0f);
}

TEST(Interleave, AlternatesChannelsAndStopsAtTheShorter) {
  EXPECT_EQ(Interleave(std::vector<float>{1, 2, 3}, std::vector<float>{-1, -2}),
            (std::vector<float>{1, -1, 2, -2}));
}

}  // namespace
}  // namespace hh::sound
