#include "platform/city/traffic_car.h"

#include <algorithm>
#include <cmath>

#include "platform/city/road_segment.h"
#include "platform/city/traffic_light.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace hh {

namespace {
constexpr int kMaxNodeHops = 8;        // nodes passed in one step, at most
constexpr float kStopMargin = 1.5f;    // metres between the nose and a light's node
constexpr float kHeadway = 1.2f;       // seconds of free road wanted per m/s
constexpr float kTurnRate = 6;         // how fast the body turns to the lane, per second
constexpr float kMaxYawRate = 1.5f;    // radians per second
constexpr float kYawAccel = 8;         // radians per second², what the tyres give to turn or stop a spin
constexpr float kCreep = 0.5f;         // m/s: below this the car stops rather than inch forward
constexpr float kAimTime = 0.6f;       // seconds ahead on the lane the car steers for
constexpr float kMinAim = 3;           // metres
constexpr float kLift = 5;             // per second: how fast the car settles to the lane's height
constexpr float kMaxLift = 2;          // m/s
constexpr float kLiftAccel = 20;       // m/s², the springs
constexpr float kGradeSpan = 2;        // metres ahead over which the lane's grade is read
constexpr float kLost = 8;             // metres off its lane: pushed away, the car gives up
constexpr float kGroundNormal = 0.7f;  // a sensor hit facing up this much is the road, not an obstacle
constexpr int kSensorPieces = 3;       // the sensor follows the lane ahead in this many straight sweeps
constexpr float kTurnStep = 3;         // metres: the lane ahead is read in pieces this long
constexpr float kTurnWatch = 36;       // and this far
constexpr float kGentleTurn = 25;      // degrees off the car's heading: taken at cruise speed
constexpr float kSharpTurn = 90;       // taken at kCornerSpeed
constexpr float kTurnRound = 150;      // the turn onto the other lane at a road's end
constexpr float kCornerSpeed = 3.5f;   // m/s
constexpr float kRoundSpeed = 2;       // m/s
constexpr float kTurnBrake = 3;        // m/s², a gentle slowing for a corner

Vector3 Flat(Vector3 v) {
  return {v.x, 0, v.z};
}

// How hard a collision hits the car: the closing speed along the contact normals, not the speed at
// which the two slide past each other; a touch from below (the ground) is no hit at all.
float ImpactSpeed(const Collision& c) {
  if (c.contactCount == 0) return c.relativeVelocity.magnitude();
  float most = 0;
  for (int i = 0; i < std::min(c.contactCount, Collision::kMaxContacts); ++i) {
    const Vector3 n = c.contacts[i].normal;  // from the other collider towards the car
    if (n.y > kGroundNormal) continue;
    most = std::max(most, std::fabs(Vector3::Dot(c.relativeVelocity, n)));
  }
  return most;
}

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
  b.field("grip", &TrafficCar::grip);
  b.field("gap", &TrafficCar::gap);
  b.field("noseOffset", &TrafficCar::noseOffset);
  b.field("halfWidth", &TrafficCar::halfWidth);
  b.field("sensorHeight", &TrafficCar::sensorHeight);
  b.field("sensorHalfHeight", &TrafficCar::sensorHalfHeight);
  b.field("crashSpeed", &TrafficCar::crashSpeed);
  b.field("wreckClearAfter", &TrafficCar::wreckClearAfter);
  b.field("giveUpAfter", &TrafficCar::giveUpAfter);
  b.readonly("speed", [](const TrafficCar& c) { return c.speed(); });
  b.readonly("crashed", [](const TrafficCar& c) { return c.crashed(); });
  b.readonly("waiting", [](const TrafficCar& c) { return c.waiting(); });
  b.readonly("givenUp", [](const TrafficCar& c) { return c.givenUp(); });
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
      grip(o.grip),
      gap(o.gap),
      noseOffset(o.noseOffset),
      halfWidth(o.halfWidth),
      sensorHeight(o.sensorHeight),
      sensorHalfHeight(o.sensorHalfHeight),
      crashSpeed(o.crashSpeed),
      wreckClearAfter(o.wreckClearAfter),
      giveUpAfter(o.giveUpAfter) {}

void TrafficCar::StartRemovalCheck() {
  CancelInvoke("CheckRemoval");
  InvokeRepeating("CheckRemoval", kFirstCheck, kCheckEvery);
}

void TrafficCar::CheckRemoval() {
  const Transform* p = player.get();
  if (!p) return;
  const float limit = around > 0 ? around : kDefaultRemovalDistance;
  if (Vector3::Distance(p->position(), transform().position()) > limit) {
    Remove();
    return;
  }
  if (!givenUp()) return;
  if (TrafficCarOwner* o = Owner(); o && o->MayClear(*this)) Remove();
}

TrafficCarOwner* TrafficCar::Owner() const {
  return dynamic_cast<TrafficCarOwner*>(owner.get());
}

void TrafficCar::Wreck() {
  if (crashed_) return;
  crashed_ = true;
  stuckFor_ = 0;
  waiting_ = false;
}

void TrafficCar::Remove() {
  if (removed_) return;
  removed_ = true;
  CancelInvoke();
  if (TrafficCarOwner* counter = Owner()) counter->OnTrafficCarRemoved(*this);
  world().Destroy(gameObject());
}

void TrafficCar::OnCollisionEnter(const Collision& collision) {
  if (ImpactSpeed(collision) >= crashSpeed) Wreck();
  if (TrafficCarOwner* o = Owner()) o->OnTrafficCarHit(*this, collision);
}

// The car's own dynamic body while it is simulated; set up once to be carried by the car.
Rigidbody* TrafficCar::Body() {
  if (!bodyLooked_) {
    bodyLooked_ = true;
    if (Rigidbody* rb = GetComponent<Rigidbody>()) {
      body_ = Ref<Rigidbody>(rb);
      rb->useGravity = false;
      rb->constraints |= RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
    }
  }
  Rigidbody* rb = body_.get();
  return rb && !rb->isKinematic && rb->body() ? rb : nullptr;
}

// Each step the car sets the velocity it wants, changed from the one it has by no more than its
// engine, brakes and tyres allow in one step: what a collision did to the body is undone only as fast
// as those forces can.
void TrafficCar::FixedUpdate() {
  if (removed_ || !road || road->waypointCount() < 2) return;
  const float dt = time().fixedDeltaTime;
  Rigidbody* rb = Body();
  const Vector3 at = transform().position();
  deadEnd_ = !FollowPassedNodes(at);
  const Vector3 onLane = ClosestOnLane(at);
  if (Vector3::Distance(Flat(at), Flat(onLane)) > kLost) Wreck();
  Vector3 dir = Flat(LookAhead(onLane, std::max(kMinAim, speed_ * kAimTime)) - at).normalized();
  if (dir.sqrMagnitude() == 0) dir = Flat(transform().forward()).normalized();
  const Vector3 v = rb ? rb->velocity() : dir * speed_;
  const Vector3 flat = Flat(v);
  Vector3 planar;
  float turn;
  if (crashed_) {  // brakes locked, nobody steering: it slides to a stop
    speed_ = 0;
    stuckFor_ += dt;
    planar = Vector3::MoveTowards(flat, Vector3::zero(), grip * dt);
    turn = math::MoveTowards(rb ? rb->angularVelocity().y : 0, 0, kYawAccel * dt);
  } else {
    const float along = Vector3::Dot(flat, dir);
    const float target = TargetSpeed(at, onLane);
    speed_ = math::MoveTowards(along, target, (target < along ? braking : acceleration) * dt);
    CountStanding(along, target, at, dt);
    planar = dir * speed_ + Vector3::MoveTowards(flat - dir * along, Vector3::zero(), grip * dt);
    turn = YawRateTowards(LookAhead(onLane, std::max(2.0f, noseOffset)) - at, dt);
  }
  // The lane's own rise at the speed driven, and a pull back to its height: no lag on a grade.
  const float rise = Vector3::Dot(planar, dir) * LaneGrade(onLane);
  const float lift = rise + std::clamp((onLane.y - at.y) * kLift, -kMaxLift, kMaxLift);
  const Vector3 next = planar + Vector3{0, math::MoveTowards(v.y, lift, kLiftAccel * dt), 0};
  if (rb) {
    rb->SetVelocity(next);
    rb->SetAngularVelocity({0, turn, 0});
    return;
  }
  const Quaternion spin = Quaternion::Euler(0, turn * dt * math::kRad2Deg, 0);
  transform().SetPositionAndRotation(at + next * dt, spin * transform().rotation());
}

void TrafficCar::CountStanding(float along, float target, Vector3 at, float dt) {
  const bool standing = cruiseSpeed > kCreep && target < kCreep && std::fabs(along) < kCreep;
  waiting_ = standing && !deadEnd_ && (SpeedForLight(at) < kCreep || aheadWaits_);
  stuckFor_ = standing && !waiting_ ? stuckFor_ + dt : 0;
}

float TrafficCar::YawRateTowards(Vector3 facing, float dt) {
  const Vector3 want = Flat(facing);
  const Vector3 now = Flat(transform().forward());
  float goal = 0;
  if (want.sqrMagnitude() > 1e-6f && now.sqrMagnitude() > 1e-6f) {
    const float error = math::DeltaAngle(std::atan2(now.x, now.z) * math::kRad2Deg,
                                         std::atan2(want.x, want.z) * math::kRad2Deg);
    goal = std::clamp(error * math::kDeg2Rad * kTurnRate, -kMaxYawRate, kMaxYawRate);
  }
  const Rigidbody* rb = body_.get();
  const float current = rb && !rb->isKinematic && rb->body() ? rb->angularVelocity().y : yawRate_;
  yawRate_ = math::MoveTowards(current, goal, kYawAccel * dt);
  return yawRate_;
}

bool TrafficCar::FollowPassedNodes(Vector3 at) {
  for (int hop = 0; hop < kMaxNodeHops; ++hop) {
    const RoadSegment* r = road.get();
    if (!r || r->waypointCount() < 2) return false;
    if (nextNode >= r->waypointCount()) {
      const LaneLink& link = r->NextLane(side);
      if (!link.segment) {
        nextNode = r->waypointCount() - 1;
        return false;
      }
      road = link.segment;
      side = link.side;
      nextNode = 1;
      continue;
    }
    const Vector3 from = r->NodePosition(side, nextNode - 1), to = r->NodePosition(side, nextNode);
    if (Vector3::Dot(Flat(at - to), Flat(to - from)) < 0) return true;
    ++nextNode;
  }
  return true;
}

Vector3 TrafficCar::ClosestOnLane(Vector3 at) const {
  const RoadSegment& r = *road.get();
  const int to = std::clamp(nextNode, 1, r.waypointCount() - 1);
  const Vector3 a = r.NodePosition(side, to - 1), b = r.NodePosition(side, to);
  const Vector3 ab = b - a;
  const float length2 = Flat(ab).sqrMagnitude();
  const float t =
      length2 > 1e-8f ? std::clamp(Vector3::Dot(Flat(at - a), Flat(ab)) / length2, 0.0f, 1.0f) : 0;
  return a + ab * t;
}

float TrafficCar::TargetSpeed(Vector3 at, Vector3 onLane) const {
  if (crashed_ || deadEnd_) return 0;
  return std::min({cruiseSpeed, SpeedForLight(at), SpeedForObstacle(at, onLane), SpeedForLaneAhead(onLane)});
}

// Sharp corners where lanes join, and the turn onto the other lane at a road's end, are taken slowly:
// a car arriving at cruise speed slid wide and lost its lane. Where the lanes end and link nowhere the
// car stops at the last node.
float TrafficCar::SpeedForLaneAhead(Vector3 onLane) const {
  LaneCursor cursor{road, side, nextNode};
  Vector3 at = onLane;
  Vector3 previous = at;
  if (!Advance(cursor, at, kTurnStep))
    return std::sqrt(2 * braking * std::max(0.0f, Vector3::Distance(previous, at) - noseOffset));
  const Vector3 heading = Flat(at - previous).normalized();
  float limit = cruiseSpeed;
  for (float from = kTurnStep; from < kTurnWatch; from += kTurnStep) {
    previous = at;
    const bool more = Advance(cursor, at, kTurnStep);
    const float run = from + Vector3::Distance(previous, at);
    if (!more) return std::min(limit, std::sqrt(2 * braking * std::max(0.0f, run - noseOffset)));
    const float turn = Vector3::Angle(heading, Flat(at - previous));
    const float t = std::clamp((turn - kGentleTurn) / (kSharpTurn - kGentleTurn), 0.0f, 1.0f);
    const float corner = math::Lerp(cruiseSpeed, turn >= kTurnRound ? kRoundSpeed : kCornerSpeed, t);
    limit = std::min(limit, std::sqrt(corner * corner + 2 * kTurnBrake * from));
  }
  return limit;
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

// A box as wide as the car, from just above the road to above a trailer's deck, swept from the car's
// middle along the lane ahead in a few straight pieces: the nearest solid body it meets (not the car
// itself, not the road) sets the speed that still leaves `gap` free in front of the nose.
float TrafficCar::SpeedForObstacle(Vector3 at, Vector3 onLane) const {
  aheadWaits_ = false;
  const Physics* physics = PhysicsOf(world());
  if (!physics) return cruiseSpeed;
  const float reach = noseOffset + gap + speed_ * kHeadway * 2 + 6;
  const Vector3 up{0, sensorHeight, 0};
  const Vector3 half{halfWidth, sensorHalfHeight, 0.1f};
  Vector3 from = at + up;
  float travelled = 0;
  for (int piece = 1; piece <= kSensorPieces; ++piece) {
    const Vector3 to = LookAhead(onLane, reach * float(piece) / kSensorPieces) + up;
    const Vector3 step = to - from;
    const float length = step.magnitude();
    if (length < 1e-3f) break;
    const Quaternion facing = Quaternion::LookRotation(step);
    physics->BoxCastAll(from, half, facing, step, hits_, length, ~0, false);
    for (const RaycastHit& hit : hits_) {
      if (hit.transform->IsChildOf(transform()) || hit.normal.y > kGroundNormal) continue;
      aheadWaits_ = WaitsFor(*hit.transform);
      const float free = travelled + hit.distance - noseOffset;
      const float v = (free - gap) / kHeadway;
      return v < kCreep ? 0 : std::min(v, cruiseSpeed);
    }
    travelled += length;
    from = to;
  }
  return cruiseSpeed;
}

// The player's vehicle, or a car that waits for it or for a light: a queue that will move on.
bool TrafficCar::WaitsFor(const Transform& ahead) const {
  if (const TrafficCar* car = ahead.gameObject().GetComponent<TrafficCar>(); car && car != this)
    return car->waiting();
  const TrafficCarOwner* o = Owner();
  return o && o->IsPlayerRig(ahead);
}

float TrafficCar::LaneGrade(Vector3 onLane) const {
  const Vector3 ahead = LookAhead(onLane, kGradeSpan);
  const float run = Flat(ahead - onLane).magnitude();
  return run > 0.1f ? (ahead.y - onLane.y) / run : 0;
}

Vector3 TrafficCar::LookAhead(Vector3 at, float metres) const {
  LaneCursor probe{road, side, nextNode};
  Advance(probe, at, metres);
  return at;
}

}  // namespace hh
