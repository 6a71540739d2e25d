#pragma once
// The showroom: display trucks on a turntable, each dressed at random (parts, paint, neon), the truck
// chosen in the garage on a plinth, a truck to drive round with the keyboard, a follow camera with a
// zoom, the clock, and a hidden console.
namespace hh {
class World;
}

namespace hh::content {

void BuildShowroom(World& world);

}  // namespace hh::content
