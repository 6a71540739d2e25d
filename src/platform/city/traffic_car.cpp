#include "platform/city/traffic_car.h"

#include <algorithm>
#include <cmath>

#include "platform/city/road_segment.h"
#include "platform/city/traffic_light.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace hh {

namespace {
constexpr int kMaxNodeHops = 8;      // nodes passed in one step, at most
constexpr float kStopMargin = 1.5f;  // metres between the nose and a light's node
constexpr float kHeadway = 1.2f;     // seconds of free road wanted per m/s
constexpr float kTurnRate = 6;       // how fast the body turns to the lane, per second
constexpr float kCreep = 0.5f;       // m/s: below this the car stops rather than inch forward

// Where a car is on the lanes: the lane and the node it heads for.
struct LaneCursor {
  Ref<RoadSegment> road;
  int side = 0;
  int nextNode = 0;
};

// Moves `at` `metres` along the lanes, switching segments at lane ends; false at a dead end.
bool Advance(LaneCursor& c, Vector3& at, float metres) {
  for (int hop = 0; hop < kMaxNodeHops; ++hop) {
    const RoadSegment* r = c.road.get();
    if (!r || r->waypointCount() < 2) return false;
    if (c.nextNode >= r->waypointCount()) {
      const LaneLink& link = r->NextLane(c.side);
      if (!link.segment) return false;
      c = {link.segment, link.side, 1};
      continue;
    }
    const Vector3 to = r->NodePosition(c.side, c.nextNode);
    const float d = Vector3::Distance(at, to);
    if (d > metres) {
      at = at + (to - at) * (metres / d);
      return true;
    }
    at = to;
    metres -= d;
    ++c.nextNode;
  }
  return true;
}

}  // namespace

HH_BIND(TrafficCar) {
  b.field("around", &TrafficCar::around);
  b.field("player", &TrafficCar::player);
  b.field("owner", &TrafficCar::owner);
  b.field("side", &TrafficCar::side);
  b.field("road", &TrafficCar::road);
  b.field("nextNode", &TrafficCar::nextNode);
  b.field("cruiseSpeed", &TrafficCar::cruiseSpeed);
  b.field("acceleration", &TrafficCar::acceleration);
  b.field("braking", &TrafficCar::braking);
  b.field("gap", &TrafficCar::gap);
  b.field("noseOffset", &TrafficCar::noseOffset);
  b.field("halfWidth", &TrafficCar::halfWidth);
  b.field("sensorHeight", &TrafficCar::sensorHeight);
  b.field("crashSpeed", &TrafficCar::crashSpeed);
  b.readonly("speed", [](const TrafficCar& c) { return c.speed(); });
  b.readonly("crashed", [](const TrafficCar& c) { return c.crashed(); });
  b.method("StartRemovalCheck", &TrafficCar::StartRemovalCheck);
  b.method("CheckRemoval", &TrafficCar::CheckRemoval);
  b.method("Remove", &TrafficCar::Remove);
}

TrafficCar::TrafficCar(const TrafficCar& o)
    : Behaviour(o),
      around(o.around),
      player(o.player),
      owner(o.owner),
      side(o.side),
      road(o.road),
      nextNode(o.nextNode),
      cruiseSpeed(o.cruiseSpeed),
      acceleration(o.acceleration),
      braking(o.braking),
      gap(o.gap),
      noseOffset(o.noseOffset),
      halfWidth(o.halfWidth),
      sensorHeight(o.sensorHeight),
      crashSpeed(o.crashSpeed) {}

void TrafficCar::StartRemovalCheck() {
  CancelInvoke("CheckRemoval");
  InvokeRepeating("CheckRemoval", kFirstCheck, kCheckEvery);
}

void TrafficCar::CheckRemoval() {
  const Transform* p = player.get();
  if (!p) return;
  const float limit = around > 0 ? around : kDefaultRemovalDistance;
  if (Vector3::Distance(p->position(), transform().position()) > limit) Remove();
}

void TrafficCar::Remove() {
  if (removed_) return;
  removed_ = true;
  CancelInvoke();
  if (auto* counter = dynamic_cast<TrafficCarOwner*>(owner.get())) counter->OnTrafficCarRemoved(*this);
  world().Destroy(gameObject());
}

void TrafficCar::OnCollisionEnter(const Collision& collision) {
  if (collision.relativeVelocity.magnitude() >= crashSpeed) crashed_ = true;
}

void TrafficCar::FixedUpdate() {
  RoadSegment* r = road.get();
  if (removed_ || !r || r->waypointCount() < 2) return;
  const float dt = time().fixedDeltaTime;
  Vector3 at = transform().position();
  const Vector3 heading = transform().forward();
  const float target = TargetSpeed(at, heading);
  speed_ = math::MoveTowards(speed_, target, (target < speed_ ? braking : acceleration) * dt);
  if (speed_ <= 0) return;
  LaneCursor cursor{road, side, nextNode};
  if (!Advance(cursor, at, speed_ * dt)) speed_ = 0;
  road = cursor.road;
  side = cursor.side;
  nextNode = cursor.nextNode;
  // Face the lane a little ahead, so the body swings round bends instead of snapping at each node.
  const Vector3 aim = LookAhead(at, std::max(2.0f, noseOffset)) - at;
  Quaternion rotation = transform().rotation();
  if (Vector3{aim.x, 0, aim.z}.sqrMagnitude() > 1e-6f)
    rotation = Quaternion::Slerp(rotation, Quaternion::LookRotation({aim.x, 0, aim.z}), kTurnRate * dt);
  transform().SetPositionAndRotation(at, rotation);
}

float TrafficCar::TargetSpeed(Vector3 at, Vector3 heading) const {
  if (crashed_) return 0;
  return std::min({cruiseSpeed, SpeedForLight(at), SpeedForObstacle(at, heading)});
}

// The speed from which braking still stops the nose short of a light that is not green; amber is
// run when it is too late to stop.
float TrafficCar::SpeedForLight(Vector3 at) const {
  const RoadSegment& r = *road.get();
  const TrafficLight* light = r.NextStop(side, nextNode);
  if (!light || light->green()) return cruiseSpeed;
  float along = Vector3::Distance(at, r.NodePosition(side, nextNode));
  for (int k = nextNode; k < light->node; ++k)
    along += Vector3::Distance(r.NodePosition(side, k), r.NodePosition(side, k + 1));
  const float room = along - noseOffset - kStopMargin;
  if (light->phase() == LightPhase::Amber && speed_ * speed_ > 2 * braking * std::max(0.0f, room))
    return cruiseSpeed;
  if (room < -noseOffset) return cruiseSpeed;  // already over the line
  return room <= 0.05f ? 0 : std::sqrt(2 * braking * room);
}

// Three rays from the nose (middle and both corners) towards the lane ahead: the nearest hit sets the
// speed that still leaves `gap` free.
float TrafficCar::SpeedForObstacle(Vector3 at, Vector3 heading) const {
  const Physics* physics = PhysicsOf(world());
  if (!physics) return cruiseSpeed;
  const float reach = gap + speed_ * kHeadway * 2 + 6;
  const Vector3 up{0, sensorHeight, 0};
  const Vector3 forward = Vector3{heading.x, 0, heading.z}.normalized();
  const Vector3 right{forward.z, 0, -forward.x};
  const Vector3 nose = at + forward * noseOffset + up;
  const Vector3 toward = (LookAhead(at, reach + noseOffset) + up - nose).normalized();
  float nearest = reach;
  bool blocked = false;
  for (float lateral : {0.0f, -halfWidth, halfWidth}) {
    RaycastHit hit;
    if (physics->Raycast(nose + right * lateral, toward, hit, reach, ~0, false) && hit.distance < nearest) {
      nearest = hit.distance;
      blocked = true;
    }
  }
  if (!blocked) return cruiseSpeed;
  const float v = (nearest - gap) / kHeadway;
  return v < kCreep ? 0 : std::min(v, cruiseSpeed);
}

Vector3 TrafficCar::LookAhead(Vector3 at, float metres) const {
  LaneCursor probe{road, side, nextNode};
  Advance(probe, at, metres);
  return at;
}

}  // namespace hh
