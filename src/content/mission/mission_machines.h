#pragma once
// The work machines of the mission world: a log crane site (log_crane_site.h) at each loading place.
namespace hh {
class World;
}  // namespace hh

namespace hh::content {

class MaterialPalette;
struct DrivingHud;

// The places come from the missions' routes, so every mission's loading place has a loader.
void BuildMissionMachines(World& world, MaterialPalette& palette, const DrivingHud& hud);

}  // namespace hh::content
