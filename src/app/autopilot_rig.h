#pragma once
// What the autopilot knows of the player's truck and trailer, as a driver knows their rig: where it
// stands and points, how fast it goes, where its axles and its nose are, how the trailer hangs behind
// it. Found by the truck's tag, measured once from the wheels; read, never written.
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace hh {
class GameObject;
class SteeringWheel;
class Transform;
class VehicleController;
class World;
namespace ui {
class Slider;
}
}  // namespace hh

namespace hh::app {

class Rig {
 public:
  // False while the scene has no truck tagged "Vehicle" with a vehicle controller.
  bool Find(World& world);
  // The first object with `tag` among the parent's children, their children and so on.
  static GameObject* TaggedBelow(const Transform& parent, const char* tag);
  bool found() const { return bool(vehicle_); }

  VehicleController& vehicle() const { return *vehicle_; }
  const Transform& truck() const;
  const Transform* trailer() const;   // null without one
  const Transform* loadZone() const;  // the trailer's load zone; null without one

  Vector3 position() const;
  Vector3 heading() const;  // unit, on the ground
  float forwardSpeed() const;
  Vector3 RearAxle() const;  // middle of the driven axles, on the truck's centre line
  Vector3 Nose() const;      // front of the truck
  float wheelbase() const { return frontAxle_ - rearAxle_; }
  // Where the load sits: the trailer's load zone, or the truck's rear axle without a trailer.
  Vector3 LoadCentre() const;
  // The trailer's axles (the middle of its wheels); the rear axle without a trailer.
  Vector3 TrailerAxle() const;
  // Metres along the rig from the rear axle back to the load centre, standing straight.
  float loadBehind() const { return loadBehind_; }
  // Trailer heading relative to the truck's, degrees (positive: the trailer points to the truck's right).
  float HitchAngle() const;

  // The HUD's controls a finger reaches.
  SteeringWheel* wheel() const { return wheel_.get(); }
  ui::Slider* gearLever() const { return gearLever_.get(); }
  // Wheel value (-1..1) that turns the front wheels by `degrees` at the current speed.
  float SteerFor(float degrees) const;

 private:
  Ref<VehicleController> vehicle_;
  Ref<GameObject> trailer_;
  Ref<GameObject> loadZone_;
  Ref<SteeringWheel> wheel_;
  Ref<ui::Slider> gearLever_;
  float frontAxle_ = 0, rearAxle_ = 0, nose_ = 0;  // z in the truck's space
  float trailerAxle_ = 0;                          // z in the trailer's space
  float loadBehind_ = 0;
};

}  // namespace hh::app
