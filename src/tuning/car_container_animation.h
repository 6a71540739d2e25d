#pragma once
// The showroom's turntable: turns about its own vertical axis a fixed step every frame (not scaled by
// time, so 30 degrees a second at 60 frames and 15 at 30).
#include "platform/core/behaviour.h"

namespace hh {

class CarContainerAnimation : public Behaviour {
  HH_CLASS(CarContainerAnimation, Behaviour)

 public:
  float RotationIntensity = 0.5f;  // degrees per frame

  void Update() override;
};

}  // namespace hh
