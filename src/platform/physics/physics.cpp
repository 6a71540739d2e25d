/*
 * Keeps the Bullet world in step with the engine's colliders and rigidbodies. A solid collider
 * with a registered Rigidbody on its object or above joins that body's compound shape; triggers,
 * character controllers and scenery get a Bullet object of their own. Register and Unregister are
 * the ordinary way in and out, while Forget serves components being destroyed and leaves work in
 * orphans_ and dirtyBodies_ for RepairAfterForget. A change of a body's members ends in
 * RebuildBody, which goes on to ReaddBody and ApplySettings.
 */
#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/physics/physics_contacts.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/rigidbody.h"

namespace hh {

using namespace physics_group;

namespace {

// Which groups each group meets. Scenery never meets scenery or kinematic bodies; triggers ignore
// plain Bullet rays; every object answers this system's queries.
int MaskFor(int group) {
  // Bullet pairs two objects only if each one's mask holds the other's group, so the table has to
  // stay symmetric: a group added to one row needs the matching entry in the other.
  switch (group) {
    case kStatic:
      return kPlainRay | kDynamic | kBodyTrigger | kQuery;
    case kDynamic:
      return kPlainRay | kStatic | kKinematic | kDynamic | kBodyTrigger | kStaticTrigger | kQuery;
    case kKinematic:
      return kPlainRay | kDynamic | kBodyTrigger | kStaticTrigger | kQuery;
    case kBodyTrigger:
      return kStatic | kKinematic | kDynamic | kBodyTrigger | kStaticTrigger | kQuery;
    case kStaticTrigger:
      return kKinematic | kDynamic | kBodyTrigger | kQuery;
    // Group 0, given to a body without shapes, meets nothing.
    default:
      return 0;
  }
}

// Bullet damps by (1 - d)^dt; a drag of k slows by 1 / (1 + k dt) per step.
float DampingFor(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  // Solves (1 - d)^dt = 1 / (1 + k dt) for d. Drag 1 at dt 0.02 gives 1 - 1.02^-50, about 0.63,
  // which slows the body by 1 / 1.02 per step.
  return math::Clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

// Removes in constant time by moving the last item into the gap, so order is not kept: taking A
// from A, B, C leaves C, B with C's index now 0. An index that does not match the item is ignored.
// The -1 is written last because, when the item is itself the last one, slotOf refers to the same
// index.
template <class T>
void SwapRemove(std::vector<T*>& list, T* item, int& index, auto&& slotOf) {
  if (index < 0 || index >= int(list.size()) || list[size_t(index)] != item) return;
  list[size_t(index)] = list.back();
  slotOf(*list[size_t(index)]) = index;
  list.pop_back();
  index = -1;
}

// Joints die with either of their bodies, so no constraint is left pointing at a freed body.
void DropConstraints(btDiscreteDynamicsWorld& world, btRigidBody* body) {
  if (!body) return;
  // Walks backwards because removing a constraint shrinks the list and may move the last one into
  // the gap; that one has been checked already.
  for (int i = world.getNumConstraints() - 1; i >= 0; --i) {
    btTypedConstraint* c = world.getConstraint(i);
    if (&c->getRigidBodyA() == body || &c->getRigidBodyB() == body) world.removeConstraint(c);
  }
}

}  // namespace

Physics::Physics() : core_(std::make_unique<PhysicsCore>()), contacts_(std::make_unique<PhysicsContacts>()) {
  core_->world.setGravity(btVector3(0, -9.81f, 0));
  // Only active objects get their bounds recomputed each step: static scenery (thousands of tree
  // trunks) is refreshed when it is moved (PlaceCollider), bodies wake when they move.
  core_->world.setForceUpdateAllAabbs(false);
  InstallPairRules(*core_);
}

Physics::~Physics() {
  // Components normally leave first; anything still here is cut loose so its destructor finds no system.
  for (Collider* c : colliders_) {
    if (c->state().object) core_->world.removeRigidBody(c->state().object.get());
    c->state().physics = nullptr;
  }
  for (Rigidbody* rb : bodies_) {
    DropConstraints(core_->world, rb->state().body.get());
    if (rb->state().body) core_->world.removeRigidBody(rb->state().body.get());
    rb->state().physics = nullptr;
  }
}

Physics* PhysicsOf(World& world) {
  return world.GetSystem<Physics>();
}

btDiscreteDynamicsWorld& Physics::bullet() const {
  return core_->world;
}
Vector3 Physics::gravity() const {
  return FromBt(core_->world.getGravity());
}

void Physics::SetGravity(Vector3 g) {
  core_->world.setGravity(ToBt(g));
  // Each body holds its own gravity, so it is set again on every one, including those asleep or
  // with gravity turned off.
  for (Rigidbody* rb : bodies_) ApplySettings(*rb);
}

// ---------------------------------------------------------------- colliders

Rigidbody* Physics::FindOwner(const Collider& c) const {
  // The nearest body wins, starting at the collider's own object. Bodies not registered here are
  // passed over, so a disabled body lets its colliders go to one further up.
  if (c.standalone()) return nullptr;
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->state().physics == this)
      return rb;
  return nullptr;
}

// Notes the values the shape was built from along with the shape. AttachCollider goes by
// builtTrigger, so this has to run before it.
void Physics::BuildShapeOf(Collider& c) {
  ColliderState& cs = c.state();
  cs.builtScale = c.transform().lossyScale();
  cs.shape = c.BuildShape(cs.builtScale);
  cs.builtKey = c.shapeKey();
  cs.builtCenter = c.center;
  cs.builtTrigger = c.isTrigger;
  cs.builtFriction = c.friction;
  cs.builtBounciness = c.bounciness;
}

void Physics::Register(Collider& c) {
  ColliderState& cs = c.state();
  if (cs.physics) return;
  cs.physics = this;
  cs.index = int(colliders_.size());
  colliders_.push_back(&c);
  // Paired with RemoveWatch in Unregister; watching records that the pair is still open.
  c.transform().AddWatch();
  cs.watching = true;
  cs.unannounced = !c.announcesChanges();
  if (cs.unannounced) unannounced_.push_back(&c);
  // The shape comes first: AttachCollider makes neither a member nor a Bullet object of a collider
  // without one.
  BuildShapeOf(c);
  AttachCollider(c, FindOwner(c));
  Record(cs.pose, c.transform());
}

void Physics::Unregister(Collider& c) {
  ColliderState& cs = c.state();
  if (cs.physics != this) return;
  // Taken before DetachCollider clears the owner, as the report at the end still needs it.
  Ref<Rigidbody> owner(cs.owner);
  std::vector<DroppedPair> open;
  contacts_->Drop(c, open);
  DetachCollider(c);
  Unqueue(c);
  if (cs.watching) c.transform().RemoveWatch();
  cs.watching = false;
  SwapRemove(colliders_, &c, cs.index, [](Collider& x) -> int& { return x.state().index; });
  // Left in this list, the collider would be attached again by RepairAfterForget.
  std::erase(orphans_, &c);
  cs.shape.reset();
  cs.physics = nullptr;
  // Reported only when the collider is completely out of the system, and not at all while a scene
  // unloads.
  if (!unloading_) contacts_->ReportDropped(c, owner.get(), open);
}

void Physics::Forget(Collider& c) {
  ColliderState& cs = c.state();
  if (cs.physics != this) return;
  contacts_->Forget(c);
  if (cs.object) core_->world.removeRigidBody(cs.object.get());
  cs.object.reset();
  if (Rigidbody* owner = cs.owner) {
    auto& members = owner->state().members;
    // The compound holds a bare pointer to the shape, so the child goes before the shape is freed.
    // A full rebuild would read transforms, so the body is queued, once, and the other members'
    // child indices and the centre are put right in RepairAfterForget.
    if (std::erase(members, &c) > 0 && cs.shape) {
      owner->state().compound->removeChildShape(cs.shape->shape.get());
      if (std::find(dirtyBodies_.begin(), dirtyBodies_.end(), owner) == dirtyBodies_.end())
        dirtyBodies_.push_back(owner);
    }
  }
  cs.owner = nullptr;
  Unqueue(c);
  cs.watching = false;  // the hierarchy may be half gone: its counts go with it
  SwapRemove(colliders_, &c, cs.index, [](Collider& x) -> int& { return x.state().index; });
  std::erase(orphans_, &c);
  cs.shape.reset();
  cs.physics = nullptr;
}

// Makes the collider a member of its owner's compound or gives it a Bullet object of its own. With
// rebuild false the caller must rebuild the owner itself, which lets several colliders join for
// one rebuild. A trigger keeps its owner but not as a member, since a compound has a single
// contact response for all its children.
void Physics::AttachCollider(Collider& c, Rigidbody* owner, bool rebuild) {
  ColliderState& cs = c.state();
  cs.owner = owner;
  cs.childIndex = -1;
  if (!cs.shape) return;
  if (owner && !cs.builtTrigger) {
    if (c.concave() && !owner->isKinematic && !cs.warnedConcave) {
      cs.warnedConcave = true;
      c.world().log.Warning("Collider on '" + c.gameObject().name() +
                            "' is a triangle mesh on a moving body; it collides with convex shapes only");
    }
    owner->state().members.push_back(&c);
    if (rebuild) RebuildBody(*owner);
    return;
  }
  // Mass 0 makes Bullet treat the object as one that forces do not move.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, cs.shape->shape.get());
  info.m_friction = c.friction;
  info.m_restitution = c.bounciness;
  cs.object = std::make_unique<btRigidBody>(info);
  btRigidBody& o = *cs.object;
  int flags = c.standalone() ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (cs.builtTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  // Set before the object is added, because Bullet puts static objects to sleep on adding but
  // leaves this state alone. Bullet does not test a pair with both sides inactive, so a sleeping
  // body inside a trigger would otherwise go unseen.
  if (cs.builtTrigger || c.standalone()) o.setActivationState(DISABLE_DEACTIVATION);
  o.setUserPointer(&c);
  o.setUserIndex(int(ObjectKind::Collider));
  btTransform pose = ColliderWorldPose(c, *cs.shape);
  o.setWorldTransform(pose);
  o.setInterpolationWorldTransform(pose);
  cs.placedStep = steps_;
  // A trigger carried by a body or a controller also meets scenery; one standing on its own meets
  // only things that can move.
  int group = cs.builtTrigger ? (owner || c.standalone() ? kBodyTrigger : kStaticTrigger)
                              : (c.standalone() ? kKinematic : kStatic);
  core_->world.addRigidBody(&o, group, MaskFor(group));
}

// With rebuild false the owner's compound still points at the shape, so the caller has to rebuild
// or discard it before the shape is freed. Triggers are not members, so detaching one rebuilds
// nothing.
void Physics::DetachCollider(Collider& c, bool rebuild) {
  ColliderState& cs = c.state();
  if (cs.object) core_->world.removeRigidBody(cs.object.get());
  cs.object.reset();
  if (Rigidbody* owner = cs.owner) {
    if (std::erase(owner->state().members, &c) > 0 && rebuild && owner->state().physics == this)
      RebuildBody(*owner);
  }
  cs.owner = nullptr;
  cs.childIndex = -1;
}

void Physics::PlaceCollider(Collider& c) {
  ColliderState& cs = c.state();
  if (!cs.shape) return;
  btTransform pose = ColliderWorldPose(c, *cs.shape);
  if (cs.object) {
    cs.placedStep = steps_;
    cs.object->setWorldTransform(pose);
    // Scenery teleports; the controller keeps its previous pose so Bullet sees its velocity.
    if (!c.standalone()) cs.object->setInterpolationWorldTransform(pose);
    // The world refreshes bounds only for active objects, so moved scenery would keep its old box
    // without this.
    core_->world.updateSingleAabb(cs.object.get());
    return;
  }
  if (!cs.owner || cs.childIndex < 0) return;
  RigidbodyState& rs = cs.owner->state();
  const Transform& rt = cs.owner->transform();
  // Undoes the body's pose, leaving the member's place in the body's own frame.
  btTransform rel = ToBt(rt.position(), rt.rotation()).inverse() * pose;
  if (rel.getOrigin().distance2(cs.childPose.getOrigin()) < 1e-12f &&
      std::fabs(rel.getRotation().dot(cs.childPose.getRotation())) > 1.0f - 1e-9f)
    return;
  cs.childPose = rel;
  rs.changedStep = steps_;
  // Children sit relative to the centre of mass, as in RebuildBody. The centre itself is not
  // worked out again here.
  btTransform shift(btQuaternion::getIdentity(), -ToBt(rs.center));
  rs.compound->updateChildTransform(cs.childIndex, shift * rel, true);
}

// ---------------------------------------------------------------- bodies

void Physics::Register(Rigidbody& rb) {
  RigidbodyState& st = rb.state();
  if (st.physics) return;
  st.physics = this;
  st.index = int(bodies_.size());
  bodies_.push_back(&rb);
  st.compound = std::make_unique<btCompoundShape>(true, 4);
  // Bullet needs a shape on every body, so this small sphere fills in while the body has no
  // members.
  st.placeholder = std::make_unique<btSphereShape>(0.05f);
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, st.placeholder.get());
  st.body = std::make_unique<btRigidBody>(info);
  st.body->setUserPointer(&rb);
  st.body->setUserIndex(int(ObjectKind::Body));
  st.body->setSleepingThresholds(0.1f, 0.1f);
  // Velocities saved by Unregister come back here, so switching a body off and on keeps its
  // motion.
  st.body->setLinearVelocity(ToBt(st.pendingVelocity));
  st.body->setAngularVelocity(ToBt(st.pendingAngular));
  st.carryLinear = st.carryAngular = btVector3(0, 0, 0);
  // Claims the colliders below and, through RebuildBody, puts the body into the world for the
  // first time.
  ReownSubtree(rb);
  Record(st.pose, rb.transform());
}

void Physics::ReownSubtree(Rigidbody& rb) {
  scratchColliders_.clear();
  rb.gameObject().GetComponentsInChildren<Collider>(scratchColliders_);
  for (Collider* c : scratchColliders_) {
    if (c->state().physics != this) continue;
    Rigidbody* owner = FindOwner(*c);
    // Colliders under a nested body already have the nearer owner and are left alone.
    if (owner == c->state().owner) continue;
    DetachCollider(*c);
    AttachCollider(*c, owner, false);
  }
  // One rebuild for all the colliders gathered above, and needed even with none, as it also adds
  // the body to the world.
  RebuildBody(rb);
}

void Physics::Unregister(Rigidbody& rb) {
  RigidbodyState& st = rb.state();
  if (st.physics != this) return;
  st.physics = nullptr;  // no longer a candidate owner
  st.pendingVelocity = FromBt(st.body->getLinearVelocity());
  st.pendingAngular = FromBt(st.body->getAngularVelocity());
  scratchColliders_.clear();
  for (Collider* c : colliders_)
    if (c->state().owner == &rb) scratchColliders_.push_back(c);
  // Each collider moves to the next body up or becomes scenery. The leaving body is not rebuilt,
  // as its compound is discarded below.
  for (Collider* c : scratchColliders_) {
    DetachCollider(*c, false);
    AttachCollider(*c, FindOwner(*c));
  }
  // Joints and body leave the world before the body and its compound are freed, because the world
  // refers to them by pointer.
  DropConstraints(core_->world, st.body.get());
  core_->world.removeRigidBody(st.body.get());
  st.body.reset();
  st.compound.reset();
  st.members.clear();
  std::erase(dirtyBodies_, &rb);
  SwapRemove(bodies_, &rb, st.index, [](Rigidbody& x) -> int& { return x.state().index; });
}

void Physics::Forget(Rigidbody& rb) {
  RigidbodyState& st = rb.state();
  if (st.physics != this) return;
  st.physics = nullptr;
  // The hierarchy cannot be relied on during destruction, so the colliders are only cut loose
  // here. They get a new owner in RepairAfterForget; until then they have no Bullet object.
  for (Collider* c : colliders_) {
    if (c->state().owner != &rb) continue;
    if (c->state().object) core_->world.removeRigidBody(c->state().object.get());
    c->state().object.reset();
    c->state().owner = nullptr;
    c->state().childIndex = -1;
    orphans_.push_back(c);
  }
  DropConstraints(core_->world, st.body.get());
  if (st.body && st.body->isInWorld()) core_->world.removeRigidBody(st.body.get());
  st.body.reset();
  st.compound.reset();
  st.members.clear();
  std::erase(dirtyBodies_, &rb);
  SwapRemove(bodies_, &rb, st.index, [](Rigidbody& x) -> int& { return x.state().index; });
}

// Finishes what Forget put off, once transforms can be read again. Both lists hold bare pointers;
// they stay valid because Unregister and Forget take a leaving component out of them.
void Physics::RepairAfterForget() {
  for (Collider* c : orphans_) AttachCollider(*c, FindOwner(*c));
  orphans_.clear();
  for (Rigidbody* rb : dirtyBodies_) RebuildBody(*rb);
  dirtyBodies_.clear();
}

// Fills the compound anew from the members and sets the centre of mass. The body must be
// registered, and each member must have a shape, which AttachCollider sees to.
void Physics::RebuildBody(Rigidbody& rb) {
  RigidbodyState& st = rb.state();
  btCompoundShape& compound = *st.compound;
  while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
  const Transform& t = rb.transform();
  btTransform toLocal = ToBt(t.position(), t.rotation()).inverse();
  btVector3 weighted(0, 0, 0);
  float volume = 0;
  for (Collider* c : st.members) {
    ColliderState& cs = c->state();
    cs.childPose = toLocal * ColliderWorldPose(*c, *cs.shape);
    // The lower limit gives flat shapes some weight and keeps the sum above zero.
    float v = std::max(cs.shape->volume, 1e-6f);
    weighted += cs.childPose.getOrigin() * v;
    volume += v;
  }
  // Average of the members' positions weighted by volume: volume 1 at x 0 and volume 3 at x 4 put
  // the centre at x 3. A centre set by hand is kept.
  if (st.autoCenter) st.center = volume > 0 ? FromBt(weighted / volume) : Vector3::zero();
  // Bullet takes a body's origin as its centre of mass, so children are moved the other way: with
  // the centre at x 3, a child at x 4 lands at x 1.
  btTransform shift(btQuaternion::getIdentity(), -ToBt(st.center));
  for (size_t i = 0; i < st.members.size(); ++i) {
    ColliderState& cs = st.members[i]->state();
    // Matches the child's place in the compound, which was emptied above; PlaceCollider updates
    // the child by this number.
    cs.childIndex = int(i);
    compound.addChildShape(shift * cs.childPose, cs.shape->shape.get());
  }
  ReaddBody(rb);
}

void Physics::ReaddBody(Rigidbody& rb) {
  RigidbodyState& st = rb.state();
  btRigidBody& body = *st.body;
  // Group and mask are fixed when a body is added, so it has to leave and come back for a new
  // shape or kind.
  if (body.isInWorld()) core_->world.removeRigidBody(&body);
  bool empty = st.compound->getNumChildShapes() == 0;
  body.setCollisionShape(empty ? static_cast<btCollisionShape*>(st.placeholder.get()) : st.compound.get());
  const Transform& t = rb.transform();
  btTransform pose =
      ToBt(t.position(), t.rotation()) * btTransform(btQuaternion::getIdentity(), ToBt(st.center));
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  st.changedStep = steps_;
  // A body without members still moves and falls but collides with nothing.
  st.group = empty ? 0 : (rb.isKinematic ? kKinematic : kDynamic);
  st.mask = MaskFor(st.group);
  // Settings first: the world files a body as static or moving when it is added, by its flags and mass
  // then; a kinematic body turned dynamic again would otherwise be left out of the simulation.
  ApplySettings(rb);
  core_->world.addRigidBody(&body, st.group, st.mask);
}

// Compares with the values ApplySettings noted last; a new setting belongs in both places.
bool Physics::SettingsChanged(const Rigidbody& rb) const {
  const RigidbodyState& st = rb.state();
  return st.builtMass != rb.mass || st.builtKinematic != rb.isKinematic || st.builtGravity != rb.useGravity ||
         st.builtConstraints != int(rb.constraints) || st.builtDrag != rb.drag ||
         st.builtAngularDrag != rb.angularDrag;
}

void Physics::ApplySettings(Rigidbody& rb) {
  RigidbodyState& st = rb.state();
  btRigidBody& body = *st.body;
  bool kinematic = rb.isKinematic;
  int flags = body.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  if (kinematic) {
    // Forced, because the plain setter will not leave DISABLE_DEACTIVATION, which matters on the
    // way back to dynamic below.
    body.forceActivationState(DISABLE_DEACTIVATION);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  } else if (body.getActivationState() == DISABLE_DEACTIVATION) {
    body.forceActivationState(ACTIVE_TAG);
  }
  // Mass 0 means immovable to Bullet, so a dynamic body gets at least a tiny mass even if its
  // setting is 0.
  float mass = kinematic ? 0.0f : std::max(rb.mass, 1e-4f);
  btVector3 inertia(0, 0, 0);
  // Worked out from the current collision shape, which is why ReaddBody sets the shape before
  // coming here.
  if (!kinematic) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
  body.setMassProps(mass, inertia);
  body.updateInertiaTensor();
  body.setDamping(DampingFor(rb.drag, fixedDelta_), DampingFor(rb.angularDrag, fixedDelta_));
  int c = int(rb.constraints);
  auto freeAxis = [c](RigidbodyConstraints f) { return (c & int(f)) ? 0.0f : 1.0f; };
  using RC = RigidbodyConstraints;
  body.setLinearFactor(
      btVector3(freeAxis(RC::FreezePositionX), freeAxis(RC::FreezePositionY), freeAxis(RC::FreezePositionZ)));
  body.setAngularFactor(
      btVector3(freeAxis(RC::FreezeRotationX), freeAxis(RC::FreezeRotationY), freeAxis(RC::FreezeRotationZ)));
  // The flag is needed besides the zero gravity below: adding a body or changing the world's
  // gravity would otherwise overwrite it.
  body.setFlags(rb.useGravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                              : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(rb.useGravity ? core_->world.getGravity() : btVector3(0, 0, 0));
  float friction = 0, bounce = 0;
  // Bullet keeps one friction and one bounce per body, so the members are averaged: 0.2 and 0.6
  // give 0.4. With no members, friction falls back to a collider's default and n stays 1 to avoid
  // dividing by zero.
  for (Collider* m : st.members) {
    friction += m->friction;
    bounce += m->bounciness;
  }
  float n = float(std::max<size_t>(1, st.members.size()));
  body.setFriction(st.members.empty() ? 0.6f : friction / n);
  body.setRestitution(bounce / n);
  st.builtMass = rb.mass;
  st.builtKinematic = kinematic;
  st.builtGravity = rb.useGravity;
  st.builtConstraints = c;
  st.builtDrag = rb.drag;
  st.builtAngularDrag = rb.angularDrag;
}

void Physics::RefreshBody(Rigidbody& rb) {
  // An unregistered body has no compound to rebuild.
  if (rb.state().physics == this) RebuildBody(rb);
}

// ---------------------------------------------------------------- scenes

void Physics::OnSceneUnloading(World&) {
  // While this is set, Unregister drops contacts without reporting them, so the teardown of a
  // scene raises no end-of-contact reports.
  unloading_ = true;
  contacts_->Clear();
}

void Physics::OnSceneLoaded(World&) {
  unloading_ = false;
}

}  // namespace hh
