#pragma once
// The HUD's minimap: a flat map of the basin far below the world, seen by a second, orthographic camera
// that draws only the minimap layer into a square under the fuel gauge, turned with the truck. The
// mission's places are the map's items (drawn by MinimapView), the truck its arrow.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"

namespace hh {
class MinimapView;
class World;
}  // namespace hh

namespace hh::content {

inline constexpr int kMinimapLayer = 9;
// The colours of a mission's places on the map and beside the HUD's guidance arrow.
inline constexpr Color kMinimapLoading{1.0f, 0.8f, 0.1f, 1};
inline constexpr Color kMinimapDelivery{0.9f, 0.25f, 0.2f, 1};

// The truck's arrow on the map: over the target, on the map plane, pointing where it heads, the same
// size on screen at every zoom.
class MinimapArrow : public Behaviour {
  HH_CLASS(MinimapArrow, Behaviour)

 public:
  static constexpr float kLift = 1;  // above the plane and the place icons, so the arrow is never hidden

  Ref<Transform> target;
  Ref<Transform> mapPlane;
  Ref<Camera> mapCamera;
  float sizeAtZoom = 75;  // the zoom (orthographic half height) at which the arrow has its mesh's size

  void LateUpdate() override;
};

struct DrivingHud;

// Builds the map, its camera and the arrow, its frame "Canvas/Gauges/Minimap" on the HUD, and names the
// player's truck as the vehicle it follows.
MinimapView& BuildMissionMinimap(World& world, const DrivingHud& hud);

}  // namespace hh::content
