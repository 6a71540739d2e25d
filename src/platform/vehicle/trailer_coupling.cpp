#include "platform/vehicle/trailer_coupling.h"

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "platform/core/world.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/trailer.h"
#include "platform/vehicle/vehicle_controller.h"

namespace hh {

HH_BIND(TrailerCoupling) {
  b.field("trailer", &TrailerCoupling::trailer);
  b.field("attachDistance", &TrailerCoupling::attachDistance);
  b.field("attachOnStart", &TrailerCoupling::attachOnStart);
  b.field("maxFoldDegrees", &TrailerCoupling::maxFoldDegrees);
  b.field("maxNodDegrees", &TrailerCoupling::maxNodDegrees);
  b.field("maxLeanDegrees", &TrailerCoupling::maxLeanDegrees);
  b.readonly("attached", [](const TrailerCoupling& c) { return c.attached(); });
  b.method("Attach", &TrailerCoupling::Attach);
  b.method("Detach", &TrailerCoupling::Detach);
  b.method("ToggleAttach", &TrailerCoupling::ToggleAttach);
}

namespace {

// Bullet's removeConstraint also unhooks the constraint from both bodies. When the physics layer has
// already freed one of them (its Rigidbody was switched off), that body must not be touched, so the
// constraint comes out of the world's list directly.
struct ConstraintList : btDiscreteDynamicsWorld {
  static btAlignedObjectArray<btTypedConstraint*>& Of(btDiscreteDynamicsWorld& world) {
    return world.*(&ConstraintList::m_constraints);
  }
};

void RemoveConstraint(btDiscreteDynamicsWorld& world, btTypedConstraint& c, bool aAlive, bool bAlive) {
  if (aAlive && bAlive) {
    world.removeConstraint(&c);
    return;
  }
  ConstraintList::Of(world).remove(&c);
  if (aAlive) c.getRigidBodyA().removeConstraintRef(&c);
  if (bAlive) c.getRigidBodyB().removeConstraintRef(&c);
}

bool SameBody(const Ref<Rigidbody>& rb, void* built) {
  const Rigidbody* r = rb.get();
  return r && r->body() == built;
}

}  // namespace

TrailerCoupling::TrailerCoupling() = default;
TrailerCoupling::TrailerCoupling(const TrailerCoupling& o)
    : Behaviour(o), trailer(o.trailer), attachDistance(o.attachDistance), attachOnStart(o.attachOnStart) {}
TrailerCoupling::~TrailerCoupling() {
  Unhook();
}

void TrailerCoupling::OnEnable() {
  AttachIfWaiting();
}

// Hooked again at the first run: fields set after the component was added (the coupling point of a
// trailer made in code) are in place by now.
void TrailerCoupling::Start() {
  if (attachOnStart) {
    Detach();
    Attach();
  }
  once_.started = true;
}

void TrailerCoupling::AttachIfWaiting() {
  if (attachOnStart && !once_.started) Attach();
}

void TrailerCoupling::OnDisable() {
  Detach();
}

bool TrailerCoupling::InReach(const Trailer& t) const {
  return Vector3::Distance(transform().position(), t.couplingWorldPoint()) <= attachDistance;
}

Trailer* TrailerCoupling::FindTrailerInReach() const {
  if (Trailer* t = trailer.get()) return t->isActiveAndEnabled() && InReach(*t) ? t : nullptr;
  std::vector<Trailer*> all;
  world().FindObjectsOfType<Trailer>(all);
  Trailer* best = nullptr;
  float bestDistance = attachDistance;
  for (Trailer* t : all) {
    const float d = Vector3::Distance(transform().position(), t->couplingWorldPoint());
    if (t->isActiveAndEnabled() && !t->coupled() && d <= bestDistance) {
      best = t;
      bestDistance = d;
    }
  }
  return best;
}

void TrailerCoupling::Attach() {
  if (attached()) return;
  Physics* physics = PhysicsOf(world());
  Rigidbody* truckBody = GetComponentInParent<Rigidbody>();
  Trailer* t = FindTrailerInReach();
  Rigidbody* trailerBody = t ? t->rigidbody() : nullptr;
  if (!physics || !truckBody || !truckBody->body() || !trailerBody || !trailerBody->body() ||
      trailerBody == truckBody)
    return;
  Hook(*t, *truckBody, *trailerBody, *physics);
}

void TrailerCoupling::Hook(Trailer& t, Rigidbody& truckBody, Rigidbody& trailerBody, Physics& physics) {
  // Pivots in each body's own frame, which Bullet keeps at its centre of mass.
  const Vector3 onTruck =
      truckBody.transform().InverseTransformPoint(transform().position()) - truckBody.centerOfMass();
  const Vector3 onTrailer =
      trailerBody.transform().InverseTransformPoint(t.couplingWorldPoint()) - trailerBody.centerOfMass();
  // The joint's twist axis (its frame's X) stands upright in the truck; the trailer's frame is the same
  // frame seen from the trailer, so the limits count from the way the two stand now.
  btRigidBody& a = *truckBody.body();
  btRigidBody& b = *trailerBody.body();
  const btQuaternion upright(btVector3(0, 0, 1), SIMD_HALF_PI);
  const btTransform onA(upright, ToBt(onTruck));
  const btQuaternion inB =
      b.getWorldTransform().getRotation().inverse() * a.getWorldTransform().getRotation() * upright;
  const btTransform onB(inB, ToBt(onTrailer));
  joint_.constraint = std::make_unique<btConeTwistConstraint>(a, b, onA, onB);
  // Swing span 1 is about the frame's Z (the truck's length: leaning), span 2 about its Y (nodding).
  joint_.constraint->setLimit(maxLeanDegrees * SIMD_RADS_PER_DEG, maxNodDegrees * SIMD_RADS_PER_DEG,
                              maxFoldDegrees * SIMD_RADS_PER_DEG);
  physics.bullet().addConstraint(joint_.constraint.get(), true);
  joint_.physics = &physics;
  joint_.truck = Ref<Rigidbody>(&truckBody);
  joint_.trailer = Ref<Rigidbody>(&trailerBody);
  joint_.truckBody = truckBody.body();
  joint_.trailerBody = trailerBody.body();
  joint_.truckCenter = truckBody.centerOfMass();
  joint_.trailerCenter = trailerBody.centerOfMass();
  trailer = Ref<Trailer>(&t);
  t.SetCoupled(true);
  truckBody.WakeUp();
  trailerBody.WakeUp();
}

void TrailerCoupling::Unhook() {
  if (!joint_.constraint) return;
  if (joint_.physics)
    RemoveConstraint(joint_.physics->bullet(), *joint_.constraint, SameBody(joint_.truck, joint_.truckBody),
                     SameBody(joint_.trailer, joint_.trailerBody));
  joint_ = Joint{};
}

void TrailerCoupling::Detach() {
  if (!attached()) return;
  Unhook();
  if (Trailer* t = trailer.get()) t->SetCoupled(false);
}

void TrailerCoupling::ToggleAttach() {
  if (attached()) {
    Detach();
  } else {
    Attach();
  }
}

bool TrailerCoupling::JointStillValid() const {
  return SameBody(joint_.truck, joint_.truckBody) && SameBody(joint_.trailer, joint_.trailerBody) &&
         joint_.truck->centerOfMass() == joint_.truckCenter &&
         joint_.trailer->centerOfMass() == joint_.trailerCenter;
}

// A body rebuilt under the joint (new centre of mass, or dropped and made again) gets a fresh joint
// when the trailer is still in reach; a trailer that went away is let go.
void TrailerCoupling::FixedUpdate() {
  if (!attached()) return;
  if (!JointStillValid()) {
    Detach();
    Attach();
    if (!attached()) return;
  }
  const VehicleController* truck = GetComponentInParent<VehicleController>();
  if (Trailer* t = trailer.get()) t->SetBrake(truck ? truck->appliedBrake() : 0);
}

}  // namespace hh
