/*
 * Checks an attack, decay, sustain, release envelope in two forms: a function that gives the level
 * at a time for a known gate length, and a running object that yields one level per sample. The
 * function is tested against hand-computed points, and the running form is then compared with it.
 * The remaining cases cover early release, zero-length segments, retriggering and notes that never
 * started.
 */
#include "content/sound/envelope.h"

#include <gtest/gtest.h>

namespace hh::sound {
namespace {

// With a gate of 1 s the peak is at 0.1 s, sustain runs from 0.3 s to 1 s, and silence begins at
// 1.4 s.
constexpr AdsrParams kShape{.attack = 0.1f, .decay = 0.2f, .sustain = 0.5f, .release = 0.4f};

TEST(AdsrLevel, FollowsEachSegment) {
  EXPECT_FLOAT_EQ(AdsrLevel(kShape, -0.1f, 1.0f), 0.0f);
  EXPECT_FLOAT_EQ(AdsrLevel(kShape, 0.0f, 1.0f), 0.0f);
  EXPECT_NEAR(AdsrLevel(kShape, 0.05f, 1.0f), 0.5f, 1e-5f);
  EXPECT_NEAR(AdsrLevel(kShape, 0.1f, 1.0f), 1.0f, 1e-5f);
  // Halfway through the decay from 1 to 0.5, hence 0.75.
  EXPECT_NEAR(AdsrLevel(kShape, 0.2f, 1.0f), 0.75f, 1e-5f);
  EXPECT_NEAR(AdsrLevel(kShape, 0.3f, 1.0f), 0.5f, 1e-5f);
  EXPECT_NEAR(AdsrLevel(kShape, 0.9f, 1.0f), 0.5f, 1e-5f);
  EXPECT_NEAR(AdsrLevel(kShape, 1.2f, 1.0f), 0.25f, 1e-5f);
  EXPECT_NEAR(AdsrLevel(kShape, 1.4f, 1.0f), 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(AdsrLevel(kShape, 5.0f, 1.0f), 0.0f);
}

TEST(AdsrLevel, ReleaseDuringAttackStartsFromTheLevelReached) {
  const float gate = 0.05f;  // half-way up the attack
  EXPECT_NEAR(AdsrLevel(kShape, gate, gate), 0.5f, 1e-5f);
  // Half of the 0.4 s release has passed, so half of the reached 0.5 remains. The release keeps
  // its full duration even from a lower level.
  EXPECT_NEAR(AdsrLevel(kShape, gate + 0.2f, gate), 0.25f, 1e-5f);
}

TEST(AdsrLevel, ZeroLengthSegmentsJump) {
  const AdsrParams hard{.attack = 0.0f, .decay = 0.0f, .sustain = 0.8f, .release = 0.0f};
  EXPECT_FLOAT_EQ(AdsrLevel(hard, 0.0f, 1.0f), 0.8f);
  // At exactly the gate time the release already applies, and with zero length it is over at once.
  EXPECT_FLOAT_EQ(AdsrLevel(hard, 1.0f, 1.0f), 0.0f);
}

TEST(Adsr, RunningEnvelopeMatchesTheClosedForm) {
  const int rate = 1000;
  Adsr env(kShape, rate);
  env.NoteOn();
  const int gate = 600;
  for (int i = 0; i < 1100; ++i) {
    // NoteOff comes before Next for sample 600, so that sample is the first of the release, just
    // as t equals the gate in the function.
    if (i == gate) env.NoteOff();
    const float t = float(i) / float(rate);
    ASSERT_NEAR(env.Next(), AdsrLevel(kShape, t, float(gate) / float(rate)), 1e-4f) << i;
  }
  EXPECT_FALSE(env.active());
}

TEST(Adsr, RetriggerDuringReleaseDoesNotJump) {
  Adsr env(kShape, 1000);
  env.NoteOn();
  for (int i = 0; i < 400; ++i) env.Next();
  env.NoteOff();
  for (int i = 0; i < 100; ++i) env.Next();
  // The level is 0.5 * (1 - 0.1 / 0.4) = 0.375, clearly above zero, so a restart from silence
  // would show.
  const float before = env.level();
  env.NoteOn();
  EXPECT_TRUE(env.active());
  // Next returns the current level and advances afterwards, so the rise appears one call later.
  EXPECT_FLOAT_EQ(env.Next(), before);
  EXPECT_GT(env.Next(), before);
}

TEST(Adsr, IdleUntilNoteOn) {
  Adsr env(kShape);
  EXPECT_FALSE(env.active());
  env.NoteOff();
  EXPECT_FLOAT_EQ(env.Next(), 0.0f);
  EXPECT_FALSE(env.active());
}

}  // namespace
}  // namespace hh::sound
