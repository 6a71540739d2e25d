/*
 * Turns the closing speed of each collision into a motor strength and, when that is above zero,
 * into one timed rumble request.
 */
#include "content/mission/impact_rumble.h"

#include "platform/input/sdl/gamepad.h"
#include "platform/physics/physics_types.h"

namespace hh::content {

HH_BIND(ImpactRumble) {
  b.field("threshold", &ImpactRumble::threshold);
  b.field("fullSpeed", &ImpactRumble::fullSpeed);
  b.field("milliseconds", &ImpactRumble::milliseconds);
  b.method("StrengthFor", &ImpactRumble::StrengthFor);
}

float ImpactRumble::StrengthFor(float speed) const {
  if (speed < threshold) return 0;
  // Keeps the division below from meeting a zero or negative span.
  if (fullSpeed <= threshold) return 1;
  // With the defaults, 12.5 m/s gives 0.3 + 0.7 * 7.5 / 15 = 0.65.
  return math::Clamp01(0.3f + 0.7f * (speed - threshold) / (fullSpeed - threshold));
}

void ImpactRumble::OnCollisionEnter(const Collision& collision) {
  float strength = StrengthFor(collision.relativeVelocity.magnitude());
  if (strength <= 0) return;
  RequestRumble(world(), strength, strength * 0.6f, milliseconds);
}

}  // namespace hh::content
