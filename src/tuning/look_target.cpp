/*
 * Blends its rotation toward the target's direction by a share of the remaining turn each physics
 * step.
 */
#include "tuning/look_target.h"

#include "platform/core/time.h"

namespace hh {

HH_BIND(LookTarget) {
  b.field("Target", &LookTarget::Target).field("SmoothTime", &LookTarget::SmoothTime);
}

void LookTarget::FixedUpdate() {
  const Transform* target = Target.get();
  if (!target) return;
  const Vector3 direction = target->position() - transform().position();
  // Within 0.00001 units of the target there is no usable direction, so the rotation stays.
  if (direction.sqrMagnitude() < 1e-10f) return;
  const Quaternion look = Quaternion::LookRotation(direction);
  // SmoothTime acts as a rate: 3 with a step of 0.02 s covers 0.06 of the remaining turn.
  transform().SetRotation(
      Quaternion::Slerp(transform().rotation(), look, math::Clamp01(SmoothTime * time().deltaTime)));
}

}  // namespace hh
