#pragma once
// The lever rule every work machine shares: a lever's deflection is an angular speed per update step,
// added to the joint's stored angle and clamped to its limits; the angle is then written into one
// local Euler component of the joint's part, the other two kept as the engine reports them.
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/ui/slider.h"

namespace hh::machine {

enum class Axis { X, Y, Z };

// lo when v < lo, else hi when v > hi, else v: a lower limit above the upper one gives lo.
float Clamp(float v, float lo, float hi);

// Writes one local Euler component of part; the other two stay as read back.
void SetLocalAxis(Transform& part, Axis axis, float degrees);

// One step of a lever row: angle moves by lever x rate within [lo, hi] and is written (negated when
// asked) into part. A row without a part is skipped, angle untouched; returns whether it ran.
bool DriveJoint(float& angle, float lever, float rate, float lo, float hi, Transform* part, Axis axis,
                bool negated = false);

// Levers run from -1 to +1.
void PrepareLever(const Ref<ui::Slider>& lever);
// The lever's value; 0 for a missing lever.
float LeverValue(const Ref<ui::Slider>& lever);
// Lever back to rest and its cached value with it.
void ZeroLever(const Ref<ui::Slider>& lever, float& cached);

}  // namespace hh::machine
