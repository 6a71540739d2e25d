#pragma once
// A self-driving traffic car: follows its lane's nodes at a cruise speed, from segment to linked
// segment, slows for whatever its forward sensor ray finds on the lane ahead (cars, the player's
// truck), stops short of lights that are not green, stops for good after a hard hit, and removes
// itself once farther than its removal distance from the player. It moves kinematically: put a
// kinematic Rigidbody and a collider on it so trucks collide with it.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace hh {

class RoadSegment;
class TrafficCar;

// The system that placed the car and counts it; told once when the car removes itself.
class TrafficCarOwner {
 public:
  virtual void OnTrafficCarRemoved(TrafficCar& car) = 0;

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
  float gap = 5;            // metres kept free in front of the nose
  float noseOffset = 2.3f;  // from the car's origin to its front
  float halfWidth = 0.85f;  // the sensor also looks ahead from both front corners
  float sensorHeight = 0.8f;
  float crashSpeed = 5;  // relative speed of a hit that stops the car for good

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
  float TargetSpeed(Vector3 at, Vector3 heading) const;
  float SpeedForLight(Vector3 at) const;
  float SpeedForObstacle(Vector3 at, Vector3 heading) const;
  // The point `metres` ahead along the lanes from `at`, without moving.
  Vector3 LookAhead(Vector3 at, float metres) const;

  float speed_ = 0;
  bool crashed_ = false;
  bool removed_ = false;
};

}  // namespace hh
