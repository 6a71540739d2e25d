#pragma once
// Number texts shown to the player, all in one place so every screen rounds and pads the same way.
//
// Rules (the texts every layout of the game is sized for):
// - FormatFixed ("F0", "F1", ...): the exact binary value of the float is rounded to the given decimals,
//   midpoints away from zero (2.5 -> "3", -2.5 -> "-3", 0.05f -> "0.1" because 0.05f is just above 0.05).
//   A value that rounds to zero prints without a sign ("0", "0.0"). NaN -> "NaN", infinities ->
//   "Infinity" / "-Infinity".
// - FormatTwoDigits ("{0:00}"): at least two digits, zero-padded after the sign (-5 -> "-05", 123 ->
//   "123"). The float form first rounds to a whole number like FormatFixed(v, 0).
// - FormatFloat (a float's default text): the shortest digits that read back as the same float; plain
//   notation unless the decimal point would sit more than max(7, digit count) places right of the first
//   digit or the value is below 1e-4, then "d.dddE+XX" with at least two exponent digits
//   (1 -> "1", 0.5 -> "0.5", 1e-05 -> "1E-05", 1e7 -> "1E+07", 16777216 -> "16777216"). -0 prints "0".
#include <string>

namespace hh {

// decimals is clamped to 0..20.
std::string FormatFixed(float value, int decimals);
std::string FormatTwoDigits(int value);
std::string FormatTwoDigits(float value);
std::string FormatFloat(float value);

// "{0:00}:{1:00}"
std::string FormatMinutesSeconds(float minutes, float seconds);
// "{0:00}:{1:00}.{2:00}"
std::string FormatClock(int minutes, int seconds, int hundredths);

// A time in seconds as minutes:seconds.hundredths from d = trunc(seconds x 100): minutes d / 6000,
// seconds (d mod 6000) / 100, hundredths d mod 100 (83.456 -> "01:23.45"). NaN counts as 0 and values
// beyond the int range saturate, so no input can overflow.
std::string FormatSeconds(float seconds);

}  // namespace hh
