#pragma once
// A self-driving traffic car: follows its lane's nodes at a cruise speed, from segment to linked
// segment, slows for whatever solid body its sensor finds on the lane ahead (cars, the player's truck
// and trailer, a wall), stops short of lights that are not green, stops for good after a hard hit, and
// removes itself once farther than its removal distance from the player.
// It drives a dynamic Rigidbody with bounded forces (engine, brakes, tyre grip), carrying it itself:
// no gravity, kept upright (it sets the body up so). A collision is therefore resolved between its
// mass and the other body's: a heavy truck hardly feels a light car, the car is thrown aside. Without
// a simulated dynamic body it moves its transform along the lane.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/physics/physics_types.h"

namespace hh {

class RoadSegment;
class Rigidbody;
class TrafficCar;

// The system that placed the car and counts it; told once when the car removes itself.
class TrafficCarOwner {
 public:
  virtual void OnTrafficCarRemoved(TrafficCar& car) = 0;
  // Every collision the car takes part in, as the car sees it.
  virtual void OnTrafficCarHit(TrafficCar&, const Collision&) {}

 protected:
  ~TrafficCarOwner() = default;
};

class TrafficCar : public Behaviour {
  HH_CLASS(TrafficCar, Behaviour)

 public:
  static constexpr float kDefaultRemovalDistance = 200;
  static constexpr float kFirstCheck = 5;
  static constexpr float kCheckEvery = 5;

  float around = 0;  // removal distance in metres; 0 counts as kDefaultRemovalDistance
  Ref<Transform> player;
  Ref<Behaviour> owner;  // a TrafficCarOwner
  int side = 0;
  Ref<RoadSegment> road;
  int nextNode = 1;

  float cruiseSpeed = 10;  // m/s
  float acceleration = 2.5f;
  float braking = 6;
  float grip = 7;                  // m/s²: the most the tyres give sideways, and a wreck's sliding stop
  float gap = 5;                   // metres kept free in front of the nose
  float noseOffset = 2.3f;         // from the car's origin to its front
  float halfWidth = 0.85f;         // the sensor is as wide as the car
  float sensorHeight = 0.8f;       // centre of the sensor above the car's origin
  float sensorHalfHeight = 0.55f;  // it looks from this much below to this much above that
  float crashSpeed = 5;            // closing speed of a hit that wrecks the car

  TrafficCar() = default;
  TrafficCar(const TrafficCar& o);

  float speed() const { return speed_; }
  bool crashed() const { return crashed_; }

  // The removal check: first after kFirstCheck s, then every kCheckEvery s.
  void StartRemovalCheck();
  void CheckRemoval();
  // Leaves the scene and frees its slot in the owner's count (once).
  void Remove();

  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  Rigidbody* Body();
  // Moves the lane cursor past the nodes the car has passed; false at a dead end.
  bool FollowPassedNodes(Vector3 at);
  Vector3 ClosestOnLane(Vector3 at) const;
  float TargetSpeed(Vector3 at, Vector3 onLane) const;
  float SpeedForLight(Vector3 at) const;
  float SpeedForObstacle(Vector3 at, Vector3 onLane) const;
  float SpeedForLaneAhead(Vector3 onLane) const;
  // The point `metres` ahead along the lanes from `at` (a point on the lane), without moving.
  Vector3 LookAhead(Vector3 at, float metres) const;
  // Rise per metre of the lane just ahead of `onLane`.
  float LaneGrade(Vector3 onLane) const;
  float YawRateTowards(Vector3 facing, float dt);

  Ref<Rigidbody> body_;
  bool bodyLooked_ = false;
  float speed_ = 0;
  float yawRate_ = 0;  // radians per second
  bool crashed_ = false;
  bool removed_ = false;
  bool deadEnd_ = false;
  mutable std::vector<RaycastHit> hits_;
};

}  // namespace hh
