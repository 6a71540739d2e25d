#pragma once
// One wheel of a truck or trailer, on its own child object. Its position when the vehicle first runs
// is the wheel centre with the suspension at rest; from then on the vehicle moves the object with the
// suspension, the steering and the wheel's roll.
#include "platform/core/behaviour.h"

namespace hh {

class VehicleWheel : public Behaviour {
  HH_CLASS(VehicleWheel, Behaviour)

 public:
  float radius = 0.52f;    // metres
  bool steered = false;    // turns with the steering
  bool powered = false;    // takes engine torque
  bool handbrake = false;  // locked by the handbrake

  // What the vehicle last reported for this wheel.
  bool grounded() const { return report_.grounded; }
  float steerAngle() const { return report_.steerDegrees; }
  void Report(bool grounded, float steerDegrees) { report_ = {grounded, steerDegrees}; }

 private:
  struct Reported {
    bool grounded = false;
    float steerDegrees = 0;
  };
  Reported report_;
};

}  // namespace hh
