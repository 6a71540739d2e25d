#pragma once
// Measurements the sound tests make on synthesised buffers.
#include <cmath>
#include <span>
#include <vector>

#include "content/sound/dsp_common.h"
#include "content/sound/filters.h"

namespace hh::sound::test {

// One channel of an interleaved buffer.
inline std::vector<float> Channel(std::span<const float> samples, int channels, int which) {
  std::vector<float> out;
  for (size_t i = size_t(which); i < samples.size(); i += size_t(channels)) out.push_back(samples[i]);
  return out;
}

inline std::vector<float> Sine(float hz, size_t count, float amplitude = 1.0f) {
  std::vector<float> out(count);
  for (size_t i = 0; i < count; ++i)
    out[i] = amplitude * std::sin(kTwoPi * hz * float(i) / float(kSampleRate));
  return out;
}

// DFT magnitude at one frequency (Goertzel), normalised so a full-scale sine reads about 1.
inline float Magnitude(std::span<const float> x, float hz, int sampleRate = kSampleRate) {
  const double w = 2.0 * 3.14159265358979323846 * hz / sampleRate;
  const double coeff = 2.0 * std::cos(w);
  double s1 = 0.0, s2 = 0.0;
  for (float v : x) {
    const double s0 = v + coeff * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
  return float(2.0 * std::sqrt(std::fmax(power, 0.0)) / double(x.size()));
}

// The strongest frequency between lo and hi, scanned in `step` Hz.
inline float DominantFrequency(std::span<const float> x, float lo, float hi, float step = 0.5f,
                               int sampleRate = kSampleRate) {
  float best = lo, bestMag = -1.0f;
  for (float f = lo; f <= hi; f += step) {
    const float m = Magnitude(x, f, sampleRate);
    if (m > bestMag) {
      bestMag = m;
      best = f;
    }
  }
  return best;
}

// Every `factor`-th sample after a steep low-pass: cheap spectra of low sounds.
inline std::vector<float> Decimate(std::span<const float> x, int factor) {
  const float cutoff = 0.4f * float(kSampleRate) / float(2 * factor);
  Biquad a = Biquad::LowPass(cutoff), b = Biquad::LowPass(cutoff), c = Biquad::LowPass(cutoff);
  std::vector<float> out;
  for (size_t i = 0; i < x.size(); ++i) {
    const float y = c.Process(b.Process(a.Process(x[i])));
    if (i % size_t(factor) == 0) out.push_back(y);
  }
  return out;
}

inline float MeanAbsStep(std::span<const float> x) {
  double sum = 0.0;
  for (size_t i = 1; i < x.size(); ++i) sum += std::fabs(x[i] - x[i - 1]);
  return x.size() < 2 ? 0.0f : float(sum / double(x.size() - 1));
}

// The step a loop takes from its last sample back to its first.
inline float SeamJump(std::span<const float> x) {
  return x.empty() ? 0.0f : std::fabs(x.front() - x.back());
}

// Gain of a filter on a steady sine, in dB, measured after the start-up transient.
template <class Filter>
float GainDb(Filter filter, float hz) {
  const std::vector<float> in = Sine(hz, size_t(kSampleRate));
  double inPower = 0.0, outPower = 0.0;
  for (size_t i = 0; i < in.size(); ++i) {
    const float y = filter.Process(in[i]);
    if (i < in.size() / 10) continue;
    inPower += double(in[i]) * in[i];
    outPower += double(y) * y;
  }
  return float(10.0 * std::log10(outPower / inPower));
}

}  // namespace hh::sound::test
