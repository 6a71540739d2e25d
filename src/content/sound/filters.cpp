/*
 * Turns cutoff and Q into filter coefficients and runs the one-pole filter sample by sample.
 * Constructors store the sample rate before calling SetCutoff or Set, which both need it. Each
 * requested frequency goes through ClampFrequency before anything is derived from it.
 */
#include "content/sound/filters.h"

#include <algorithm>

namespace hh::sound {

namespace {

float ClampFrequency(float hz, int sampleRate) {
  // At 44100 Hz the ceiling is 21609 Hz, which keeps w in Biquad::Set below pi and so its sine and
  // alpha positive.
  return std::clamp(hz, 1.0f, 0.49f * float(sampleRate));
}

}  // namespace

OnePole::OnePole(bool highPass, float cutoffHz, int sampleRate)
    : highPass_(highPass), sampleRate_(sampleRate) {
  SetCutoff(cutoffHz);
}

OnePole OnePole::LowPass(float cutoffHz, int sampleRate) {
  return {false, cutoffHz, sampleRate};
}
OnePole OnePole::HighPass(float cutoffHz, int sampleRate) {
  return {true, cutoffHz, sampleRate};
}

void OnePole::SetCutoff(float cutoffHz) {
  const float hz = ClampFrequency(cutoffHz, sampleRate_);
  coefficient_ = 1.0f - std::exp(-kTwoPi * hz / float(sampleRate_));
}

float OnePole::Process(float x) {
  state_ += coefficient_ * (x - state_);
  // The high-pass output is the input minus the low-pass state.
  return highPass_ ? x - state_ : state_;
}

Biquad::Biquad(FilterType type, float frequencyHz, float q, int sampleRate) : sampleRate_(sampleRate) {
  Set(type, frequencyHz, q);
}

void Biquad::Set(FilterType type, float frequencyHz, float q) {
  const float w = kTwoPi * ClampFrequency(frequencyHz, sampleRate_) / float(sampleRate_);
  const float cosw = std::cos(w);
  // The floor on q prevents a division by zero.
  const float alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
  float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
  switch (type) {
    case FilterType::LowPass:
      b0 = b2 = (1.0f - cosw) * 0.5f;
      b1 = 1.0f - cosw;
      break;
    case FilterType::HighPass:
      b0 = b2 = (1.0f + cosw) * 0.5f;
      b1 = -(1.0f + cosw);
      break;
    case FilterType::BandPass:
      b0 = alpha;
      b2 = -alpha;
      break;
  }
  // Dividing every coefficient by a0 here lets Process leave that term out.
  const float a0 = 1.0f + alpha;
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = -2.0f * cosw / a0;
  a2_ = (1.0f - alpha) / a0;
}

}  // namespace hh::sound
