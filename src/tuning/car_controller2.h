#pragma once
// The showroom's keyboard car: W and S move it along its forward axis (W toward negative forward),
// A and D turn it, a fixed step every frame.
#include "platform/core/behaviour.h"

namespace hh {

class CarController2 : public Behaviour {
  HH_CLASS(CarController2, Behaviour)

 public:
  float CarMaxSpeed = 0.1f;     // metres per frame
  float CarTorque = 0.1f;       // not read
  float CarBrakeTorque = 0.1f;  // degrees per frame of turning
  float TuningSpeed = 0;        // added to the speed
  float TuningTorque = 0;       // not read
  float TuningBrake = 0;        // added to the turning

  void Update() override;
};

}  // namespace hh
