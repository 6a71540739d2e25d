#pragma once
// The route objects of the transport missions on top of the mission world: one root per mission
// under "Missions" (switched on by the mission set-up), each with its loading-place zone and finish
// zone; the target markers; the gate zone; the trailer's log counter; and the HUD's info panel.
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "shell/mission_data.h"

namespace hh {
class GameObject;
class World;
}  // namespace hh

namespace hh::content {

class MaterialPalette;
struct DrivingHud;
struct MissionTown;

// The mission data the scene reads, loaded once per run like the menu's.
struct MissionRouteData {
  std::shared_ptr<const InfoTextSO> info;
  std::vector<std::shared_ptr<const MissionSCO>> guidance;  // one per mission
};
const MissionRouteData& MissionRouteDataOf(World& world);

// The places a mission loads at or finishes in.
enum class RoutePlace { Sawmill, Warehouse, NorthBend };
struct MissionRoute {
  RoutePlace loading;
  RoutePlace finish;
};
inline constexpr int kMissionCount = 13;
MissionRoute RouteOf(int mission);
Vector3 PlaceCentre(RoutePlace place);

// "Route" (mission set-up and markers), "Missions/Mission<i>", "Gate/GateZone" and
// "Canvas/ControlPanel/InfoPanel". The trailer (tag "Trailer") and the HUD must already stand.
void BuildMissionRoute(World& world, MaterialPalette& palette, const MissionTown& town,
                       const DrivingHud& hud);

}  // namespace hh::content
