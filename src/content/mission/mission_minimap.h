#pragma once
// The HUD's minimap: a flat map of the basin far below the world, seen by a second, orthographic camera
// that draws only the minimap layer into a square under the fuel gauge, turned with the truck.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace hh {
class World;
}

namespace hh::content {

inline constexpr int kMinimapLayer = 9;

// The truck's arrow on the map: over the target, on the map plane, pointing where it heads.
class MinimapArrow : public Behaviour {
  HH_CLASS(MinimapArrow, Behaviour)

 public:
  static constexpr float kLift = 1;  // above the plane, so the arrow is never hidden by it

  Ref<Transform> target;
  Ref<Transform> mapPlane;

  void LateUpdate() override;
};

// Builds the map, its camera and the arrow, and names the player's truck as the vehicle it follows.
void BuildMissionMinimap(World& world);

}  // namespace hh::content
