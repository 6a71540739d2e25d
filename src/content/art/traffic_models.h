#pragma once
// Low-poly traffic cars: side profile extruded, windows, lights, four wheels from one wheel mesh.
#include <array>
#include <string_view>

#include "content/art/model.h"

namespace hh::art {

enum class CarKind { Sedan, Van, Pickup };
inline constexpr std::array<CarKind, 3> kCarKinds = {CarKind::Sedan, CarKind::Van, CarKind::Pickup};

std::string_view CarKindName(CarKind kind);
Model BuildTrafficCar(CarKind kind);

}  // namespace hh::art
