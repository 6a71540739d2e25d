/*
 * Draws from seeded generators to check integer bounds, float bounds and repeatability; the fixed
 * seeds give each run the same draws, so a result repeats.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/random.h"

namespace hh {
namespace {

TEST(RandomTest, IntegerRangeExcludesItsMaximumAndReachesEveryOtherValue) {
  Random r(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(0, 5);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 5);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(r.Range(3, 3), 3) << "an empty range gives its minimum";
  EXPECT_EQ(r.Range(4, 1), 4);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
  Random r(11);
  // Both start on the wrong side, so draws must move them. Spread evenly, about 180 of the 200000
  // draws fall within 1e-3 of each end.
  float lo = 1, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    float v = r.Range(0.0f, 1.1f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.1f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 1e-3f);
  EXPECT_GT(hi, 1.1f - 1e-3f);
}

TEST(RandomTest, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 50; ++i) {
    int x = a.Range(0, 1000000);
    EXPECT_EQ(x, b.Range(0, 1000000));
    // Once a value has differed, || stops drawing from c.
    differs = differs || x != c.Range(0, 1000000);
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace hh
