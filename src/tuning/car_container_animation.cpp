/*
 * Each update adds one yaw step of RotationIntensity to the rotation already there, in local
 * space.
 */
#include "tuning/car_container_animation.h"

namespace hh {

HH_BIND(CarContainerAnimation) {
  b.field("RotationIntensity", &CarContainerAnimation::RotationIntensity);
}

void CarContainerAnimation::Update() {
  transform().Rotate(Vector3{0, RotationIntensity, 0}, Space::Self);
}

}  // namespace hh
