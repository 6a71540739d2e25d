#pragma once
// The work machines of the mission world: a stationary log crane at each loading place, with a pile
// of loose logs behind it and its lever panel ("Canvas/MachinePanel") shown while the truck or its
// trailer stands at the place.
namespace hh {
class World;
}  // namespace hh

namespace hh::content {

class MaterialPalette;
struct DrivingHud;

// The places come from the missions' routes, so every mission's loading place has a loader.
void BuildMissionMachines(World& world, MaterialPalette& palette, const DrivingHud& hud);

}  // namespace hh::content
