#pragma once
// Key names as SDL writes them ("Return", "Left Ctrl", "\", "W"), matched without regard to case.
#include <string_view>

namespace hh::app {

bool IsKeyName(std::string_view name);

}  // namespace hh::app
