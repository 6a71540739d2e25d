#pragma once
// Deterministic randomness for generated art: the same seed gives the same bytes on every machine.
#include <cstdint>

namespace hh::art {

uint32_t Hash(uint32_t x);
uint32_t Hash(uint32_t seed, int x, int y);
float HashUnit(uint32_t seed, int x, int y);  // [0, 1)

// Small generator owned by whoever builds; never shared.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(Hash(seed ^ 0x9E3779B9u)) {}
  uint32_t Next();
  float Unit();                     // [0, 1)
  float Range(float lo, float hi);  // [lo, hi)
  int Range(int lo, int hiExclusive);

 private:
  uint32_t state_;
};

// Smooth value noise in about [0, 1]; `Fractal` sums octaves, each twice the frequency.
float ValueNoise(uint32_t seed, float x, float y);
float FractalNoise(uint32_t seed, float x, float y, int octaves);

}  // namespace hh::art
