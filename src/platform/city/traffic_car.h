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
  // Whether `t` is the player's vehicle or a part of it: a car stopped by it waits as long as it stands.
  virtual bool IsPlayerRig(const Transform&) const { return false; }
  // Asked at a removal check for a car that has given up (a wreck left lying, or a car standing for
  // nothing that will move): whether it may leave now, out of the player's sight.
  virtual bool MayClear(const TrafficCar&) { return false; }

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
  float wreckClearAfter = 20;      // seconds a wreck lies before it gives up
  float giveUpAfter = 60;          // seconds standing, for neither a light nor the player, before it gives up

  TrafficCar() = default;
  TrafficCar(const TrafficCar& o);

  float speed() const { return speed_; }
  bool crashed() const { return crashed_; }
  // Stands for a light that is not green or for the player's vehicle, itself or through the cars
  // queued ahead of it: a wait that ends.
  bool waiting() const { return waiting_; }
  // A wreck that has lain wreckClearAfter s, or a car that has stood giveUpAfter s for something else
  // (a wreck, a pile-up, a lane's end): the owner may clear it out of the player's sight.
  bool givenUp() const { return stuckFor_ >= (crashed_ ? wreckClearAfter : giveUpAfter); }

  // The removal check: first after kFirstCheck s, then every kCheckEvery s. It removes the car when
  // it is farther than its removal distance from the player, or when it has given up and its owner
  // lets it go.
  void StartRemovalCheck();
  void CheckRemoval();
  // Leaves the scene and frees its slot in the owner's count (once).
  void Remove();

  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  Rigidbody* Body();
  void Wreck();
  TrafficCarOwner* Owner() const;
  // Counts the seconds the car stands for good; none while it waits for a light or the player.
  void CountStanding(float along, float target, Vector3 at, float dt);
  // Moves the lane cursor past the nodes the car has passed; false at a dead end.
  bool FollowPassedNodes(Vector3 at);
  Vector3 ClosestOnLane(Vector3 at) const;
  float TargetSpeed(Vector3 at, Vector3 onLane) const;
  float SpeedForLight(Vector3 at) const;
  float SpeedForObstacle(Vector3 at, Vector3 onLane) const;
  float SpeedForLaneAhead(Vector3 onLane) const;
  bool WaitsFor(const Transform& ahead) const;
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
  bool waiting_ = false;
  mutable bool aheadWaits_ = false;  // what the sensor found is the player's vehicle or a car that waits
  float stuckFor_ = 0;
  mutable std::vector<RaycastHit> hits_;
};

}  // namespace hh
