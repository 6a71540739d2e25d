// One physics step: transforms into Bullet, the step, dynamic bodies back into transforms, reports.
#include <algorithm>

#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_contacts.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/rigidbody.h"

namespace hh {

namespace {

btTransform CenterShift(const RigidbodyState& st) {
  return btTransform(btQuaternion::getIdentity(), ToBt(st.center));
}

// The rotation that takes `from` to `to`, as an angular velocity over dt.
btVector3 AngularVelocityBetween(const btQuaternion& from, const btQuaternion& to, float dt) {
  btQuaternion d = to * from.inverse();
  if (d.w() < 0) d = -d;
  float angle = d.getAngle();
  if (angle < 1e-7f) return {0, 0, 0};
  return d.getAxis() * (angle / dt);
}

int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

}  // namespace

void Physics::OnFixedStep(World& world) {
  const float dt = world.time.fixedDeltaTime;
  fixedDelta_ = dt;
  RepairAfterForget();
  ApplyPendingMoves();
  SyncColliders(world);
  SyncBodies(dt);
  core_->world.stepSimulation(dt, 0, dt);
  ++steps_;
  WriteBackBodies(dt);
  RecordPoses();
  contacts_->Update(*this, core_->dispatcher, unloading_);
}

void Physics::ApplyPendingMoves() {
  for (Rigidbody* rb : bodies_) {
    RigidbodyState& st = rb->state();
    if (st.hasMove) rb->transform().SetPosition(st.movePosition);
    if (st.hasTurn) rb->transform().SetRotation(st.moveRotation);
    st.hasMove = st.hasTurn = false;
  }
}

void Physics::Queue(Collider& c) {
  ColliderState& cs = c.state();
  if (cs.queued) return;
  cs.queued = true;
  queued_.push_back(&c);
}

void Physics::Unqueue(Collider& c) {
  ColliderState& cs = c.state();
  if (cs.queued) std::erase(queued_, &c);
  cs.queued = false;
  if (cs.unannounced) std::erase(unannounced_, &c);
  cs.unannounced = false;
}

void Physics::NoteSettingChanged(Collider& c) {
  if (c.state().physics == this) Queue(c);
}

// Every collider of this system at or below a moved transform; only branches holding a watched
// transform are walked.
void Physics::QueueSubtree(Transform& top) {
  walk_.clear();
  walk_.push_back(&top);
  while (!walk_.empty()) {
    Transform* t = walk_.back();
    walk_.pop_back();
    for (const auto& component : t->gameObject().components())
      if (auto* c = detail::ComponentAs<Collider>(component.get()); c && c->state().physics == this)
        Queue(*c);
    for (Transform* child : t->children())
      if (child->watchedInSubtree() > 0) walk_.push_back(child);
  }
}

// A collider whose transform chain and settings did not change since the last step needs nothing,
// so only the queued ones are looked at, with the same checks a scan of all of them would make.
void Physics::SyncColliders(World& world) {
  world.TakeMovedTransforms(moved_);
  for (Transform* t : moved_) QueueSubtree(*t);
  for (Collider* c : unannounced_) Queue(*c);
  for (size_t i = 0; i < queued_.size(); ++i) {
    Collider& c = *queued_[i];
    c.state().queued = false;
    SyncCollider(c);
  }
  queued_.clear();
}

void Physics::SyncCollider(Collider& c) {
  ColliderState& cs = c.state();
  const Transform& t = c.transform();
  // A re-parenting anywhere above stamps the chain, so the chain only needs reading after a stamp.
  const bool moved = t.version() != cs.pose.version;
  const uintptr_t chain = moved ? ChainId(t) : cs.pose.chain;
  bool reshape = !(c.shapeKey() == cs.builtKey) || c.isTrigger != cs.builtTrigger ||
                 !(c.center.get() == cs.builtCenter) || c.friction != cs.builtFriction ||
                 c.bounciness != cs.builtBounciness;
  if (moved && !reshape) reshape = !(t.lossyScale() == cs.builtScale);
  if (reshape) {
    DetachCollider(c);
    BuildShapeOf(c);
    AttachCollider(c, FindOwner(c));
  } else if (moved && chain != cs.pose.chain && FindOwner(c) != cs.owner) {
    DetachCollider(c);
    AttachCollider(c, FindOwner(c));
  } else if (moved) {
    PlaceCollider(c);
  } else {
    return;
  }
  Record(cs.pose, t);
}

void Physics::SyncBodies(float dt) {
  for (Rigidbody* rb : bodies_) {
    RigidbodyState& st = rb->state();
    if (SettingsChanged(*rb)) {
      if (st.builtKinematic != rb->isKinematic) {
        ReaddBody(*rb);
      } else {
        ApplySettings(*rb);
      }
    }
    btRigidBody& body = *st.body;
    const Transform& t = rb->transform();
    const uint64_t version = t.version();
    const uintptr_t chain = ChainId(t);
    btVector3 carryLinear(0, 0, 0), carryAngular(0, 0, 0);
    const bool reparented = chain != st.pose.chain;
    if (version != st.pose.version || reparented) {
      Vector3 p = t.position();
      Quaternion q = t.rotation();
      if (!SamePose(p, q, st.pose)) {
        btTransform pose = ToBt(p, q) * CenterShift(st);
        body.setWorldTransform(pose);
        st.changedStep = steps_;
        if (!rb->isKinematic) {
          // Only the parent chain moved: the body rides along with that motion.
          bool carried = !reparented && t.localPosition() == st.pose.localPosition &&
                         t.localRotation() == st.pose.localRotation && dt > 0;
          if (carried) {
            btVector3 before = ToBt(st.pose.position + st.pose.rotation * st.center);
            carryLinear = (pose.getOrigin() - before) / dt;
            carryAngular = AngularVelocityBetween(ToBt(st.pose.rotation), ToBt(q), dt);
          }
          body.setInterpolationWorldTransform(pose);
        }
        body.activate(true);
      }
      Record(st.pose, t);
    }
    if (!rb->isKinematic) {
      // The previous step's carry is taken out again; a body that changed parents keeps it as its own.
      if (!reparented) {
        if (!st.carryLinear.isZero() || !carryLinear.isZero())
          body.setLinearVelocity(body.getLinearVelocity() - st.carryLinear + carryLinear);
        if (!st.carryAngular.isZero() || !carryAngular.isZero())
          body.setAngularVelocity(body.getAngularVelocity() - st.carryAngular + carryAngular);
      }
      st.carryLinear = carryLinear;
      st.carryAngular = carryAngular;
    }
    st.stepLinear = body.getLinearVelocity();
    st.stepAngular = body.getAngularVelocity();
  }
}

void Physics::WriteBackBodies(float dt) {
  // Parents before children, so a child's local pose is taken against its parent's new pose.
  writeOrder_.clear();
  for (Rigidbody* rb : bodies_)
    if (!rb->isKinematic) writeOrder_.push_back(rb);
  for (Rigidbody* rb : writeOrder_) rb->state().depth = Depth(rb->transform());
  // Ties keep list order; std::sort instead of stable_sort, which would allocate a buffer each step.
  std::sort(writeOrder_.begin(), writeOrder_.end(), [](Rigidbody* a, Rigidbody* b) {
    return a->state().depth != b->state().depth ? a->state().depth < b->state().depth
                                                : a->state().index < b->state().index;
  });
  for (Rigidbody* rb : writeOrder_) {
    RigidbodyState& st = rb->state();
    btRigidBody& body = *st.body;
    const bool carried = !st.carryLinear.isZero() || !st.carryAngular.isZero();
    if (!body.isActive() && !carried) continue;
    btTransform pose = body.getWorldTransform();
    if (carried) {
      // The carry was only there so contacts see the right relative motion; the teleport already moved it.
      pose.setOrigin(pose.getOrigin() - st.carryLinear * dt);
      float spin = st.carryAngular.length() * dt;
      if (spin > 1e-7f)
        pose.setRotation(btQuaternion(-st.carryAngular.normalized(), spin) * pose.getRotation());
      body.setWorldTransform(pose);
      body.setInterpolationWorldTransform(pose);
    }
    btTransform object = pose * CenterShift(st).inverse();
    rb->transform().SetPositionAndRotation(FromBt(object.getOrigin()), FromBt(object.getRotation()));
  }
}

void Physics::RecordPoses() {
  for (Rigidbody* rb : bodies_) {
    Record(rb->state().pose, rb->transform());
    for (Collider* c : rb->state().members) {
      ColliderState& cs = c->state();
      if (cs.pose.chain == ChainId(c->transform())) cs.pose.version = c->transform().version();
    }
  }
}

}  // namespace hh
