// Which pairs of Bullet objects are looked at each step. A pair whose two sides did not change since it
// was last looked at keeps its contacts as they were: a trigger resting on the terrain, a sleeping log
// in a loading zone. Bullet only skips pairs whose sides are both asleep, and triggers never sleep.
#include "platform/physics/physics.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/rigidbody.h"

namespace hh {

namespace {

Rigidbody* BodyOf(const btCollisionObject& o) {
  if (o.getUserIndex() == int(ObjectKind::Body)) return static_cast<Rigidbody*>(o.getUserPointer());
  if (o.getUserIndex() == int(ObjectKind::Collider))
    return static_cast<const Collider*>(o.getUserPointer())->state().owner;
  return nullptr;
}

// Nothing about the object changed in the step being taken: not placed, not moved, not reshaped.
bool Unchanged(const btCollisionObject& o) {
  if (o.getUserIndex() == int(ObjectKind::Collider)) {
    const Collider& c = *static_cast<const Collider*>(o.getUserPointer());
    const ColliderState& cs = c.state();
    // The character controller moves by its own sweeps.
    return !c.standalone() && cs.physics && cs.placedStep != cs.physics->stepCount();
  }
  if (o.getUserIndex() != int(ObjectKind::Body)) return false;
  const RigidbodyState& st = static_cast<const Rigidbody*>(o.getUserPointer())->state();
  if (!st.physics || st.changedStep == st.physics->stepCount()) return false;
  return o.isKinematicObject() || o.getActivationState() == ISLAND_SLEEPING;
}

void LookAtPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const auto& a = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto& b = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // The algorithm exists once the pair has been looked at.
  if (pair.m_algorithm && Unchanged(a) && Unchanged(b)) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

bool SameBodyFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
      !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
    return false;
  const Rigidbody* ra = BodyOf(*static_cast<const btCollisionObject*>(a->m_clientObject));
  return !ra || ra != BodyOf(*static_cast<const btCollisionObject*>(b->m_clientObject));
}

void InstallPairRules(PhysicsCore& core) {
  core.broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&core.sameBody);
  core.dispatcher.setNearCallback(&LookAtPair);
}

}  // namespace hh
