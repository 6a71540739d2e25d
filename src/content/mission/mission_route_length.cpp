/*
 * Measures a mission's drive from the objects standing in the scene, not from the mission's plan.
 * The truck, the loading zone and the finish zone become stops in driving order, and the shortest
 * road lengths between neighbouring stops are summed.
 */
#include "content/mission/mission_route_length.h"

#include <vector>

#include "platform/city/road_network.h"
#include "platform/city/road_segment.h"
#include "platform/core/world.h"
#include "shell/ai_control.h"
#include "shell/finish.h"
#include "shell/location_next_mis_info.h"

namespace hh::content {

float MissionRouteLength(World& world, int mission) {
  const AIControl* setUp = AIControl::statics(world).manage.get();
  const GameObject* truck = world.FindWithTag("Vehicle");
  if (!setUp || !truck || mission < 0 || mission >= int(setUp->Missions.size())) return 0;
  const GameObject* root = setUp->Missions[size_t(mission)].get();
  if (!root) return 0;
  std::vector<Vector3> stops{truck->transform().position()};
  // The true argument includes inactive objects: BuildMissionRoot leaves its roots switched off,
  // and an unchosen mission would otherwise lose both stops and measure 0.
  if (const auto* loading = root->GetComponentInChildren<LocationNextMisInfo>(true))
    stops.push_back(loading->transform().position());
  if (const auto* finish = root->GetComponentInChildren<Finish>(true))
    stops.push_back(finish->transform().position());

  std::vector<RoadSegment*> segments;
  world.FindObjectsOfType(segments);
  const RoadNetwork roads(segments);
  float length = 0;
  for (size_t i = 1; i < stops.size(); ++i) length += roads.Shortest(stops[i - 1], stops[i]).length;
  return length;
}

}  // namespace hh::content
