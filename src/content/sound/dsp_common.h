#pragma once
// Shared constants and small helpers of the sound synthesis code.
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace hh::sound {

inline constexpr int kSampleRate = 44100;
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kTwoPi = 2.0f * kPi;

inline size_t Samples(float seconds, int sampleRate = kSampleRate) {
  return seconds <= 0.0f ? 0 : size_t(std::lround(double(seconds) * sampleRate));
}
inline float DbToGain(float db) {
  return std::pow(10.0f, db / 20.0f);
}
inline float GainToDb(float gain) {
  return 20.0f * std::log10(std::fmax(gain, 1e-12f));
}
// Frequency of a MIDI note number (69 = A4 = 440 Hz).
inline float MidiToHz(float note) {
  return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}
inline float CentsToRatio(float cents) {
  return std::exp2(cents / 1200.0f);
}

// Seeded random numbers (splitmix64): the same seed always gives the same sound on every platform.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t NextU64() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  float Uniform() { return float(NextU64() >> 40) * (1.0f / 16777216.0f); }  // [0, 1)
  float Uniform(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
  float Bipolar() { return 2.0f * Uniform() - 1.0f; }  // [-1, 1)
  int Below(int n) { return n <= 0 ? 0 : int(NextU64() % uint64_t(n)); }

 private:
  uint64_t state_;
};

// Derives an independent stream seed, so two clips made from one seed do not share their noise.
inline uint64_t MixSeed(uint64_t seed, uint64_t salt) {
  return Rng(seed * 0x100000001B3ull ^ salt).NextU64();
}

}  // namespace hh::sound
