/*
 * Ties a collider's lifetime and settings to the physics system. Enabling registers it with the
 * world's Physics, if there is one, which fills the shared ColliderState; disabling takes it out
 * again. A changed setting is only noted there, and not at all while unregistered, since
 * registering builds from the current values.
 */
#include "platform/physics/collider.h"

#include "platform/core/world.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_state.h"
#include "platform/physics/rigidbody.h"

namespace hh {

HH_BIND(Collider) {
  b.field("isTrigger", &Collider::isTrigger);
  b.field("center", &Collider::center);
  b.field("friction", &Collider::friction);
  b.field("bounciness", &Collider::bounciness);
  b.readonly("attachedRigidbody", [](const Collider& c) { return Ref<Rigidbody>(c.attachedRigidbody()); });
}

Collider::Collider() : state_(std::make_unique<ColliderState>()) {}

// The copy starts unregistered with a fresh state, and its settings are bound to the copy so that
// writes notify the right collider.
Collider::Collider(const Collider& o)
    : Behaviour(o),
      isTrigger(this, o.isTrigger),
      center(this, o.center),
      friction(this, o.friction),
      bounciness(this, o.bounciness),
      state_(std::make_unique<ColliderState>()) {}

// Forget, unlike Unregister, does not touch the transform, which may already be going away.
Collider::~Collider() {
  if (state_->physics) state_->physics->Forget(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  return state_->owner;
}

std::unique_ptr<ShapeHolder> Collider::BuildShape(Vector3) const {
  return nullptr;
}

Bounds Collider::bounds() const {
  const Transform& t = transform();
  Vector3 p = t.position();
  if (!state_->shape || !state_->shape->shape) return {p, p};
  Quaternion q = t.rotation();
  Vector3 s = t.lossyScale();
  // The centre is scaled and rotated with the object; the shape's own offset then applies in that
  // frame.
  btTransform world = ToBt(p + q * Vector3::Scale(s, center), q) * state_->shape->offset;
  btVector3 lo, hi;
  state_->shape->shape->getAabb(world, lo, hi);
  return {FromBt(lo), FromBt(hi)};
}

void Collider::SettingChanged() {
  if (state_->physics) state_->physics->NoteSettingChanged(*this);
}

void Collider::OnEnable() {
  if (Physics* p = PhysicsOf(world())) p->Register(*this);
}

void Collider::OnDisable() {
  if (state_->physics) state_->physics->Unregister(*this);
}

}  // namespace hh
