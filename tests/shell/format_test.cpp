/*
 * Pins down the exact text the number formatters produce, mostly through tables of value and
 * expected string. Fixed decimals, two-digit padding, clock layouts and shortest float text are
 * covered in turn. The tables lean on the edges: exact midpoints, negative zero, NaN, infinities
 * and values beyond the int range. No state is shared between the tests.
 */
#include "platform/core/format.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace hh {
namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct FixedCase {
  float value;
  int decimals;
  const char* text;
};

// Rounding works on the float's true binary value, not on the literal. 0.25f is an exact midpoint
// and goes up to 0.3, but 0.35f is stored slightly below 0.35 and gives 0.3, as 2.675f gives 2.67.
// A result that rounds to zero loses its minus sign: -0.4f reads "0".
TEST(FormatFixed, RoundsTheExactValueAwayFromZeroAtMidpoints) {
  const FixedCase cases[] = {
      {2.5f, 0, "3"},
      {-2.5f, 0, "-3"},
      {0.5f, 0, "1"},
      {1.5f, 0, "2"},
      {3.49f, 0, "3"},
      {99.5f, 0, "100"},
      {49.99f, 0, "50"},
      {100.0f, 0, "100"},
      {0.05f, 1, "0.1"},
      {0.15f, 1, "0.2"},
      {0.25f, 1, "0.3"},
      {-0.25f, 1, "-0.3"},
      {0.35f, 1, "0.3"},
      {7.5f, 1, "7.5"},
      {9.96f, 1, "10.0"},
      {0.0f, 1, "0.0"},
      {12.345f, 2, "12.35"},
      {2.675f, 2, "2.67"},
      {0.125f, 2, "0.13"},
      {1.0f, 3, "1.000"},
      {-0.4f, 0, "0"},
      {-0.04f, 1, "0.0"},
      {-0.0f, 0, "0"},
      {-7.25f, 1, "-7.3"},
      {1234567.0f, 0, "1234567"},
      {1e10f, 0, "10000000000"},
      {16777217.0f, 0, "16777216"},
      {3.4028235e38f, 0, "340282346638528859811704183484516925440"},
      {1e-45f, 3, "0.000"},
  };
  for (const FixedCase& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value;
}

// A negative decimal count is treated as 0, so 1.5 at -3 decimals rounds to "2". A request for 40
// decimals is capped instead of honoured in full.
TEST(FormatFixed, NonFiniteAndDecimalLimits) {
  EXPECT_EQ(FormatFixed(kNan, 1), "NaN");
  EXPECT_EQ(FormatFixed(kInf, 0), "Infinity");
  EXPECT_EQ(FormatFixed(-kInf, 0), "-Infinity");
  EXPECT_EQ(FormatFixed(1.5f, -3), "2");
  EXPECT_EQ(FormatFixed(0.5f, 40), "0.50000000000000000000");
}

// The padding counts digits, not the sign, so -5 becomes "-05". The smallest int is included
// because its magnitude does not fit in an int and cannot be had by plain negation.
TEST(FormatTwoDigits, PadsAfterTheSign) {
  const std::pair<int, const char*> cases[] = {{0, "00"},
                                               {5, "05"},
                                               {-5, "-05"},
                                               {12, "12"},
                                               {123, "123"},
                                               {-123, "-123"},
                                               {std::numeric_limits<int>::min(), "-2147483648"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatTwoDigits(value), text) << value;
}

// Rounding comes before padding: 0.5 becomes 1 and then "01", while -0.4 becomes an unsigned "00".
// 1e10 must survive without passing through an int.
TEST(FormatTwoDigits, FloatsRoundToWholeNumbers) {
  const std::pair<float, const char*> cases[] = {{1.0f, "01"},          {62.0f, "62"},  {0.5f, "01"},
                                                 {-0.4f, "00"},         {-5.0f, "-05"}, {99.5f, "100"},
                                                 {1e10f, "10000000000"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatTwoDigits(value), text) << value;
}

TEST(FormatMinutesSeconds, TwoDigitsAtLeast) {
  EXPECT_EQ(FormatMinutesSeconds(1, 35), "01:35");
  EXPECT_EQ(FormatMinutesSeconds(62, 5), "62:05");
  EXPECT_EQ(FormatMinutesSeconds(0, 59), "00:59");
  EXPECT_EQ(FormatMinutesSeconds(100, 0), "100:00");
}

TEST(FormatClock, MinutesSecondsHundredths) {
  EXPECT_EQ(FormatClock(1, 23, 45), "01:23.45");
  EXPECT_EQ(FormatClock(0, 0, 7), "00:00.07");
  EXPECT_EQ(FormatClock(123, 4, 0), "123:04.00");
}

// Hundredths are cut, not rounded: 83.456 s is 8345 hundredths, or 1 min 23.45 s. The saturated
// case is 2147483647 hundredths, which is 21474836.47 s, or 357913 min 56.47 s. NaN counts as
// zero.
TEST(FormatSeconds, SplitsTruncatedHundredths) {
  const std::pair<float, const char*> cases[] = {
      {83.456f, "01:23.45"}, {0.0f, "00:00.00"},      {61.5f, "01:01.50"},
      {600.0f, "10:00.00"},  {6000.0f, "100:00.00"},  {0.009f, "00:00.00"},
      {kNan, "00:00.00"},    {1e30f, "357913:56.47"},  // saturates at the int range instead of overflowing
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatSeconds(value), text) << value;
}

TEST(FormatFloat, ShortestRoundTripText) {
  const std::pair<float, const char*> cases[] = {
      {1.0f, "1"},
      {0.5f, "0.5"},
      {0.1f, "0.1"},
      {-2.5f, "-2.5"},
      {100.0f, "100"},
      {-0.0f, "0"},
      {0.0f, "0"},
      {1e-5f, "1E-05"},
      {1.5e-5f, "1.5E-05"},
      {0.0001f, "0.0001"},
      {1234567.0f, "1234567"},
      {9999999.0f, "9999999"},
      {1e7f, "1E+07"},
      {1.5e7f, "1.5E+07"},
      {16777216.0f, "16777216"},
      {12345678.0f, "12345678"},
      {1.0f / 3.0f, "0.33333334"},
      {3.4028235e38f, "3.4028235E+38"},
      {1.17549435e-38f, "1.1754944E-38"},
      {1e-45f, "1E-45"},
      {1e20f, "1E+20"},
      {kNan, "NaN"},
      {-kInf, "-Infinity"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatFloat(value), text);
}

}  // namespace
}  // namespace hh
