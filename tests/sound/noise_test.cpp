/*
 * Checks the noise generators by statistics instead of stored samples: repeatability per seed,
 * mean, level, peak and spectral slope. Generate turns a generator into a buffer for the
 * measurements to read. The colour cases hide the generator type behind a function, so one
 * parameterised test can put white, pink and brown noise through the same two bands.
 */
#include "content/sound/noise.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "content/sound/buffer_ops.h"
#include "content/sound/filters.h"
#include "sound/signal_probe.h"

namespace hh::sound {
namespace {

// The generator is taken by value, so a call starts from the state it was handed and leaves the
// caller's copy where it was.
template <class Noise>
std::vector<float> Generate(Noise noise, size_t count) {
  std::vector<float> out(count);
  for (float& s : out) s = noise.Next();
  return out;
}

TEST(WhiteNoise, SameSeedSameNoiseOtherSeedOtherNoise) {
  EXPECT_EQ(Generate(WhiteNoise(5), 1000), Generate(WhiteNoise(5), 1000));
  EXPECT_NE(Generate(WhiteNoise(5), 1000), Generate(WhiteNoise(6), 1000));
}

TEST(WhiteNoise, IsCentredAndWithinFullScale) {
  const std::vector<float> x = Generate(WhiteNoise(11), 100000);
  double sum = 0.0;
  for (float v : x) sum += v;
  // A uniform value on this range has a deviation of about 0.58, so the mean of 100000 strays by
  // about 0.002; 0.01 leaves wide room.
  EXPECT_NEAR(sum / double(x.size()), 0.0, 0.01);
  EXPECT_LE(Peak(x), 1.0f);
  EXPECT_NEAR(Rms(x), 1.0f / std::sqrt(3.0f), 0.01f);  // uniform on [-1, 1)
}

struct ColourCase {
  std::string name;
  std::function<std::vector<float>(size_t)> make;
  float tiltDb;  // power in a 6400 Hz band relative to the same-Q band at 100 Hz
};

class NoiseColour : public ::testing::TestWithParam<ColourCase> {};

// Bands of equal Q are 64 times wider at 6400 Hz: white gains 18 dB there, pink stays level (equal
// power per octave), brown loses 18 dB.
TEST_P(NoiseColour, SpectralTiltMatchesItsColour) {
  const std::vector<float> x = GetParam().make(size_t(4 * kSampleRate));
  Biquad low = Biquad::BandPass(100.0f, 2.0f);
  Biquad high = Biquad::BandPass(6400.0f, 2.0f);
  std::vector<float> lowBand(x.size()), highBand(x.size());
  for (size_t i = 0; i < x.size(); ++i) {
    lowBand[i] = low.Process(x[i]);
    highBand[i] = high.Process(x[i]);
  }
  // White noise in a band 64 times wider has 64 times the power, thus 8 times the RMS, and 20 *
  // log10(8) is about 18 dB.
  EXPECT_NEAR(GainToDb(Rms(highBand) / Rms(lowBand)), GetParam().tiltDb, 3.0f);
  EXPECT_LT(Peak(x), 4.0f);  // no runaway
}

INSTANTIATE_TEST_SUITE_P(
    Noise, NoiseColour,
    ::testing::Values(ColourCase{"White", [](size_t n) { return Generate(WhiteNoise(3), n); }, 18.0f},
                      ColourCase{"Pink", [](size_t n) { return Generate(PinkNoise(3), n); }, 0.0f},
                      ColourCase{"Brown", [](size_t n) { return Generate(BrownNoise(3), n); }, -18.0f}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return info.param.name; });

TEST(ColouredNoise, KeepsRoughlyTheLevelOfItsInput) {
  const float white = Rms(Generate(WhiteNoise(9), 200000));
  EXPECT_NEAR(Rms(Generate(PinkNoise(9), 200000)) / white, 1.0f, 0.5f);
  EXPECT_NEAR(Rms(Generate(BrownNoise(9), 200000)) / white, 1.0f, 0.5f);
}

}  // namespace
}  // namespace hh::sound
