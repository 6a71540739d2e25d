#pragma once
// Phase-accumulating oscillators; saw, square and pulse are band-limited (polyBLEP), so high notes
// do not alias into whistles.
#include "content/sound/dsp_common.h"

namespace hh::sound {

enum class Waveform { Sine, Saw, Square, Pulse };

class Oscillator {
 public:
  // phase in cycles, 0..1.
  Oscillator(Waveform wave, float frequencyHz, float phase = 0.0f, int sampleRate = kSampleRate);
  void SetFrequency(float hz) { increment_ = double(hz) / sampleRate_; }
  // Fraction of the cycle spent high, for Pulse; clamped to 0.01..0.99.
  void SetPulseWidth(float duty);
  float Next();
  double phase() const { return phase_; }

 private:
  float Value() const;

  Waveform wave_;
  double phase_;
  double increment_ = 0.0;
  float duty_ = 0.5f;
  int sampleRate_;
};

}  // namespace hh::sound
