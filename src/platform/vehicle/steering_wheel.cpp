/*
 * Turns a finger or held keys into a wheel angle, and that angle into a steering value. Update
 * takes one source per frame: the finger already holding the wheel, then a new touch, then the
 * keys; with none of them the wheel runs back to the centre. Finger movement is added up as
 * differences between frames, so the wheel does not jump to where the finger lands and can turn
 * past half a circle. Show comes last and passes the result to the transform.
 */
#include "platform/vehicle/steering_wheel.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/key_alternatives.h"
#include "platform/ui/rect_transform.h"

namespace hh {

HH_BIND(SteeringWheel) {
  b.field("maximumSteeringAngle", &SteeringWheel::maximumSteeringAngle);
  b.field("returnToCenterSpeed", &SteeringWheel::returnToCenterSpeed);
  b.field("leftKey", &SteeringWheel::leftKey);
  b.field("rightKey", &SteeringWheel::rightKey);
  b.field("keyTurnSpeed", &SteeringWheel::keyTurnSpeed);
  b.readonly("value", [](const SteeringWheel& w) { return w.value(); });
  b.readonly("angle", [](const SteeringWheel& w) { return w.angle(); });
}

namespace {
// Closer than this to the hub the finger's angle jumps about too much to follow.
constexpr float kDeadRadius = 4;

bool Lifted(const Touch& t) {
  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}
}  // namespace

float SteeringWheel::value() const {
  // Without a positive maximum there is nothing to divide by, so the wheel reads as centred.
  if (maximumSteeringAngle <= 0) return 0;
  return math::Clamp(state_.angle / maximumSteeringAngle, -1.0f, 1.0f);
}

void SteeringWheel::Update() {
  const float dt = time().deltaTime;
  if (grabbed()) {
    FollowFinger();
  } else if (!TryGrab() && !TurnByKeys(dt)) {
    // At the defaults, full lock (200 degrees) runs back in 200 / 400 = half a second.
    state_.angle = math::MoveTowards(state_.angle, 0, returnToCenterSpeed * dt);
  }
  Show();
}

void SteeringWheel::OnDisable() {
  state_.finger = -1;
  state_.angle = 0;
  Show();
}

bool SteeringWheel::PointerAngle(Vector2 screenPoint, float& degrees) const {
  const auto* rect = GetComponent<ui::RectTransform>();
  if (!rect) return false;
  const Vector2 d = screenPoint - rect->ScreenCenter();
  if (d.magnitude() < kDeadRadius) return false;
  degrees = std::atan2(d.y, d.x) * math::kRad2Deg;
  return true;
}

const Touch* SteeringWheel::FindFinger() const {
  for (const Touch& t : input().touches())
    if (t.fingerId == state_.finger) return &t;
  return nullptr;
}

bool SteeringWheel::TryGrab() {
  const auto* rect = GetComponent<ui::RectTransform>();
  if (!rect) return false;
  for (const Touch& t : input().touches()) {
    // A finger that came down elsewhere and slid onto the wheel does not grab it.
    if (t.phase != TouchPhase::Began || !ui::RectTransform::RectangleContainsScreenPoint(*rect, t.position))
      continue;
    state_.finger = t.fingerId;
    if (!PointerAngle(t.position, state_.lastPointerAngle)) state_.lastPointerAngle = 0;
    return true;
  }
  return false;
}

// Screen angles grow anticlockwise; the wheel's angle grows clockwise (to the right).
void SteeringWheel::FollowFinger() {
  const Touch* t = FindFinger();
  // Letting go leaves the angle alone for this frame; the run back starts at the next Update.
  if (!t || Lifted(*t)) {
    state_.finger = -1;
    return;
  }
  float now = 0;
  // Over the hub the last angle is kept, so the turn is picked up from there once the finger moves
  // out again.
  if (!PointerAngle(t->position, now)) return;
  // The shortest difference copes with the jump at 180 degrees: from 170 to -170 is +20
  // anticlockwise, so the wheel turns 20 to the left, not 340 to the right.
  const float turned = -math::DeltaAngle(state_.lastPointerAngle, now);
  state_.lastPointerAngle = now;
  state_.angle = math::Clamp(state_.angle + turned, -maximumSteeringAngle, maximumSteeringAngle);
}

bool SteeringWheel::TurnByKeys(float dt) {
  const bool left = AnyKeyHeld(input(), leftKey);
  const bool right = AnyKeyHeld(input(), rightKey);
  // With neither key held this returns false, which lets Update centre the wheel; true for both
  // keys prevents that.
  if (left == right) return left;  // both held: hold still
  const float step = (right ? 1.0f : -1.0f) * keyTurnSpeed * dt;
  state_.angle = math::Clamp(state_.angle + step, -maximumSteeringAngle, maximumSteeringAngle);
  return true;
}

void SteeringWheel::Show() {
  // shown is an exact copy of the last angle applied, so a plain comparison is enough to skip
  // needless transform writes.
  if (state_.shown == state_.angle) return;
  state_.shown = state_.angle;
  transform().SetLocalRotation(Quaternion::Euler(0, 0, -state_.angle));
}

}  // namespace hh
