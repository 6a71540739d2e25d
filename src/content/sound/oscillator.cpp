/*
 * Turns a phase counted in cycles into waveform samples: Next reads Value at the current phase and
 * only then advances and wraps it, so the first sample sits at the starting phase.
 */
#include "content/sound/oscillator.h"

#include <algorithm>

namespace hh::sound {

namespace {

// Smooths the step of a naive waveform over one sample on each side of the discontinuity.
float PolyBlep(double t, double dt) {
  if (dt <= 0.0) return 0.0f;
  if (t < dt) {
    t /= dt;
    return float(t + t - t * t - 1.0);
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return float(t * t + t + t + 1.0);
  }
  return 0.0f;
}

double Wrap(double t) {
  return t - std::floor(t);
}

}  // namespace

Oscillator::Oscillator(Waveform wave, float frequencyHz, float phase, int sampleRate)
    : wave_(wave), phase_(Wrap(phase)), sampleRate_(sampleRate) {
  SetFrequency(frequencyHz);
}

void Oscillator::SetPulseWidth(float duty) {
  // Keeps the rising and the falling edge apart, so a pulse cannot collapse into a constant level.
  duty_ = std::clamp(duty, 0.01f, 0.99f);
}

float Oscillator::Value() const {
  const double t = phase_;
  const double dt = std::fabs(increment_);
  switch (wave_) {
    case Waveform::Sine:
      return std::sin(float(t) * kTwoPi);
    case Waveform::Saw:
      return float(2.0 * t - 1.0) - PolyBlep(t, dt);
    case Waveform::Square:
    case Waveform::Pulse: {
      const double duty = wave_ == Waveform::Square ? 0.5 : duty_;
      float v = t < duty ? 1.0f : -1.0f;
      v += PolyBlep(t, dt);
      // Shifts the phase so that the falling edge lands on 0: with a duty of 0.25, t = 0.2 gives
      // 0.95, just before the edge, and t = 0.25 gives 0.
      v -= PolyBlep(Wrap(t + 1.0 - duty), dt);
      return v;
    }
  }
  return 0.0f;
}

float Oscillator::Next() {
  const float v = Value();
  phase_ += increment_;
  if (phase_ >= 1.0) phase_ -= 1.0;
  if (phase_ >= 1.0 || phase_ < 0.0) phase_ = Wrap(phase_);  // above Nyquist or running backwards
  return v;
}

}  // namespace hh::sound
