#include "platform/core/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace hh {

namespace {

// A float has at most 149 binary places after the point, so this many decimals print it exactly.
constexpr int kExactDecimals = 150;
// 39 integer digits (FLT_MAX), the point, the exact decimals and a little slack.
constexpr int kExactBufferSize = 256;

std::string NonFinite(float value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

// Adds one unit in the last place of a digit string ('.' skipped); returns false when the carry runs
// off the front (the caller then prepends '1').
bool IncrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it == '.') continue;
    if (*it != '9') {
      ++*it;
      return true;
    }
    *it = '0';
  }
  return false;
}

// |value| rounded to decimals places, midpoints away from zero, decided on the exact value.
std::string RoundedMagnitude(float value, int decimals) {
  char buffer[kExactBufferSize];
  const double magnitude = std::fabs(double(value));  // exact: every float is a double
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, kExactDecimals);
  const std::string_view exact(buffer, size_t(result.ptr - buffer));
  const size_t point = exact.find('.');
  const size_t keep = decimals == 0 ? point : point + 1 + size_t(decimals);
  std::string digits(exact.substr(0, keep));
  const bool roundUp = exact[point + 1 + size_t(decimals)] >= '5';
  if (roundUp && !IncrementDigits(digits)) digits.insert(digits.begin(), '1');
  return digits;
}

bool AllZero(std::string_view digits) {
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0' || c == '.'; });
}

std::string PadDigits(std::string digits, bool negative) {
  if (digits.size() < 2) digits.insert(digits.begin(), 2 - digits.size(), '0');
  if (negative) digits.insert(digits.begin(), '-');
  return digits;
}

// Saturating float -> int truncation; NaN gives 0.
int TruncateToInt(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
  return int(value);
}

struct ShortestDigits {
  std::string digits;  // significant digits, no point
  int exponent = 0;    // scientific exponent of the first digit
};

ShortestDigits Shortest(float magnitude) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  const std::string_view text(buffer, size_t(result.ptr - buffer));
  const size_t e = text.find('e');
  ShortestDigits out;
  for (char c : text.substr(0, e))
    if (c != '.') out.digits.push_back(c);
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), out.exponent);
  return out;
}

std::string Scientific(const ShortestDigits& s) {
  std::string out(1, s.digits[0]);
  if (s.digits.size() > 1) out += "." + s.digits.substr(1);
  out += s.exponent < 0 ? "E-" : "E+";
  const int absExponent = std::abs(s.exponent);
  if (absExponent < 10) out += '0';
  out += std::to_string(absExponent);
  return out;
}

std::string Plain(const ShortestDigits& s) {
  const int pointAt = s.exponent + 1;  // digits left of the point
  const int count = int(s.digits.size());
  if (pointAt <= 0) return "0." + std::string(size_t(-pointAt), '0') + s.digits;
  if (pointAt >= count) return s.digits + std::string(size_t(pointAt - count), '0');
  return s.digits.substr(0, size_t(pointAt)) + "." + s.digits.substr(size_t(pointAt));
}

}  // namespace

std::string FormatFixed(float value, int decimals) {
  if (!std::isfinite(value)) return NonFinite(value);
  decimals = std::clamp(decimals, 0, 20);
  std::string digits = RoundedMagnitude(value, decimals);
  if (value < 0 && !AllZero(digits)) digits.insert(digits.begin(), '-');
  return digits;
}

std::string FormatTwoDigits(int value) {
  const int64_t wide = value;
  return PadDigits(std::to_string(wide < 0 ? -wide : wide), wide < 0);
}

std::string FormatTwoDigits(float value) {
  if (!std::isfinite(value)) return NonFinite(value);
  std::string digits = RoundedMagnitude(value, 0);
  const bool negative = value < 0 && !AllZero(digits);
  return PadDigits(std::move(digits), negative);
}

std::string FormatFloat(float value) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (value == 0) return "0";
  const ShortestDigits s = Shortest(std::fabs(value));
  const int pointAt = s.exponent + 1;
  const int widest = std::max(7, int(s.digits.size()));
  std::string text = (pointAt > widest || pointAt < -3) ? Scientific(s) : Plain(s);
  if (value < 0) text.insert(text.begin(), '-');
  return text;
}

std::string FormatMinutesSeconds(float minutes, float seconds) {
  return FormatTwoDigits(minutes) + ":" + FormatTwoDigits(seconds);
}

std::string FormatClock(int minutes, int seconds, int hundredths) {
  return FormatTwoDigits(minutes) + ":" + FormatTwoDigits(seconds) + "." + FormatTwoDigits(hundredths);
}

std::string FormatSeconds(float seconds) {
  const int d = TruncateToInt(seconds * 100.0f);
  return FormatClock(d / 6000, (d % 6000) / 100, d % 100);
}

}  // namespace hh
