#pragma once
// The thirteen missions on the mission world: where each starts, where it loads (or where its machine
// works) and where it finishes, all places of the map; and the route objects built for them: one root
// per mission under "Missions" (switched on by the mission set-up) with its loading-place zone, its
// finish zone and, on a transport route, the gate at the loading camp's mouth; a marker at every place
// a mission uses; the trailer's log counter; and the HUD's info panel.
#include <memory>
#include <vector>

#include "content/art/model.h"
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

inline constexpr int kMissionCount = 13;

// A mission's places, by name (see mission_layout): a transport mission starts at a depot, loads at a
// camp's log crane and finishes at a delivery place; a machine job starts, works and finishes at its
// machine's work sites.
struct MissionPlan {
  const char* start;
  const char* loading;
  const char* finish;
};
MissionPlan PlanOf(int mission);  // a mission outside 0..12 gets mission 0's plan
bool IsMachineJob(int mission);   // driven with a machine, without the trailer

// Where the player's vehicle stands when the mission begins: on its start place, facing the way out.
art::Pose StartPoseOf(World& world, int mission);
// The stage-one spot (where the trailer is loaded, or the machine's work) and the finish spot.
Vector3 LoadingSpotOf(World& world, int mission);
Vector3 FinishSpotOf(World& world, int mission);
// The drive a mission asks for along the roads: start to loading place to finish, centre points in
// order, and its length in metres.
std::vector<Vector3> RoutePathOf(World& world, int mission);
float RouteLengthOf(World& world, int mission);

// "Route" (mission set-up and markers), "Missions/Mission<i>" with "LoadingZone", "FinishZone" and on a
// transport route "Gate" (with "Gate/GateZone" and "Gate/Hinge"), "Markers/<place>", and
// "Canvas/ControlPanel/InfoPanel". The trailer (tag "Trailer") and the HUD must already stand.
void BuildMissionRoute(World& world, MaterialPalette& palette, const DrivingHud& hud);

}  // namespace hh::content
