#pragma once
// The truck driver on foot: a low-poly figure 1.8 m tall, feet at y = 0, facing +Z. Slots "driverShirt",
// "driverTrousers", "driverSkin", "driverBoots".
#include "content/art/model.h"

namespace hh::art {

inline constexpr float kDriverHeight = 1.8f;
inline constexpr float kDriverEyeHeight = 1.64f;

Model BuildDriver();

}  // namespace hh::art
