/*
 * Polls four keys every frame and moves or yaws its own transform directly, with neither physics
 * nor frame time in the step.
 */
#include "tuning/car_controller2.h"

#include "platform/input/input.h"

namespace hh {

HH_BIND(CarController2) {
  b.field("CarMaxSpeed", &CarController2::CarMaxSpeed)
      .field("CarTorque", &CarController2::CarTorque)
      .field("CarBrakeTorque", &CarController2::CarBrakeTorque)
      .field("TuningSpeed", &CarController2::TuningSpeed)
      .field("TuningTorque", &CarController2::TuningTorque)
      .field("TuningBrake", &CarController2::TuningBrake);
}

void CarController2::Update() {
  const Input& in = input();
  // The tuning values add to the base ones: with the defaults, 0.1 + 0 gives a step of 0.1 and a
  // turn of 0.1.
  const float step = TuningSpeed + CarMaxSpeed, turn = TuningBrake + CarBrakeTorque;
  Transform& t = transform();
  if (in.GetKey("W")) t.SetPosition(t.position() + t.forward() * -step);
  if (in.GetKey("S")) t.SetPosition(t.position() + t.forward() * step);
  if (in.GetKey("A")) t.Rotate(Vector3{0, -turn, 0}, Space::Self);
  if (in.GetKey("D")) t.Rotate(Vector3{0, turn, 0}, Space::Self);
}

}  // namespace hh
