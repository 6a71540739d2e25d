#pragma once
// The wheels of one body as a Bullet raycast vehicle: suspension rays, tyre grip, drive and brake per
// wheel, and the wheel objects moved to match. Trucks and trailers both use it (engine-internal).
// Its owner steps it from its physics-step call, before the world's step: the suspension and tyre
// impulses then act within that step like any other force (run as a Bullet action after the step,
// they would leave a resting truck with a standing upward velocity), and it never runs on a body the
// physics layer has dropped.
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

class btRaycastVehicle;

namespace hh {

class Behaviour;
class Physics;
class Rigidbody;
class Transform;
class VehicleWheel;
class VehicleRaycaster;

struct SuspensionSettings {
  float restLength = 0.3f;       // metres from the mounting point to the wheel centre at rest
  float travel = 0.2f;           // metres of compression and extension from rest
  float stiffness = 30;          // spring rate per kilogram of the body carried
  float compressionDamping = 3;  // damper rates per kilogram, going in and coming out
  float relaxationDamping = 4.5f;
  float grip = 1.1f;            // tyre friction coefficient
  float rollInfluence = 0.15f;  // how much cornering force rolls the body (0 none, 1 all)
};

// The suspension of a wheeled body from its scene fields; trucks and trailers name them alike.
template <class Body>
SuspensionSettings SuspensionOf(const Body& body) {
  SuspensionSettings s;
  s.restLength = body.suspensionRestLength;
  s.travel = body.suspensionTravel;
  s.stiffness = body.suspensionStiffness;
  s.compressionDamping = body.suspensionCompression;
  s.relaxationDamping = body.suspensionDamping;
  s.grip = body.tireGrip;
  s.rollInfluence = body.rollInfluence;
  return s;
}

class WheelSet {
 public:
  WheelSet();
  ~WheelSet();
  WheelSet(const WheelSet&) = delete;
  WheelSet& operator=(const WheelSet&) = delete;

  // Builds the wheels on the body's current Bullet body; false when it has none (not simulated).
  bool Build(Physics& physics, Rigidbody& body, const std::vector<VehicleWheel*>& wheels,
             const SuspensionSettings& suspension);
  void Remove();
  bool built() const { return vehicle_ != nullptr; }
  // Still sits on the body it was built on: the physics layer may rebuild or drop that body.
  bool Valid() const;

  // The suspension rays, spring and tyre impulses for one step (no-op unless Valid()).
  void Step(float dt);

  int count() const { return int(wheels_.size()); }
  VehicleWheel* wheel(int i) const { return wheels_[size_t(i)].get(); }
  void SetDrive(int i, float force);    // newtons at the tyre, positive forwards
  void SetBrake(int i, float impulse);  // the most momentum the tyre may take out this step, N s
  void SetSteer(int i, float degrees);  // positive turns right
  bool Grounded(int i) const;
  int GroundedCount() const;
  // Metres per second along the body's forward axis.
  float ForwardSpeed() const;

  // Moves the wheel objects to the suspension, steering and roll of the last step.
  void ShowWheels(const Transform& root);

 private:
  Ref<Rigidbody> body_;
  void* chassis_ = nullptr;  // the Bullet body built on, compared only
  Vector3 center_;           // the body's centre of mass when built
  std::unique_ptr<VehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  std::vector<Ref<VehicleWheel>> wheels_;
  std::vector<Vector3> mounts_;            // body-local mounting points
  std::vector<Quaternion> restRotations_;  // body-local wheel rotations as authored
};

// Keeps owner's wheel set built on its body: every VehicleWheel below owner's object that no other body
// holds (a trailer hung below the truck keeps its own). False while the body is not simulated.
bool EnsureWheelSet(Behaviour& owner, Rigidbody* body, const SuspensionSettings& suspension,
                    std::unique_ptr<WheelSet>& wheels);

}  // namespace hh
