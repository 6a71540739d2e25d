#include "content/mission/mission_machines.h"

#include "content/mission/log_crane_site.h"
#include "content/mission/mission_route.h"
#include "content/mission/road_network.h"
#include "platform/core/world.h"
#include "shell/pref_keys.h"

namespace hh::content {

// The trailer stands along the camp's middle on the loading spot; the crane's side of the site is the
// camp's left seen driving in, so the site's +Z (crane across the place) is the camp's +X.
art::Pose CraneSitePoseOf(World& world, int mission) {
  const PlaceFrame camp = FrameOf(RoadNetwork::Of(world), PlanOf(mission).loading);
  return {LoadingSpotOf(world, mission), camp.Turned(90)};
}

// Only the chosen mission's camp has its crane and pile: the other camps' would stand idle out of
// reach, costing every frame. A machine job has no crane.
void BuildMissionMachines(World& world, MaterialPalette& palette, const DrivingHud& hud) {
  const int mission = prefkeys::Read(world.prefs(), prefkeys::kSelectedMission);
  GameObject& root = world.CreateObject("Machines");
  if (mission < 0 || mission >= kMissionCount || IsMachineJob(mission)) return;
  BuildLogCraneSite(world, palette, hud, root.transform(), {CraneSitePoseOf(world, mission), mission});
}

}  // namespace hh::content
