#pragma once
// Seeded random numbers: integer range with exclusive maximum, float range with both ends included.
#include <cstdint>
#include <random>

namespace hh {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }
  // min <= r < max; returns min when max <= min.
  int Range(int min, int maxExclusive);
  // min <= r <= max, both ends reachable.
  float Range(float min, float max);
  float value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace hh
