/*
 * Renders oscillators into buffers and measures pitch, range, duty and aliasing. The four
 * waveforms share the frequency and range tests, while the sine, the pulse and the saw also get
 * checks of their own shape. Lengths lean on the sample rate: kSampleRate samples last one second,
 * so cycles counted in such a buffer read directly as hertz.
 */
#include "content/sound/oscillator.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "sound/signal_probe.h"

namespace hh::sound {
namespace {

std::vector<float> Render(Oscillator osc, size_t count) {
  std::vector<float> out(count);
  for (float& s : out) s = osc.Next();
  return out;
}

// The strict test on the left and the loose one on the right count a sample of exactly zero once;
// a wave that starts at zero gets no count for that start.
int UpwardZeroCrossings(const std::vector<float>& x) {
  int count = 0;
  for (size_t i = 1; i < x.size(); ++i) count += (x[i - 1] < 0.0f && x[i] >= 0.0f) ? 1 : 0;
  return count;
}

class EveryWaveform : public ::testing::TestWithParam<Waveform> {};

TEST_P(EveryWaveform, RunsAtItsFrequency) {
  Oscillator osc(GetParam(), 440.0f);
  osc.SetPulseWidth(0.3f);
  EXPECT_NEAR(UpwardZeroCrossings(Render(osc, size_t(kSampleRate))), 440, 2);
}

TEST_P(EveryWaveform, StaysWithinFullScale) {
  Oscillator osc(GetParam(), 3111.0f);
  const std::vector<float> x = Render(osc, 20000);
  const auto [lo, hi] = std::minmax_element(x.begin(), x.end());
  EXPECT_GE(*lo, -1.05f);
  EXPECT_LE(*hi, 1.05f);
  // These two limits on the swing keep a silent or faint output from passing.
  EXPECT_LT(*lo, -0.8f);
  EXPECT_GT(*hi, 0.8f);
}

INSTANTIATE_TEST_SUITE_P(Oscillator, EveryWaveform,
                         ::testing::Values(Waveform::Sine, Waveform::Saw, Waveform::Square, Waveform::Pulse));

TEST(Oscillator, SineStartsAtPhaseAndPeaksAQuarterCycleLater) {
  Oscillator osc(Waveform::Sine, 441.0f);  // 100 samples a cycle
  const std::vector<float> x = Render(osc, 100);
  EXPECT_NEAR(x[0], 0.0f, 1e-6f);
  EXPECT_NEAR(x[25], 1.0f, 1e-4f);
  EXPECT_NEAR(x[75], -1.0f, 1e-4f);
}

TEST(Oscillator, PulseWidthSetsTheHighFraction) {
  for (float duty : {0.1f, 0.25f, 0.5f, 0.8f}) {
    Oscillator osc(Waveform::Pulse, 100.0f);
    osc.SetPulseWidth(duty);
    const std::vector<float> x = Render(osc, size_t(kSampleRate));
    const auto high = std::count_if(x.begin(), x.end(), [](float v) { return v > 0.0f; });
    // A 100 Hz cycle is 441 samples, so rounding an edge to a whole sample shifts the fraction by
    // only about 0.002.
    EXPECT_NEAR(float(high) / float(x.size()), duty, 0.01f) << duty;
  }
}

// A naive 5 kHz saw folds its 9th harmonic (45 kHz) back to 900 Hz; the band-limited one must not.
TEST(Oscillator, SawAliasesFarLessThanANaiveSaw) {
  const float hz = 5000.0f;
  const std::vector<float> blep = Render(Oscillator(Waveform::Saw, hz), size_t(kSampleRate));
  std::vector<float> naive(blep.size());
  for (size_t i = 0; i < naive.size(); ++i) {
    const double t = double(i) * hz / kSampleRate;
    naive[i] = float(2.0 * (t - std::floor(t)) - 1.0);
  }
  const float alias = 900.0f;
  const float blepAliasDb = GainToDb(test::Magnitude(blep, alias) / test::Magnitude(blep, hz));
  const float naiveAliasDb = GainToDb(test::Magnitude(naive, alias) / test::Magnitude(naive, hz));
  // The 9th harmonic of a saw has 1/9 of the fundamental's amplitude, about -19 dB, which clears
  // this limit.
  EXPECT_GT(naiveAliasDb, -25.0f);  // the probe does see aliasing when it is there
  EXPECT_LT(blepAliasDb, naiveAliasDb - 10.0f);
}

}  // namespace
}  // namespace hh::sound
