/*
 * Passes calls on a body through to its Bullet object while it is registered with a physics
 * system, which OnEnable and OnDisable control. Without one, velocities are stored as pending,
 * forces are dropped and moves go straight to the transform. With one, moves wait for the next
 * fixed step, where Physics applies them before it syncs colliders and bodies. Forces and velocity
 * changes do not reach a kinematic body.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/world.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_state.h"

namespace hh {

HH_BIND(Rigidbody) {
  b.field("mass", &Rigidbody::mass);
  b.field("drag", &Rigidbody::drag);
  b.field("angularDrag", &Rigidbody::angularDrag);
  b.field("useGravity", &Rigidbody::useGravity);
  b.field("isKinematic", &Rigidbody::isKinematic);
  // Only the combined values have names here; the single-axis flags have none.
  b.enumeration("constraints", &Rigidbody::constraints,
                {{"None", RigidbodyConstraints::None},
                 {"FreezePosition", RigidbodyConstraints::FreezePosition},
                 {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
                 {"FreezeAll", RigidbodyConstraints::FreezeAll}});
  b.property(
      "velocity", [](const Rigidbody& r) { return r.velocity(); },
      [](Rigidbody& r, Vector3 v) { r.SetVelocity(v); });
  b.property(
      "angularVelocity", [](const Rigidbody& r) { return r.angularVelocity(); },
      [](Rigidbody& r, Vector3 v) { r.SetAngularVelocity(v); });
  b.property(
      "centerOfMass", [](const Rigidbody& r) { return r.centerOfMass(); },
      [](Rigidbody& r, Vector3 v) { r.SetCenterOfMass(v); });
  b.readonly("worldCenterOfMass", [](const Rigidbody& r) { return r.worldCenterOfMass(); });
  b.method("IsSleeping", &Rigidbody::IsSleeping);
  b.method("Sleep", &Rigidbody::Sleep);
  b.method("WakeUp", &Rigidbody::WakeUp);
  b.method("ResetCenterOfMass", &Rigidbody::ResetCenterOfMass);
}

Rigidbody::Rigidbody() : state_(std::make_unique<RigidbodyState>()) {}

// The copy gets a state of its own: only the centre of mass and whether it is automatic carry
// over, while the Bullet body, members, pending velocities and moves start at their defaults.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Behaviour(o),
      mass(o.mass),
      drag(o.drag),
      angularDrag(o.angularDrag),
      useGravity(o.useGravity),
      isKinematic(o.isKinematic),
      constraints(o.constraints),
      state_(std::make_unique<RigidbodyState>()) {
  state_->autoCenter = o.state_->autoCenter;
  state_->center = o.state_->center;
}

Rigidbody::~Rigidbody() {
  // The system lists bodies by raw pointer, so it has to be told while state_ still exists.
  if (state_->physics) state_->physics->Forget(*this);
}

void Rigidbody::OnEnable() {
  if (Physics* p = PhysicsOf(world())) p->Register(*this);
}

void Rigidbody::OnDisable() {
  if (state_->physics) state_->physics->Unregister(*this);
}

// Null whenever no system is set, whatever state_->body holds, so the other methods need just this
// one check.
btRigidBody* Rigidbody::body() const {
  return state_->physics ? state_->body.get() : nullptr;
}
const std::vector<Collider*>& Rigidbody::colliders() const {
  return state_->members;
}

Vector3 Rigidbody::velocity() const {
  return body() ? FromBt(state_->body->getLinearVelocity()) : state_->pendingVelocity;
}

void Rigidbody::SetVelocity(Vector3 v) {
  // Stored in every case; on a registered kinematic body this is all that happens, and velocity()
  // goes on reading Bullet's value.
  state_->pendingVelocity = v;
  if (btRigidBody* b = body(); b && !isKinematic) {
    b->setLinearVelocity(ToBt(v));
    b->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const {
  return body() ? FromBt(state_->body->getAngularVelocity()) : state_->pendingAngular;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  state_->pendingAngular = w;
  if (btRigidBody* b = body(); b && !isKinematic) {
    b->setAngularVelocity(ToBt(w));
    b->activate(true);
  }
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  btRigidBody* b = body();
  if (!b) return velocity();
  // Bullet takes the offset from the centre of mass in world axes and adds the spin's share: a
  // spin of (0, 2, 0) at offset (3, 0, 0) adds (0, 0, -6).
  return FromBt(b->getVelocityInLocalPoint(ToBt(worldPoint) - b->getCenterOfMassPosition()));
}

Vector3 Rigidbody::centerOfMass() const {
  return state_->center;
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
  // A centre set by hand stays in force until ResetCenterOfMass turns the automatic one back on.
  state_->autoCenter = false;
  state_->center = local;
  if (state_->physics) state_->physics->RefreshBody(*this);
}

void Rigidbody::ResetCenterOfMass() {
  // With no system the stored centre keeps its last value; only the flag changes.
  state_->autoCenter = true;
  if (state_->physics) state_->physics->RefreshBody(*this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
  // The centre is in metres, so rotation applies to it but the transform's scale does not.
  return transform().position() + transform().rotation() * state_->center;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  btRigidBody* b = body();
  if (!b || isKinematic) return;
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      b->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Multiplying by mass cancels Bullet's division: mass 4 and acceleration 3 give force 12,
      // which moves the body at 3 again.
      b->applyCentralForce(f * mass);
      break;
    case ForceMode::Impulse:
      b->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      // setLinearVelocity does not apply the linear factor as the force and impulse calls do, so
      // it is multiplied in here; an axis with factor 0 stays unchanged.
      b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor());
      break;
  }
  // Applying a force does not wake a sleeping Bullet body, and a sleeping one is not moved by the
  // step.
  b->activate(true);
}

void Rigidbody::AddRelativeForce(Vector3 localForce, ForceMode mode) {
  // Only the rotation is used, so a scaled transform does not change the strength.
  AddForce(transform().rotation() * localForce, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode) {
  btRigidBody* b = body();
  if (!b || isKinematic) return;
  btVector3 f = ToBt(force);
  // Lever arm from the centre of mass in world axes; a force through the centre gives no spin.
  btVector3 r = ToBt(worldPosition) - b->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      b->applyForce(f, r);
      break;
    case ForceMode::Acceleration:
      b->applyForce(f * mass, r);
      break;
    case ForceMode::Impulse:
      b->applyImpulse(f, r);
      break;
    case ForceMode::VelocityChange:
      // As an impulse, mass 2 and a change of 3 make 6, so the centre gains 3; the spin gained
      // still depends on the inertia.
      b->applyImpulse(f * mass, r);
      break;
  }
  b->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  btRigidBody* b = body();
  if (!b || isKinematic) return;
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      b->applyTorque(t);
      break;
    case ForceMode::Impulse:
      b->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
      break;
    case ForceMode::Acceleration: {
      // Torque is inertia times angular acceleration, and Bullet keeps only the inverse inertia,
      // so it is inverted back. With a determinant of 0, as when an axis has no inverse inertia,
      // that is impossible and no torque is applied.
      btMatrix3x3 inverse = b->getInvInertiaTensorWorld();
      if (inverse.determinant() != 0) b->applyTorque(inverse.inverse() * t);
      break;
    }
  }
  b->activate(true);
}

void Rigidbody::MovePosition(Vector3 position) {
  if (!state_->physics) {
    transform().SetPosition(position);
    return;
  }
  // The transform keeps its old position until ApplyPendingMoves runs, and a later call before
  // then replaces this one.
  state_->hasMove = true;
  state_->movePosition = position;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
  if (!state_->physics) {
    transform().SetRotation(rotation);
    return;
  }
  state_->hasTurn = true;
  state_->moveRotation = rotation;
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* b = body();
  // A body without a Bullet object reports false, not asleep.
  return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  btRigidBody* b = body();
  if (!b || isKinematic) return;
  // Velocities are cleared first so that a later wake-up starts from rest instead of resuming the
  // old motion.
  b->setLinearVelocity(btVector3(0, 0, 0));
  b->setAngularVelocity(btVector3(0, 0, 0));
  b->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (btRigidBody* b = body()) b->activate(true);
}

}  // namespace hh
