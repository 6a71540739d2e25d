#pragma once
// The work machines of the mission world: the log crane site (log_crane_site.h) at the chosen
// transport mission's loading camp.
#include "content/art/model.h"

namespace hh {
class World;
}  // namespace hh

namespace hh::content {

class MaterialPalette;
struct DrivingHud;

// The crane site's place for a transport mission: its loading spot, +Z across the camp from the crane.
art::Pose CraneSitePoseOf(World& world, int mission);

void BuildMissionMachines(World& world, MaterialPalette& palette, const DrivingHud& hud);

}  // namespace hh::content
