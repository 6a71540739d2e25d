/*
 * Runs DistanceText through a table of rounding steps, unit changes and odd input, where a
 * negative or NaN distance reads as 0m.
 */
#include "shell/distance_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hh {
namespace {

TEST(DistanceText, MetresBelowAKilometreThenKilometres) {
  struct Case {
    float metres;
    float step;
    const char* text;
  };
  // The unit follows the rounded value: 999.6 rounds to 1000 and reads 1.0km, as does 996 by step
  // 10. Step 0 acts like step 1.
  const Case cases[] = {
      {0, 1, "0m"},       {153.6f, 1, "154m"}, {999.4f, 1, "999m"}, {999.6f, 1, "1.0km"}, {1449, 1, "1.4km"},
      {9949, 1, "9.9km"}, {9951, 1, "10km"},   {12000, 1, "12km"},  {120000, 1, "120km"}, {364, 10, "360m"},
      {366, 10, "370m"},  {996, 10, "1.0km"},  {-5, 1, "0m"},       {NAN, 1, "0m"},       {153.6f, 0, "154m"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DistanceText(c.metres, c.step), c.text) << c.metres << " by " << c.step;
}

}  // namespace
}  // namespace hh
