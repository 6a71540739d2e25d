#include "app/autopilot_traffic.h"

#include <algorithm>
#include <cmath>

#include "app/autopilot_path.h"
#include "platform/city/road_segment.h"
#include "platform/city/traffic_car.h"
#include "platform/city/traffic_light.h"
#include "platform/core/world.h"

namespace hh::app {

namespace {

constexpr float kLookAhead = 60;   // metres of path watched
constexpr float kSeeing = 80;      // cars farther from the nose are not looked at
constexpr float kCorridor = 2.9f;  // a car this near the path's line is in the way
constexpr float kCarHalf = 2.4f;   // from a car's middle to its ends
constexpr float kCarHalfWidth = 0.9f;
constexpr float kTruckHalfWidth = 1.3f;
constexpr float kWreckMargin = 0.25f;  // a wreck this near the truck's side is in the way
constexpr float kPassMargin2 = 1.0f;   // and a way round one keeps this much from it
constexpr float kPassLeft = 6;         // metres the way may move into the other lane
constexpr float kPassRight = 1.5f;     // and towards the verge
constexpr float kKeep = 6;             // metres kept free in front of the nose
constexpr float kWreckKeep = 14;
constexpr float kStillSpeed = 0.2f;  // m/s: a car slower stands still
constexpr float kForGood =
    40;  // seconds standing still (longer than any light) that count as for good       // and before a wreck
constexpr float kBrake = 2.0f;      // m/s² planned for a stop
constexpr float kLightHard = 3.0f;  // m/s² beyond which an amber light is passed rather than stopped at
constexpr float kLightKeep = 2.5f;
const float kForesight[] = {1.5f, 3.0f};  // seconds: where crossing cars will be
constexpr float kFrontWatch = 14;         // metres ahead of the bumper a car is looked for
constexpr float kFrontWidth = 2.6f;       // half the truck and half a car, side by side
constexpr float kFrontKeep = 2.0f;        // metres kept from a car in front
constexpr float kJoinWatch = 30;          // metres of path ahead looked at for a lane it enters
constexpr float kJoinGap = 4.5f;          // seconds a car must still be away when the nose enters its lane
constexpr float kJoinSeen = 70;           // metres up the lane a car counts
constexpr float kJoinKeep = 3.0f;         // metres short of the lane the nose waits
constexpr float kJoinCorridor = 3.6f;     // the lane's edge and a corner of a cab that comes in aslant
constexpr int kLookEvery = 15;            // frames
constexpr float kPassTime = 9;            // seconds a way round a wreck takes, from a stop
constexpr float kPassMargin = 6;          // metres either side of it watched

// Half the width a wreck takes across a way going `way`: its length shows as it lies aslant.
float WreckReach(Vector3 carDir, Vector3 way) {
  const float along = std::fabs(Vector3::Dot(carDir, way));
  const float across = std::fabs(carDir.x * way.z - carDir.z * way.x);
  return across * kCarHalf + along * kCarHalfWidth;
}

float StopSpeed(float gap) {
  return std::sqrt(2 * kBrake * std::max(0.0f, gap));
}

}  // namespace

Caution TrafficWatch::Ahead(World& world, const DrivePath& path, float noseAlong, Vector3 nose,
                            Vector3 heading, float speed) {
  if (path.empty()) return {};
  Look(world);
  Caution cars = Cars(path, noseAlong, nose);
  const Caution front = InFront(nose, heading);
  if (front.speed < cars.speed) cars = front;
  const Caution joining = Joining(path, noseAlong, speed);
  if (joining.speed < cars.speed) cars = joining;
  const Caution lights = Lights(path, noseAlong, nose, speed);
  return cars.speed <= lights.speed ? cars : lights;
}

void TrafficWatch::Look(World& world) {
  if (++sinceLook_ < kLookEvery) return;
  sinceLook_ = 0;
  foundCars_.clear();
  foundLights_.clear();
  world.FindObjectsOfType(foundCars_);
  world.FindObjectsOfType(foundLights_);
  cars_.assign(foundCars_.begin(), foundCars_.end());
  lights_.assign(foundLights_.begin(), foundLights_.end());
  // How long each car has stood still: one that stands for good (wrecked, at a road's end, queued
  // behind one that is) is driven round like a wreck.
  const float dt = world.time.deltaTime * float(kLookEvery);
  stillWas_.swap(still_);
  still_.clear();
  for (const TrafficCar* car : foundCars_) {
    float seconds = 0;
    for (const Still& was : stillWas_)
      if (was.car == car) seconds = was.seconds;
    still_.push_back({car, car->speed() < kStillSpeed ? seconds + dt : 0});
  }
}

bool TrafficWatch::StandsForGood(const TrafficCar& car) const {
  if (car.crashed()) return true;
  for (const Still& s : still_)
    if (s.car == &car) return s.seconds > kForGood;
  return false;
}

Caution TrafficWatch::Cars(const DrivePath& path, float noseAlong, Vector3 nose) const {
  Caution c;
  for (const Ref<TrafficCar>& ref : cars_) {
    const TrafficCar* car = ref.get();
    if (!car || !car->isActiveAndEnabled()) continue;
    const Vector3 at = car->transform().position();
    if (Vector3::Distance(at, nose) > kSeeing) continue;
    const Vector3 dir = Ground(car->transform().forward());
    const bool wreck = StandsForGood(*car);
    const float carSpeed = wreck ? 0 : car->speed();
    // Where it is now, and for a car that crosses the path, where it will soon be.
    for (int k = -1; k < int(std::size(kForesight)); ++k) {
      const float t = k < 0 ? 0 : kForesight[size_t(k)];
      const Vector3 q = at + dir * (carSpeed * t);
      const float along = path.Project(q, noseAlong - 1, kLookAhead);
      if (along < noseAlong - 0.5f) continue;
      const Vector3 way = path.DirectionAt(along);
      const float corridor = wreck ? WreckReach(dir, way) + kTruckHalfWidth + kWreckMargin : kCorridor;
      if (path.Offset(q, along) > corridor) continue;
      const float with = Vector3::Dot(dir, way);
      if (t > 0 && std::fabs(with) > 0.7f) continue;  // foresight is for crossing traffic only
      // A car going our way may be followed at its own speed.
      const float follow = t == 0 ? std::max(0.0f, carSpeed * with) : 0;
      // A wreck is stopped for farther off: room to steer round it.
      const float keep = wreck ? kWreckKeep : kKeep;
      const float limit = StopSpeed(along - noseAlong - kCarHalf - keep) + follow;
      if (limit < c.speed)
        c = {limit, t == 0 ? "car ahead" : "car crossing", at, dir, wreck ? -1 : carSpeed, wreck};
    }
  }
  return c;
}

bool TrafficWatch::ClearToPass(const DrivePath& pass, float from, float to) const {
  for (const Ref<TrafficCar>& ref : cars_) {
    const TrafficCar* car = ref.get();
    if (!car || !car->isActiveAndEnabled() || StandsForGood(*car)) continue;  // the shift minds those
    const Vector3 at = car->transform().position();
    const Vector3 dir = Ground(car->transform().forward());
    // Where it is and where it will be by the time the truck is through.
    for (float t : {0.0f, kPassTime * 0.5f, kPassTime}) {
      const Vector3 q = at + dir * (car->speed() * t);
      const float along = pass.Project(q, from - kPassMargin, to - from + 2 * kPassMargin);
      if (along < from - kPassMargin || along > to + kPassMargin) continue;
      if (pass.Offset(q, along) > kCorridor + 0.5f) continue;
      if (Vector3::Dot(dir, pass.DirectionAt(along)) < 0.5f || car->speed() < 1) return false;
    }
  }
  return true;
}

bool TrafficWatch::PassShift(const DrivePath& path, float from, float to, float& shift, float& last) const {
  struct Wreck {
    float side, clear;
  };
  Wreck wrecks[16];
  int n = 0;
  last = from;
  for (const Ref<TrafficCar>& ref : cars_) {
    const TrafficCar* car = ref.get();
    if (!car || !car->isActiveAndEnabled() || !StandsForGood(*car) || n == int(std::size(wrecks))) continue;
    const Vector3 at = car->transform().position();
    const float along = path.Project(at, from, to - from);
    if (along <= from + 0.01f || along >= to - 0.01f) continue;
    const Vector3 d = path.DirectionAt(along), p = path.PointAt(along);
    const float side = (at.x - p.x) * d.z - (at.z - p.z) * d.x;
    const float clear = WreckReach(Ground(car->transform().forward()), d) + kTruckHalfWidth + kPassMargin2;
    if (std::fabs(side) > clear + kPassLeft) continue;  // well off the road
    wrecks[n++] = {side, clear};
    last = std::max(last, along);
  }
  if (n == 0) return false;
  // The shift is either none or one that just clears a wreck on one side: the smallest that clears all.
  bool found = false;
  float best = 0;
  auto tryShift = [&](float s) {
    if (s < -kPassLeft || s > kPassRight || (found && std::fabs(s) >= std::fabs(best))) return;
    for (int i = 0; i < n; ++i)
      if (std::fabs(wrecks[i].side - s) < wrecks[i].clear - 0.01f) return;
    found = true;
    best = s;
  };
  tryShift(0);
  for (int i = 0; i < n; ++i) {
    tryShift(wrecks[i].side - wrecks[i].clear);
    tryShift(wrecks[i].side + wrecks[i].clear);
  }
  shift = best;
  return found;
}

Caution TrafficWatch::InFront(Vector3 nose, Vector3 heading) const {
  Caution c;
  for (const Ref<TrafficCar>& ref : cars_) {
    const TrafficCar* car = ref.get();
    if (!car || !car->isActiveAndEnabled()) continue;
    const Vector3 rel = car->transform().position() - nose;
    const float ahead = rel.x * heading.x + rel.z * heading.z;
    const float side = std::fabs(rel.x * heading.z - rel.z * heading.x);
    if (ahead < -1 || ahead > kFrontWatch + kCarHalf || side > kFrontWidth) continue;
    const Vector3 dir = Ground(car->transform().forward());
    const bool wreck = StandsForGood(*car);
    const float follow = wreck ? 0 : std::max(0.0f, car->speed() * Vector3::Dot(dir, heading));
    const float limit = StopSpeed(ahead - kCarHalf - kFrontKeep) + follow;
    if (limit < c.speed)
      c = {limit, "car in front", car->transform().position(), dir, wreck ? -1 : car->speed(), wreck};
  }
  return c;
}

Caution TrafficWatch::Joining(const DrivePath& path, float noseAlong, float speed) const {
  Caution c;
  for (const Ref<TrafficCar>& ref : cars_) {
    const TrafficCar* car = ref.get();
    if (!car || !car->isActiveAndEnabled() || car->crashed() || car->speed() < 1) continue;
    const Vector3 at = car->transform().position();
    const Vector3 dir = Ground(car->transform().forward());
    // A car in the lane the truck is already in is one to follow, not one to give way to.
    const Vector3 fromCar = path.PointAt(noseAlong) - at;
    if (std::fabs(fromCar.x * dir.z - fromCar.z * dir.x) < kCorridor &&
        Vector3::Dot(path.DirectionAt(noseAlong), dir) > 0.7f)
      continue;
    // The first point of the path ahead that lies in the car's lane in front of it.
    float entry = -1, upLane = 0;
    for (float s = noseAlong; s < std::min(noseAlong + kJoinWatch, path.length()); s += 1) {
      const Vector3 rel = path.PointAt(s) - at;
      const float ahead = rel.x * dir.x + rel.z * dir.z;
      const float side = std::fabs(rel.x * dir.z - rel.z * dir.x);
      if (ahead > 0 && ahead < kJoinSeen && side < kJoinCorridor) {
        entry = s, upLane = ahead;
        break;
      }
    }
    // Already in the lane (or all but): the truck goes on, the car behind sees it.
    if (entry < noseAlong + 0.5f) continue;
    const float carTime = upLane / car->speed();
    const float truckTime = (entry - noseAlong) / std::max(speed, 2.0f);
    if (carTime - truckTime > kJoinGap) continue;
    const float limit = StopSpeed(entry - noseAlong - kJoinKeep);
    if (limit < c.speed) c = {limit, "car in the lane it joins", at, dir, car->speed(), false};
  }
  return c;
}

Caution TrafficWatch::Lights(const DrivePath& path, float noseAlong, Vector3 nose, float speed) const {
  Caution c;
  for (const Ref<TrafficLight>& ref : lights_) {
    const TrafficLight* light = ref.get();
    if (!light || light->green() || !light->road) continue;
    const RoadSegment& road = *light->road;
    const Vector3 stop = road.NodePosition(light->side, light->node);
    if (Vector3::Distance(stop, nose) > kLookAhead) continue;
    const float along = path.Project(stop, noseAlong - 1, kLookAhead);
    if (along < noseAlong || path.Offset(stop, along) > 3.5f) continue;
    const Vector3 lane = Ground(road.HeadingAt(light->side, light->node) * Vector3::forward());
    if (Vector3::Dot(lane, path.DirectionAt(along)) < 0.5f) continue;  // another lane's light
    const float gap = along - noseAlong - kLightKeep;
    // An amber light too near to stop for comfortably is driven through.
    if (light->phase() == LightPhase::Amber && speed * speed > 2 * kLightHard * std::max(0.1f, gap)) continue;
    const float limit = StopSpeed(gap);
    if (limit < c.speed) c = {limit, "red light", stop, {}, 0, false};
  }
  return c;
}

}  // namespace hh::app
