#pragma once
// The device's wall clock and its culture's way of writing dates and times (the user's locale, the
// "C" locale when none is set or it cannot be loaded).
#include <ctime>
#include <string>
#include <string_view>

namespace hh {

std::time_t WallClockNow();
// strftime-style `format` of `when` in local time, with the user's month and day names.
std::string FormatLocalTime(std::time_t when, const char* format);

}  // namespace hh
