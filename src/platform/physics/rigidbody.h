#pragma once
// A rigid body. Its colliders (on its object and on child objects without a body of their own) form
// one compound shape. Dynamic bodies are moved by the simulation and write their pose to the
// transform; kinematic bodies follow their transform (or MovePosition / MoveRotation) and push
// dynamic bodies with the velocity of that motion. A dynamic body under a moving parent is carried by
// the parent's motion while the simulation keeps acting on it.
#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/physics/physics_types.h"

class btRigidBody;

namespace hh {

class Collider;
class Physics;
struct RigidbodyState;

class Rigidbody : public Behaviour {
  HH_CLASS(Rigidbody, Behaviour)

 public:
  Rigidbody();
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  float mass = 1.0f;  // kg
  float drag = 0.0f;  // linear damping per second
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  Vector3 angularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(Vector3 w);
  Vector3 GetPointVelocity(Vector3 worldPoint) const;

  // Local to the object, metres; follows the colliders until set.
  Vector3 centerOfMass() const;
  void SetCenterOfMass(Vector3 local);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

  // Kinematic bodies: reach this pose at the next physics step, pushing what is in the way.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  // Null while the body is not simulated (disabled, inactive, or no physics in the world).
  btRigidBody* body() const;
  const std::vector<Collider*>& colliders() const;

  void OnEnable() override;
  void OnDisable() override;

  RigidbodyState& state() const { return *state_; }

 private:
  std::unique_ptr<RigidbodyState> state_;
};

}  // namespace hh
