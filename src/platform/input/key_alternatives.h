#pragma once
// A control that answers to several keys names them in one string separated by '|' ("W|Up|Pad RT"),
// so a keyboard key and a gamepad button can drive the same control. Blank parts are skipped; the
// names are compared as Input compares them (any letter case). Splitting allocates nothing.
#include <string_view>

namespace hh {

class Input;

bool AnyKeyHeld(const Input& input, std::string_view names);
bool AnyKeyDown(const Input& input, std::string_view names);
bool AnyKeyUp(const Input& input, std::string_view names);
// Marks the presses of the list made this frame as used (Input::UseKeyDown).
void UseKeysDown(Input& input, std::string_view names);

}  // namespace hh
