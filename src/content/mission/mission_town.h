#pragma once
// The built part of the mission world: the road loop and its yards, the sawmill with its log piles,
// the warehouse, houses, the fuel station with its refuel zone, the swing gate across the sawmill
// yard, and the glowing markers of the loading and delivery places.
#include "platform/core/math.h"

namespace hh {
class GameObject;
class World;
}  // namespace hh

namespace hh::content {

class MaterialPalette;
class StaticBatch;

struct MissionTown {
  GameObject* gate = nullptr;            // "Gate/Hinge": turn it about its local z to swing the bar
  GameObject* refuelZone = nullptr;      // "FuelStation/RefuelZone": trigger over the pumps
  GameObject* loadingMarker = nullptr;   // "Markers/LoadingPlace"
  GameObject* deliveryMarker = nullptr;  // "Markers/DeliveryPlace" (starts hidden)
  int buildings = 0;
};

MissionTown BuildMissionTown(World& world, MaterialPalette& palette, StaticBatch& props);

// A glowing ring on the ground with an arrow above it, under `parent`.
GameObject& PlaceMissionMarker(World& world, MaterialPalette& palette, GameObject& parent, const char* name,
                               Vector3 at);

}  // namespace hh::content
