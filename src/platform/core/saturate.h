#pragma once
// Sums of stored or authored numbers (money, prices, counters) stop at the int limits instead of wrapping
// round: a save holding INT_MAX money plus a reward stays at INT_MAX, never turns negative.
#include <cstdint>
#include <limits>

namespace hh {

constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
  int32_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

constexpr int32_t SaturatingSub(int32_t a, int32_t b) {
  int32_t difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

}  // namespace hh
