#include "content/mission/mission_machines.h"

#include <set>

#include "content/mission/log_crane_site.h"
#include "content/mission/mission_route.h"
#include "platform/core/world.h"

namespace hh::content {

// Every loading place faces north: the trailer lies along the yard (east and west), the crane stands
// on its south side.
void BuildMissionMachines(World& world, MaterialPalette& palette, const DrivingHud& hud) {
  std::set<RoutePlace> places;
  for (int i = 0; i < kMissionCount; ++i) places.insert(RouteOf(i).loading);
  GameObject& root = world.CreateObject("Machines");
  int index = 0;
  for (RoutePlace place : places)
    BuildLogCraneSite(world, palette, hud, root.transform(),
                      {{PlaceCentre(place), Quaternion::identity()}, index++});
}

}  // namespace hh::content
