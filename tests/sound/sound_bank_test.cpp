/*
 * Makes each listed sound and holds it to a table row giving its length range, loop flag, channel
 * count and whether the seed matters. The rows run through three parameterised tests: format and
 * level, the end of the clip, and repeatability. Further tests tie the table to kAllSounds and
 * check the mapping between names and ids. A sound added to kAllSounds needs a row here, or the
 * coverage test fails.
 */
#include "content/sound/sound_bank.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/sound/buffer_ops.h"
#include "sound/signal_probe.h"

namespace hh::sound {
namespace {

struct Expected {
  SoundId id;
  float minSeconds;
  float maxSeconds;
  bool loopable;
  int channels;
  bool seeded;  // made with noise, so another seed gives other samples
};

const Expected kExpected[] = {
    {SoundId::EngineIdle, 0.9f, 1.1f, true, 1, true},  {SoundId::EngineLoad, 0.9f, 1.1f, true, 1, true},
    {SoundId::AirHorn, 1.1f, 1.3f, false, 1, true},    {SoundId::UiClick, 0.01f, 0.1f, false, 1, true},
    {SoundId::Spray, 0.4f, 1.5f, false, 1, true},      {SoundId::Purchase, 0.4f, 1.5f, false, 1, true},
    {SoundId::Refusal, 0.2f, 0.8f, false, 1, false},   {SoundId::Fitting, 0.3f, 1.2f, false, 1, true},
    {SoundId::Sliding, 1.0f, 4.0f, true, 1, true},     {SoundId::CountingTick, 0.02f, 0.15f, true, 1, true},
    {SoundId::Rain, 2.0f, 10.0f, true, 2, true},       {SoundId::Forest, 7.0f, 9.0f, true, 1, true},
    {SoundId::MenuMusic, 20.0f, 30.0f, true, 1, true}, {SoundId::TurnSignal, 0.5f, 1.2f, true, 1, true},
    {SoundId::BrakeHiss, 0.5f, 1.5f, false, 1, true},  {SoundId::GearClunk, 0.1f, 0.6f, false, 1, true},
    {SoundId::ImpactThud, 0.3f, 1.2f, false, 1, true}, {SoundId::ReverseBeeper, 0.5f, 1.5f, true, 1, false},
};

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// the sound names have to keep to that.
std::string CaseName(const ::testing::TestParamInfo<Expected>& info) {
  return std::string(Name(info.param.id));
}

class EveryClip : public ::testing::TestWithParam<Expected> {};

TEST_P(EveryClip, IsWellFormedAndAudible) {
  const Expected& e = GetParam();
  const AudioClip clip = Make(e.id);
  EXPECT_EQ(clip.name, Name(e.id));
  EXPECT_EQ(clip.sampleRate, kSampleRate);
  EXPECT_EQ(clip.channels, e.channels);
  EXPECT_EQ(clip.loopable, e.loopable);
  ASSERT_FALSE(clip.samples.empty());
  // A sample count that is not a multiple of the channel count would leave a broken last frame.
  ASSERT_EQ(clip.samples.size() % size_t(clip.channels), 0u);
  EXPECT_GE(clip.length(), e.minSeconds);
  EXPECT_LE(clip.length(), e.maxSeconds);
  for (float s : clip.samples) ASSERT_TRUE(std::isfinite(s));
  EXPECT_LE(Peak(clip.samples), 1.0f);
  EXPECT_GT(Rms(clip.samples), 0.01f);  // above -40 dBFS
}

// A loop must run on from its last sample into its first the way it runs anywhere else.
TEST_P(EveryClip, LoopsContinueAcrossTheSeamAndOneShotsEndQuietly) {
  const Expected& e = GetParam();
  const AudioClip clip = Make(e.id);
  // Neighbouring values in an interleaved clip belong to different channels, so each channel is
  // split out before its steps are measured.
  for (int c = 0; c < clip.channels; ++c) {
    const std::vector<float> x = test::Channel(clip.samples, clip.channels, c);
    if (clip.loopable) {
      // The small constant keeps the limit above zero for a channel that hardly moves.
      EXPECT_LE(test::SeamJump(x), 4.0f * test::MeanAbsStep(x) + 1e-4f) << "channel " << c;
    } else {
      EXPECT_LT(std::fabs(x.back()), 0.01f) << "channel " << c;
    }
  }
}

TEST_P(EveryClip, SameSeedSameSamples) {
  const Expected& e = GetParam();
  const AudioClip a = Make(e.id, 7);
  const AudioClip b = Make(e.id, 7);
  EXPECT_EQ(a.samples, b.samples);
  const AudioClip other = Make(e.id, 8);
  // The seed may change the samples but not the length; without this check, clips of different
  // lengths would pass the inequality below for the wrong reason.
  ASSERT_EQ(other.samples.size(), a.samples.size());
  if (e.seeded) {
    EXPECT_NE(other.samples, a.samples);
  } else {
    EXPECT_EQ(other.samples, a.samples);
  }
}

INSTANTIATE_TEST_SUITE_P(SoundBank, EveryClip, ::testing::ValuesIn(kExpected), CaseName);

TEST(SoundBank, EverySoundHasAnExpectation) {
  std::set<SoundId> covered;
  for (const Expected& e : kExpected) covered.insert(e.id);
  // Comparing whole sets catches a sound without a row as well as a row whose id is not in
  // kAllSounds.
  EXPECT_EQ(covered, std::set<SoundId>(kAllSounds.begin(), kAllSounds.end()));
}

TEST(SoundNames, AreUniqueAndRoundTrip) {
  // The set stores views, so the text returned by Name has to outlive the loop.
  std::set<std::string_view> names;
  for (SoundId id : kAllSounds) {
    const std::string_view name = Name(id);
    EXPECT_FALSE(name.empty());
    EXPECT_TRUE(names.insert(name).second) << name;
    EXPECT_EQ(FromName(name), id) << name;
  }
}

TEST(SoundNames, UnknownNamesAndNoneMapToNothing) {
  EXPECT_EQ(FromName("no_such_sound"), SoundId::None);
  EXPECT_EQ(FromName(""), SoundId::None);
  EXPECT_EQ(FromName("Engine_Idle"), SoundId::None);  // names are exact
  EXPECT_EQ(Name(SoundId::None), "");
  // None is a valid argument, so an unknown name passed through FromName into Make gives an empty
  // clip.
  const AudioClip none = Make(SoundId::None);
  EXPECT_TRUE(none.samples.empty());
  EXPECT_TRUE(none.name.empty());
}

TEST(SoundBank, ClipsMadeFromOneSeedDoNotShareTheirNoise) {
  const AudioClip idle = Make(SoundId::EngineIdle, 3);
  const AudioClip load = Make(SoundId::EngineLoad, 3);
  ASSERT_EQ(idle.samples.size(), load.samples.size());
  EXPECT_NE(idle.samples, load.samples);
}

}  // namespace
}  // namespace hh::sound
