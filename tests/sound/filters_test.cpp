/*
 * Checks the two filter classes by their measured gain at chosen frequencies, and then their
 * behaviour over time. The table pairs a filter with a probe frequency and an allowed decibel
 * range, once where it should cut and once where it should pass. Separate tests cover the neutral
 * default, retuning while a signal runs, and cutoffs outside the usable range.
 */
#include "content/sound/filters.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "sound/signal_probe.h"

namespace hh::sound {
namespace {

struct FilterCase {
  std::string name;
  std::function<float(float)> gainDb;  // measured gain at a frequency
  float hz;
  // The lower bound matters as well: a filter that returned silence would satisfy a mere upper
  // limit.
  float minDb;
  float maxDb;
};

template <class F>
std::function<float(float)> Measure(F filter) {
  // The filter is captured by value and is const inside the lambda, so one measurement cannot
  // leave state behind for the next.
  return [filter](float hz) { return test::GainDb(filter, hz); };
}

class FilterResponse : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterResponse, GainAtFrequencyIsInRange) {
  const FilterCase& c = GetParam();
  const float db = c.gainDb(c.hz);
  EXPECT_GE(db, c.minDb) << c.name;
  EXPECT_LE(db, c.maxDb) << c.name;
}

// The cutting cases mostly probe a factor of ten from the corner, where a two-pole filter loses
// about 40 dB and a one-pole filter about 20 dB. That is why the one-pole ranges sit higher.
INSTANTIATE_TEST_SUITE_P(
    Filters, FilterResponse,
    ::testing::Values(
        FilterCase{"BiquadLowPass500Cuts5k", Measure(Biquad::LowPass(500.0f)), 5000.0f, -80.0f, -20.0f},
        FilterCase{"BiquadLowPass500Passes100", Measure(Biquad::LowPass(500.0f)), 100.0f, -1.0f, 0.5f},
        FilterCase{"BiquadHighPass5kCuts500", Measure(Biquad::HighPass(5000.0f)), 500.0f, -80.0f, -20.0f},
        FilterCase{"BiquadHighPass5kPasses15k", Measure(Biquad::HighPass(5000.0f)), 15000.0f, -1.0f, 0.5f},
        FilterCase{"BandPassCentreIsUnity", Measure(Biquad::BandPass(1000.0f, 1.0f)), 1000.0f, -0.5f, 0.5f},
        FilterCase{"BandPassCutsDecadeBelow", Measure(Biquad::BandPass(1000.0f, 1.0f)), 100.0f, -60.0f,
                   -15.0f},
        FilterCase{"BandPassCutsDecadeAbove", Measure(Biquad::BandPass(1000.0f, 1.0f)), 10000.0f, -60.0f,
                   -15.0f},
        FilterCase{"OnePoleLowPassCuts5k", Measure(OnePole::LowPass(500.0f)), 5000.0f, -40.0f, -15.0f},
        FilterCase{"OnePoleLowPassPasses50", Measure(OnePole::LowPass(500.0f)), 50.0f, -0.5f, 0.1f},
        FilterCase{"OnePoleHighPassCuts50", Measure(OnePole::HighPass(500.0f)), 50.0f, -40.0f, -15.0f},
        FilterCase{"OnePoleHighPassPasses10k", Measure(OnePole::HighPass(500.0f)), 10000.0f, -1.0f, 0.5f}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

TEST(Biquad, DefaultPassesSignalThrough) {
  Biquad through;
  for (float x : {0.3f, -1.0f, 0.7f, 0.0f}) EXPECT_FLOAT_EQ(through.Process(x), x);
}

TEST(Biquad, RetuningKeepsStateSoSweepsDoNotClick) {
  Biquad sweep = Biquad::LowPass(800.0f);
  const std::vector<float> in = test::Sine(200.0f, 4410);
  float previous = 0.0f, largestStep = 0.0f;
  for (size_t i = 0; i < in.size(); ++i) {
    // Set changes the tuning of the running filter. Assigning a new Biquad instead would clear its
    // memory and cause a step in the output.
    if (i == in.size() / 2) sweep.Set(FilterType::LowPass, 900.0f, 0.7071f);
    const float y = sweep.Process(in[i]);
    // The first samples are skipped because the filter is still settling from rest.
    if (i > 100) largestStep = std::max(largestStep, std::fabs(y - previous));
    previous = y;
  }
  // A 200 Hz sine moves at most 2*pi*200/44100 ~ 0.03 per sample.
  EXPECT_LT(largestStep, 0.04f);
}

// One cutoff lies far above half the sample rate and the other is negative. Only finite output is
// required, not a particular response.
TEST(Filters, OutOfRangeCutoffsStayStable) {
  Biquad high = Biquad::LowPass(1e6f);
  OnePole low = OnePole::LowPass(-5.0f);
  for (float x : test::Sine(440.0f, 2000)) {
    EXPECT_TRUE(std::isfinite(high.Process(x)));
    EXPECT_TRUE(std::isfinite(low.Process(x)));
  }
}

}  // namespace
}  // namespace hh::sound
