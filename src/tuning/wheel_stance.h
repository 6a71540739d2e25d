#pragma once
// Holds a driven wheel's look at the camber and offset the stance panel gave its truck, while the
// vehicle rolls and steers the wheel object: it sits on a child of the wheel that carries the wheel's
// meshes, and turns that child so the wheel leans about its own forward axis (not about its spinning
// axle) and stands out sideways in the truck's frame.
#include "platform/core/behaviour.h"
#include "platform/vehicle/vehicle_wheel.h"

namespace hh {

class WheelStance : public Behaviour {
  HH_CLASS(WheelStance, Behaviour)

 public:
  Ref<VehicleWheel> wheel;  // the wheel object this look hangs under
  float camber = 0;  // degrees: the menu's front or back camber, its sign as that side's wheel takes it
  float offset = 0;  // metres along the truck's right, likewise signed for the side

  void LateUpdate() override;
};

}  // namespace hh
