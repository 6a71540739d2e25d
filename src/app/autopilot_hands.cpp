#include "app/autopilot_hands.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/vehicle/steering_wheel.h"

namespace hh::app {

namespace {

// Finger ids of their own, clear of the ones a scenario script uses.
constexpr int kFirstFinger = 40;
constexpr int kFingerIds = 60;
// A finger turns the wheel by at most this much between two frames: the wheel follows a finger's
// angle round its hub, and a jump of half a turn would read the wrong way round.
constexpr float kWheelTurnPerFrame = 40;
// The finger rests this far out from the hub, as a share of the wheel's size.
constexpr float kGripRadius = 0.32f;

bool SameKey(std::string_view a, std::string_view b) {
  return Input::CanonicalKey(a) == Input::CanonicalKey(b);
}

// The screen point of a slider's value along its own rectangle.
Vector2 LeverPoint(const ui::Slider& lever, float normalized) {
  const auto* rect = lever.GetComponent<ui::RectTransform>();
  Vector2 c[4];  // bottom-left, top-left, top-right, bottom-right
  rect->GetScreenCorners(c);
  const bool upright = lever.direction == ui::SliderDirection::BottomToTop ||
                       lever.direction == ui::SliderDirection::TopToBottom;
  const bool reversed = lever.direction == ui::SliderDirection::RightToLeft ||
                        lever.direction == ui::SliderDirection::TopToBottom;
  const float n = reversed ? 1 - normalized : normalized;
  const Vector2 from = upright ? (c[0] + c[3]) * 0.5f : (c[0] + c[1]) * 0.5f;
  const Vector2 to = upright ? (c[1] + c[2]) * 0.5f : (c[3] + c[2]) * 0.5f;
  return from + (to - from) * n;
}

}  // namespace

void Hands::Hold(std::string_view key, bool down) {
  const auto it =
      std::find_if(held_.begin(), held_.end(), [&](const std::string& k) { return SameKey(k, key); });
  if (down == (it != held_.end())) return;
  world_.input.QueueKey(key, down);
  if (down) {
    held_.emplace_back(key);
  } else {
    held_.erase(it);
  }
}

bool Hands::Holding(std::string_view key) const {
  return std::any_of(held_.begin(), held_.end(), [&](const std::string& k) { return SameKey(k, key); });
}

void Hands::Tap(std::string_view key) {
  if (Holding(key)) return;
  world_.input.QueueKey(key, true);
  tapped_.emplace_back(key);
}

int Hands::NewFingerId() {
  const int id = kFirstFinger + nextId_;
  nextId_ = (nextId_ + 1) % kFingerIds;
  return id;
}

void Hands::Lift(Finger& f) {
  world_.input.QueueTouchUp(f.id, f.at);
}

void Hands::Steer(SteeringWheel& wheel, float degrees) {
  const auto* rect = wheel.GetComponent<ui::RectTransform>();
  if (!rect) return;
  const Vector2 hub = rect->ScreenCenter();
  const ui::Rect r = rect->ScreenRect();
  const float radius = kGripRadius * std::min(r.width, r.height);
  if (!onWheel_ || wheel_.on != &wheel) {
    LetGoOfWheel();
    wheel_ = {NewFingerId(), hub + Vector2{0, radius}, &wheel};
    world_.input.QueueTouchDown(wheel_.id, wheel_.at);
    onWheel_ = true;
    return;
  }
  if (!wheel.grabbed()) return;  // the touch is on its way
  const float want = math::Clamp(degrees, -wheel.maximumSteeringAngle, wheel.maximumSteeringAngle);
  const float turn = math::Clamp(want - wheel.angle(), -kWheelTurnPerFrame, kWheelTurnPerFrame);
  if (std::fabs(turn) < 0.05f) return;
  // Screen angles grow anticlockwise, the wheel's clockwise.
  const Vector2 d = wheel_.at - hub;
  const float now = std::atan2(d.y, d.x) - turn * math::kDeg2Rad;
  wheel_.at = hub + Vector2{std::cos(now), std::sin(now)} * radius;
  world_.input.QueueTouchMove(wheel_.id, wheel_.at);
}

void Hands::LetGoOfWheel() {
  if (!onWheel_) return;
  Lift(wheel_);
  onWheel_ = false;
}

void Hands::Lever(ui::Slider& lever, float value) {
  const float span = lever.maxValue() - lever.minValue();
  const float n = span != 0 ? math::Clamp01((value - lever.minValue()) / span) : 0.5f;
  auto it = std::find_if(levers_.begin(), levers_.end(), [&](const Finger& f) { return f.on == &lever; });
  if (it == levers_.end()) {
    // The finger lands on the lever's middle (the lever at rest) and moves it from there.
    levers_.push_back({NewFingerId(), LeverPoint(lever, 0.5f), &lever});
    world_.input.QueueTouchDown(levers_.back().id, levers_.back().at);
    return;
  }
  const Vector2 to = LeverPoint(lever, n);
  if (to == it->at) return;
  it->at = to;
  world_.input.QueueTouchMove(it->id, it->at);
}

void Hands::LetGoOfLevers() {
  for (Finger& f : levers_) Lift(f);
  levers_.clear();
}

void Hands::Click(const GameObject& element) {
  ui::UpdateLayout(world_);
  clicks_.push_back({NewFingerId(), ui::EventSystem::ScreenCenterOf(element), &element});
  world_.input.QueueTouchDown(clicks_.back().id, clicks_.back().at);
}

void Hands::EndFrame() {
  for (const std::string& k : tapped_) world_.input.QueueKey(k, false);
  tapped_.clear();
  for (Finger& f : clicks_) Lift(f);
  clicks_.clear();
}

void Hands::ReleaseAll() {
  EndFrame();
  for (const std::string& k : held_) world_.input.QueueKey(k, false);
  held_.clear();
  LetGoOfWheel();
  LetGoOfLevers();
}

}  // namespace hh::app
