#pragma once
// Road traffic on the mission loop: a road segment per straight and per bend (both lanes), a light
// crossing on the east straight, three car templates (one merged mesh each) and the TrafficSystem
// that places them round the truck.
namespace hh {
class GameObject;
class World;
}  // namespace hh

namespace hh::content {

class MaterialPalette;

inline constexpr int kMissionTrafficCars = 7;

// Returns the "TrafficSystem" object.
GameObject& BuildMissionTraffic(World& world, MaterialPalette& palette);

}  // namespace hh::content
