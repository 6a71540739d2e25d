#pragma once
// Text forms of field values, shared by the scenario player, the inspector and scheduled calls.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace hh::text {

// Shortest text that reads back as the same float ("0.1", "3", "-2.5", "1e-07").
std::string FromFloat(float v);
std::string FromBool(bool v);

std::optional<int> ToInt(std::string_view s);
std::optional<float> ToFloat(std::string_view s);
std::optional<bool> ToBool(std::string_view s);  // true/false/1/0/on/off
// "(1, 2, 3)", "1 2 3" and "1,2,3" all parse; colours also take "RGBA(r, g, b, a)".
std::optional<Vector2> ToVector2(std::string_view s);
std::optional<Vector3> ToVector3(std::string_view s);
std::optional<Quaternion> ToQuaternion(std::string_view s);
std::optional<Color> ToColor(std::string_view s);

std::string_view Trim(std::string_view s);

}  // namespace hh::text
