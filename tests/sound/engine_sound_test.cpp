/*
 * Checks that the engine loops carry the pitch of a real engine speed, that playing them faster or
 * slower shifts that pitch in proportion, and that the load loop is brighter than the idle one.
 * Clips are generated, optionally resampled as a player would do it, thinned out to a lower rate
 * and searched for their strongest frequency. That frequency is compared with the firing frequency
 * for the same rpm.
 */
#include "content/sound/engine_sound.h"

#include <gtest/gtest.h>

#include "content/sound/sound_bank.h"
#include "sound/signal_probe.h"

namespace hh::sound {
namespace {

constexpr int kDecimation = 8;
// Integer division may drop a fraction: 44100 / 8 gives 5512 instead of 5512.5. That is an error
// of about 0.01 %, far below the 1 Hz tolerance used here.
constexpr int kLowRate = kSampleRate / kDecimation;

// What a player does with the loop: play it round and round at a pitch (linear interpolation).
std::vector<float> PlayLooped(const std::vector<float>& loop, float pitch, float seconds) {
  std::vector<float> out(Samples(seconds));
  for (size_t i = 0; i < out.size(); ++i) {
    // The position is kept in double, since float would lose the fractional part's precision over
    // a long run.
    const double pos = double(i) * pitch;
    const size_t a = size_t(pos) % loop.size();
    const float frac = float(pos - std::floor(pos));
    // The neighbour index wraps too, so the last sample blends into the first and the seam is
    // played as in a real loop. The loop must not be empty.
    out[i] = loop[a] + (loop[(a + 1) % loop.size()] - loop[a]) * frac;
  }
  return out;
}

struct EngineCase {
  SoundId id;
  float recordedRpm;
};

class EngineLoop : public ::testing::TestWithParam<EngineCase> {};

TEST_P(EngineLoop, DominantFrequencyIsTheFiringFrequency) {
  const AudioClip clip = Make(GetParam().id);
  const float firing = FiringFrequency(GetParam().recordedRpm);
  const std::vector<float> low = test::Decimate(clip.samples, kDecimation);
  EXPECT_NEAR(test::DominantFrequency(low, 5.0f, 1000.0f, 0.5f, kLowRate), firing, 1.0f);
}

TEST_P(EngineLoop, PlayedAtAPitchSoundsLikeThatManyTimesTheRpm) {
  const AudioClip clip = Make(GetParam().id);
  for (float pitch : {0.8f, 1.5f, 2.2f}) {
    const std::vector<float> played = PlayLooped(clip.samples, pitch, 2.0f);
    // Frequency grows linearly with rpm: 1200 rpm fires at 60 Hz, so pitch 1.5 corresponds to 1800
    // rpm and 90 Hz.
    const float expected = FiringFrequency(GetParam().recordedRpm * pitch);
    const std::vector<float> low = test::Decimate(played, kDecimation);
    EXPECT_NEAR(test::DominantFrequency(low, 5.0f, 600.0f, 0.5f, kLowRate), expected, 1.0f) << pitch;
  }
}

INSTANTIATE_TEST_SUITE_P(Engine, EngineLoop,
                         ::testing::Values(EngineCase{SoundId::EngineIdle, kEngineIdleRpm},
                                           EngineCase{SoundId::EngineLoad, kEngineLoadRpm}));

TEST(EnginePitch, MapsRpmOntoEachLoop) {
  // The pitch is the wanted rpm divided by the rpm the loop was made at, so 1 plays it unchanged.
  EXPECT_FLOAT_EQ(IdlePitchForRpm(kEngineIdleRpm), 1.0f);
  EXPECT_FLOAT_EQ(IdlePitchForRpm(2.0f * kEngineIdleRpm), 2.0f);
  EXPECT_FLOAT_EQ(LoadPitchForRpm(kEngineLoadRpm), 1.0f);
  EXPECT_FLOAT_EQ(LoadPitchForRpm(0.5f * kEngineLoadRpm), 0.5f);
  // Six cylinders, four strokes: 3 firings per crank turn.
  EXPECT_FLOAT_EQ(FiringFrequency(1200.0f), 60.0f);
}

// The load loop is the harsher one: more of its energy sits above 1 kHz.
TEST(EngineLoop, LoadLoopIsBrighterThanIdle) {
  const auto brightness = [](SoundId id) {
    const AudioClip clip = Make(id);
    // The filters carry state from sample to sample, so a fresh pair is made for each clip.
    Biquad high = Biquad::HighPass(1000.0f), low = Biquad::LowPass(400.0f);
    double highPower = 0.0, lowPower = 0.0;
    for (float s : clip.samples) {
      const float h = high.Process(s), l = low.Process(s);
      highPower += double(h) * h;
      lowPower += double(l) * l;
    }
    // A ratio of the two bands cancels overall loudness, so a merely louder load loop would not
    // pass.
    return highPower / lowPower;
  };
  EXPECT_GT(brightness(SoundId::EngineLoad), 1.5f * brightness(SoundId::EngineIdle));
}

}  // namespace
}  // namespace hh::sound
