#pragma once
// The built part of the mission world: the roads and tracks drawn on the ground with their junctions,
// the bridges over the river (deck, railings and piers, solid), the town's houses along its streets,
// the fuel stations with their refuel zones, and the buildings of every place (depots, sawmills, the
// paper mill, the quay, the sites). Mission markers and swing gates are made here for the route.
#include <vector>

#include "content/art/model.h"
#include "platform/core/math.h"

namespace hh {
class GameObject;
class Transform;
class World;
}  // namespace hh

namespace hh::content {

class MaterialPalette;
class StaticBatch;

struct MissionTown {
  std::vector<GameObject*> refuelZones;  // "FuelStation/RefuelZone" (the town's), then the others
  int buildings = 0;
  int bridges = 0;
};

MissionTown BuildMissionTown(World& world, MaterialPalette& palette, StaticBatch& props);

// A glowing ring on the ground with an arrow above it, under `parent`.
GameObject& PlaceMissionMarker(World& world, MaterialPalette& palette, GameObject& parent, const char* name,
                               Vector3 at);

// A swing gate across a road `width` wide, its posts at the pose's sides (the pose faces along the road).
// Its child "Hinge" turns about its own local z to swing the bar open.
GameObject& PlaceSwingGate(World& world, MaterialPalette& palette, Transform* parent, const art::Pose& pose,
                           float width);

}  // namespace hh::content
