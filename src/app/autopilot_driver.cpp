#include "app/autopilot_driver.h"

#include <algorithm>
#include <cmath>

#include "app/autopilot_rig.h"

namespace hh::app {

namespace {

constexpr float kLookMin = 6;   // metres ahead the pursuit point lies, at a crawl
constexpr float kLookMax = 16;  // and at speed
constexpr float kLookPerMps = 0.7f;
constexpr float kSearchBack = 3;  // the rear axle is looked for this far behind where it was
constexpr float kSearchAhead = 40;
constexpr float kSpeedAhead = 60;  // metres of path whose bends set the speed
constexpr float kArrived = 0.6f;   // metres short of the end that count as there
constexpr float kStill = 0.25f;    // m/s
constexpr float kPushLimit = 4;    // seconds pushing without moving before backing off
constexpr float kBackOffTime = 2.5f;

}  // namespace

void Driver::Follow(DrivePath path, Limits limits) {
  path_ = std::move(path);
  limits_ = limits;
  along_ = 0;
  arrived_ = path_.empty();
  driving_ = false;
  pushing_ = 0;
  backingOff_ = 0;
}

void Driver::Reroute(DrivePath path) {
  path_ = std::move(path);
  arrived_ = path_.empty();
}

void Driver::BackOff() {
  pushing_ = 0;
  backingOff_ = kBackOffTime;
  ++backOffs_;
}

void Driver::Stop() {
  path_ = DrivePath();
  arrived_ = true;
}

// Pure pursuit: the arc through the rear axle, tangent to the truck, that meets the point ahead.
float Driver::Steering(const Rig& rig) const {
  const float look = std::clamp(kLookMin + kLookPerMps * std::fabs(rig.forwardSpeed()), kLookMin, kLookMax);
  const float end = path_.length();
  Vector3 goal = path_.PointAt(along_ + look);
  if (along_ + look > end) goal += path_.DirectionAt(end) * (along_ + look - end);
  const Vector3 rear = rig.RearAxle(), h = rig.heading();
  const Vector3 d{goal.x - rear.x, 0, goal.z - rear.z};
  const Vector3 right{h.z, 0, -h.x};
  const float x = Vector3::Dot(d, right), z = Vector3::Dot(d, h);
  const float distance = std::max(1.0f, d.magnitude());
  const float alpha = std::atan2(x, z);
  const float wheels = std::atan(2 * rig.wheelbase() * std::sin(alpha) / distance) * math::kRad2Deg;
  return rig.SteerFor(wheels);
}

Controls Driver::Pedals(const Rig& rig, float want, float dt) {
  Controls c;
  const float v = rig.forwardSpeed();
  if (backingOff_ > 0) {
    backingOff_ -= dt;
    c.gear = -1;
    c.pedal = true;
    return c;
  }
  if (want < kStill) {
    c = Controls::Held();
    driving_ = false;
    pushing_ = 0;
    return c;
  }
  if (driving_ ? v > want : v < want - 0.5f) driving_ = !driving_;
  c.pedal = driving_;
  // Slowing is the foot brake's work, which brakes the trailer too; the handbrake only holds.
  c.footBrake = v > want + 0.7f;
  // Pushing and not moving (a kerb, a bank, a body in the way): back off and come again.
  pushing_ = c.pedal && std::fabs(v) < kStill ? pushing_ + dt : 0;
  if (pushing_ > kPushLimit) BackOff();
  return c;
}

Controls Driver::Step(const Rig& rig, float speedCap, float dt) {
  if (path_.empty()) return Controls::Held();
  along_ = path_.Project(rig.RearAxle(), along_ - kSearchBack, kSearchAhead);
  if (remaining() < kArrived) arrived_ = true;
  if (arrived_) return Controls::Held();
  const float allowed = path_.SpeedAllowed(along_, kSpeedAhead, limits_.lateral, limits_.braking);
  const float want = std::min({limits_.cruise, allowed, speedCap});
  Controls c = Pedals(rig, want, dt);
  c.steer = c.gear < 0 ? 0 : Steering(rig);
  return c;
}

}  // namespace hh::app
