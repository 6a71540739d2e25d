#include "tuning/wheel_stance.h"

namespace hh {

HH_BIND(WheelStance) {
  b.field("wheel", &WheelStance::wheel)
      .field("camber", &WheelStance::camber)
      .field("offset", &WheelStance::offset);
}

void WheelStance::LateUpdate() {
  const VehicleWheel* w = wheel.get();
  if (!w) return;
  // The wheel's turn in its truck's frame: steering, roll and its rest turn.
  const Quaternion inTruck = w->transform().localRotation();
  const Quaternion toWheel = Quaternion::Inverse(inTruck);
  const Vector3 heading = Quaternion::Euler(0, w->steerAngle(), 0) * Vector3::forward();
  transform().SetLocalRotation(toWheel * Quaternion::AngleAxis(camber, heading) * inTruck);
  transform().SetLocalPosition(toWheel * Vector3{offset, 0, 0});
}

}  // namespace hh
