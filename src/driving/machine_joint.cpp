/*
 * Turns lever deflection into a clamped joint angle. DriveJoint is the step that uses Clamp and
 * SetLocalAxis, while the lever helpers set the range, read and reset the sliders that feed it.
 */
#include "driving/machine_joint.h"

namespace hh::machine {

float Clamp(float v, float lo, float hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

void SetLocalAxis(Transform& part, Axis axis, float degrees) {
  Vector3 e = part.localEulerAngles();
  switch (axis) {
    case Axis::X:
      e.x = degrees;
      break;
    case Axis::Y:
      e.y = degrees;
      break;
    case Axis::Z:
      e.z = degrees;
      break;
  }
  part.SetLocalEulerAngles(e);
}

bool DriveJoint(float& angle, float lever, float rate, float lo, float hi, Transform* part, Axis axis,
                bool negated) {
  if (!part) return false;
  // The clamped sum is what gets stored, so pushing against a limit builds up no excess and a
  // reversed lever acts at once.
  angle = Clamp(angle + lever * rate, lo, hi);
  // The limits apply before the sign flip: an angle of 30 is stored as 30 and written as -30.
  SetLocalAxis(*part, axis, negated ? -angle : angle);
  return true;
}

void PrepareLever(const Ref<ui::Slider>& lever) {
  if (ui::Slider* s = lever.get()) {
    s->SetMinValue(-1);
    s->SetMaxValue(1);
  }
}

float LeverValue(const Ref<ui::Slider>& lever) {
  const ui::Slider* s = lever.get();
  return s ? s->value() : 0.0f;
}

void ZeroLever(const Ref<ui::Slider>& lever, float& cached) {
  if (ui::Slider* s = lever.get()) s->SetValue(0);
  cached = 0;
}

}  // namespace hh::machine
