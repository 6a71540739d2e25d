#include "platform/core/random.h"

namespace hh {

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  std::uniform_int_distribution<int> d(min, maxExclusive - 1);
  return d(engine_);
}

float Random::Range(float min, float max) {
  if (max < min) return min;
  // 24 random bits mapped onto [0, 1] so that both ends can come out.
  constexpr uint64_t kSteps = (1u << 24);
  uint64_t bits = engine_() >> 40;
  float t = float(double(bits) / double(kSteps - 1));
  if (t > 1.0f) t = 1.0f;
  return min + (max - min) * t;
}

}  // namespace hh
