#pragma once
// One-pole and biquad (RBJ cookbook) filters. Coefficients can be changed while running, for sweeps.
#include "content/sound/dsp_common.h"

namespace hh::sound {

enum class FilterType { LowPass, HighPass, BandPass };

// 6 dB per octave; cheap smoothing and tilt.
class OnePole {
 public:
  static OnePole LowPass(float cutoffHz, int sampleRate = kSampleRate);
  static OnePole HighPass(float cutoffHz, int sampleRate = kSampleRate);
  void SetCutoff(float cutoffHz);
  float Process(float x);
  void Reset() { state_ = 0.0f; }

 private:
  OnePole(bool highPass, float cutoffHz, int sampleRate);

  bool highPass_;
  int sampleRate_;
  float coefficient_ = 1.0f;
  float state_ = 0.0f;
};

// 12 dB per octave; the band-pass has 0 dB gain at its centre.
class Biquad {
 public:
  Biquad() = default;  // passes the signal through unchanged
  Biquad(FilterType type, float frequencyHz, float q = 0.7071f, int sampleRate = kSampleRate);
  static Biquad LowPass(float hz, float q = 0.7071f) { return {FilterType::LowPass, hz, q}; }
  static Biquad HighPass(float hz, float q = 0.7071f) { return {FilterType::HighPass, hz, q}; }
  static Biquad BandPass(float hz, float q = 1.0f) { return {FilterType::BandPass, hz, q}; }
  // New coefficients, same state: no click when sweeping.
  void Set(FilterType type, float frequencyHz, float q);
  float Process(float x) {
    const float y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }
  void Reset() { z1_ = z2_ = 0.0f; }

 private:
  int sampleRate_ = kSampleRate;
  float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
  float z1_ = 0.0f, z2_ = 0.0f;
};

}  // namespace hh::sound
