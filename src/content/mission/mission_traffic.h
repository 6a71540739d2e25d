#pragma once
// Road traffic on the mission world: a road segment (both lanes) for every paved road between two
// junctions, lights at the town's crossing, car templates (one merged mesh each) and the TrafficSystem
// that places them round the truck. Spurs into places and the dirt tracks carry no traffic.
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
