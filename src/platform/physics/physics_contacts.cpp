/*
 * Turns Bullet's contact manifolds after a step into Enter, Stay and Exit calls on behaviours.
 * Update gathers the touching collider pairs into a sorted list, walks it against the pairs left
 * open by the step before, and delivers each resulting report to both sides. The open list is the
 * state carried between steps, so a collider that leaves must be taken out of it through Drop or
 * Forget. Callbacks may destroy colliders or cause further reports, which is why reports hold Refs
 * and receiver lists are kept per nesting depth.
 */
#include "platform/physics/physics_contacts.h"

#include <algorithm>
#include <functional>

#include "platform/core/game_object.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/rigidbody.h"

namespace hh {

namespace {

// Solid shapes closer than this count as touching, so resting contacts do not flicker.
constexpr float kTouchSlop = 0.01f;

// std::less gives a total order over pointers to unrelated objects, which the built-in < does not
// promise.
bool Less(const Collider* x, const Collider* y) {
  return std::less<const Collider*>()(x, y);
}

// Orders by a, then by b. It is a template so that Diff can compare a Touch with an OpenPair; both
// lists must be sorted by this same rule.
template <class A, class B>
bool KeyLess(const A& x, const B& y) {
  return Less(x.a, y.a) || (x.a == y.a && Less(x.b, y.b));
}

bool HasBody(const Collider& c) {
  return c.state().owner || c.standalone();
}

// Colliders of one body never report against each other. Two solids otherwise pass, while a
// trigger pair needs a side with an owner or a standalone one, so two ownerless triggers that
// overlap give nothing.
bool Reportable(const Collider& a, const Collider& b, bool trigger) {
  if (a.state().owner && a.state().owner == b.state().owner) return false;
  return !trigger || HasBody(a) || HasBody(b);
}

// Velocity of the collider's body at a world point, as it was going into the step.
btVector3 PointVelocity(const Collider& c, const btVector3& p) {
  Rigidbody* rb = c.state().owner;
  if (!rb || !rb->body()) return {0, 0, 0};
  const RigidbodyState& st = rb->state();
  const btVector3 r = p - st.body->getCenterOfMassPosition();
  if (rb->isKinematic) return st.body->getVelocityInLocalPoint(r);
  // Velocity at an offset is linear + angular x r: linear (1,0,0), angular (0,0,2) and r (0,1,0)
  // give (-1,0,0). The stored step values are used because the solver may already have changed the
  // body's own velocity.
  return st.stepLinear + st.stepAngular.cross(r);
}

}  // namespace

// The user index says which type the user pointer has, so it must be checked before either cast.
Collider* Physics::ColliderOf(const btCollisionObject* object, int childIndex) {
  if (!object || !object->getUserPointer()) return nullptr;
  if (object->getUserIndex() == int(ObjectKind::Collider))
    return static_cast<Collider*>(object->getUserPointer());
  if (object->getUserIndex() != int(ObjectKind::Body)) return nullptr;
  const auto& members = static_cast<Rigidbody*>(object->getUserPointer())->state().members;
  // The child index is used directly as a member index, so members must stay in the order of the
  // body's child shapes.
  if (childIndex >= 0 && childIndex < int(members.size())) return members[size_t(childIndex)];
  // Without a usable index only a body with a single member can be resolved; otherwise the result
  // is null and the contact is dropped.
  return members.size() == 1 ? members[0] : nullptr;
}

void PhysicsContacts::Collect(btCollisionDispatcher& dispatcher) {
  touches.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const size_t first = touches.size();
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      Collider* c0 = Physics::ColliderOf(m->getBody0(), pt.m_index0);
      Collider* c1 = Physics::ColliderOf(m->getBody1(), pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const bool trigger = c0->state().builtTrigger || c1->state().builtTrigger;
      // A gap of 0.005 counts as touching between solids but not when a trigger is involved, which
      // needs a distance of zero or less.
      if (pt.getDistance() > (trigger ? 0.0f : kTouchSlop)) continue;
      if (!Reportable(*c0, *c1, trigger)) continue;
      // The lower pointer becomes a, so a pair has one key whichever way round Bullet lists it.
      // The points and the normal are swapped to match.
      const bool swap = Less(c1, c0);
      Collider* a = swap ? c1 : c0;
      Collider* b = swap ? c0 : c1;
      // Only entries added by this manifold are searched; repeats across manifolds are merged
      // after the sort.
      auto it = std::find_if(touches.begin() + std::ptrdiff_t(first), touches.end(),
                             [&](const Touch& t) { return t.a == a && t.b == b; });
      if (it == touches.end()) {
        touches.emplace_back();
        touches.back().a = a;
        touches.back().b = b;
        touches.back().trigger = trigger;
        it = touches.end() - 1;
      }
      if (it->count >= kMaxPoints) continue;
      const int k = it->count++;
      it->pointA[k] = swap ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA();
      it->pointB[k] = swap ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB();
      it->normalOnB[k] = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
      it->distance[k] = pt.getDistance();
    }
  }
  std::sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) { return KeyLess(x, y); });
  // One collider pair may come from more than one manifold (compound children): merge them.
  size_t w = 0;
  // Compacts in place: w counts the entries kept and never passes r. P, P, Q becomes P, Q with w =
  // 2, and two P entries of 3 points each merge into one with 4.
  for (size_t r = 0; r < touches.size(); ++r) {
    if (w > 0 && touches[w - 1].a == touches[r].a && touches[w - 1].b == touches[r].b) {
      Touch& into = touches[w - 1];
      for (int k = 0; k < touches[r].count && into.count < kMaxPoints; ++k, ++into.count) {
        into.pointA[into.count] = touches[r].pointA[k];
        into.pointB[into.count] = touches[r].pointB[k];
        into.normalOnB[into.count] = touches[r].normalOnB[k];
        into.distance[into.count] = touches[r].distance[k];
      }
      continue;
    }
    if (w != r) touches[w] = touches[r];
    ++w;
  }
  touches.resize(w);
}

// Merges two sorted lists in one pass. With touches {P, Q} and open {Q, R}, it reports Enter for
// P, Stay for Q and Exit for R.
void PhysicsContacts::Diff() {
  reports.clear();
  nextOpen.clear();
  size_t i = 0, j = 0;
  while (i < touches.size() || j < open.size()) {
    if (j == open.size() || (i < touches.size() && KeyLess(touches[i], open[j]))) {
      reports.push_back({touches[i].a, touches[i].b, Phase::Enter, touches[i].trigger, int(i)});
      nextOpen.push_back({touches[i].a, touches[i].b, touches[i].trigger});
      ++i;
    } else if (i == touches.size() || KeyLess(open[j], touches[i])) {
      reports.push_back({open[j].a, open[j].b, Phase::Exit, open[j].trigger, -1});
      ++j;
    } else {
      // A pair that switched between trigger and solid gets an Exit of the old kind followed by an
      // Enter of the new one, so each kind of callback stays balanced.
      Phase phase = touches[i].trigger == open[j].trigger ? Phase::Stay : Phase::Enter;
      if (phase == Phase::Enter) reports.push_back({open[j].a, open[j].b, Phase::Exit, open[j].trigger, -1});
      reports.push_back({touches[i].a, touches[i].b, phase, touches[i].trigger, int(i)});
      nextOpen.push_back({touches[i].a, touches[i].b, touches[i].trigger});
      ++i;
      ++j;
    }
  }
  // The new list is already sorted because it was filled in merge order. It is in place before any
  // callback runs, so a Forget made during delivery acts on current pairs.
  open.swap(nextOpen);
}

void PhysicsContacts::Update(Physics& physics, btCollisionDispatcher& dispatcher, bool quiet) {
  Collect(dispatcher);
  Diff();
  // A quiet update still advances the open list, so pairs already touching come up as Stay in the
  // next loud update, not as Enter.
  if (quiet) return;
  // Reports run over this list; pairs whose collider left the simulation meanwhile are skipped.
  for (size_t r = 0; r < reports.size(); ++r) {
    Collider* a = reports[r].a.get();
    Collider* b = reports[r].b.get();
    if (!a || !b) continue;
    const bool live = a->state().physics == &physics && b->state().physics == &physics;
    // Once a side has left this simulation, Enter and Stay no longer make sense, but an Exit still
    // goes out to close what was opened.
    if (!live && reports[r].phase != Phase::Exit) continue;
    const Touch* touch = reports[r].touch >= 0 ? &touches[size_t(reports[r].touch)] : nullptr;
    Deliver(*a, a->state().owner, *b, reports[r].phase, reports[r].trigger, touch, true);
    // The first delivery may have destroyed either collider, so both Refs are read again.
    if (reports[r].b.get() && reports[r].a.get())
      Deliver(*b, b->state().owner, *a, reports[r].phase, reports[r].trigger, touch, false);
  }
}

// Call this before ReportDropped: it saves the other side of each open pair, then removes the
// pairs so that the next Diff does not report the same exits again.
void PhysicsContacts::Drop(Collider& c, std::vector<DroppedPair>& out) {
  for (const OpenPair& p : open)
    if (p.a == &c || p.b == &c) out.push_back({Ref<Collider>(p.a == &c ? p.b : p.a), p.trigger});
  Forget(c);
}

// The owner is passed in, so the body's behaviours still hear the exit even when the collider's
// state no longer names it.
void PhysicsContacts::ReportDropped(Collider& c, Rigidbody* owner, const std::vector<DroppedPair>& pairs) {
  Ref<Collider> self(&c);
  Ref<Rigidbody> selfOwner(owner);
  for (const DroppedPair& p : pairs) {
    Collider* other = p.other.get();
    if (!other || !self) continue;
    Deliver(*other, other->state().owner, c, Phase::Exit, p.trigger, nullptr, true);
    if (self) Deliver(c, selfOwner.get(), *other, Phase::Exit, p.trigger, nullptr, true);
  }
}

void PhysicsContacts::Forget(Collider& c) {
  // Erasing keeps the remaining order, which the merge in Diff relies on.
  std::erase_if(open, [&](const OpenPair& p) { return p.a == &c || p.b == &c; });
}

void PhysicsContacts::Clear() {
  open.clear();
  touches.clear();
  reports.clear();
}

void PhysicsContacts::Deliver(Collider& self, Rigidbody* selfOwner, Collider& other, Phase phase,
                              bool trigger, const Touch* touch, bool selfIsA) {
  if (int(receivers.size()) <= depth) receivers.resize(size_t(depth) + 1);
  // A callback can lead to another Deliver while this list is being walked; that call works at a
  // greater depth and so fills a different list.
  std::vector<Ref<Behaviour>>& list = receivers[size_t(depth)];
  list.clear();
  auto gather = [&list](const GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& comp : o.components())
      if (auto* b = detail::ComponentAs<Behaviour>(comp.get()); b && b->isActiveAndEnabled())
        list.emplace_back(b);
  };
  gather(self.gameObject());
  // Skipped when the body sits on the collider's own object, or its behaviours would be called
  // twice.
  if (selfOwner && &selfOwner->gameObject() != &self.gameObject()) gather(selfOwner->gameObject());
  if (list.empty()) return;

  Collision collision;
  if (!trigger) {
    Rigidbody* otherOwner = other.state().owner;
    collision.collider = &other;
    collision.gameObject = &other.gameObject();
    collision.rigidbody = otherOwner;
    collision.transform = otherOwner ? &otherOwner->transform() : &other.transform();
    // Without contact points, as on an exit, the velocities are compared at the collider's own
    // position.
    btVector3 at = ToBt(self.transform().position());
    if (touch) {
      collision.contactCount = touch->count;
      for (int k = 0; k < touch->count; ++k) {
        ContactPoint& cp = collision.contacts[k];
        cp.point = FromBt((touch->pointA[k] + touch->pointB[k]) * 0.5f);
        // The stored normal runs from b towards a, so flipping it for side b makes it point from
        // the other collider towards the receiver in both cases.
        cp.normal = FromBt(selfIsA ? touch->normalOnB[k] : -touch->normalOnB[k]);
        cp.separation = touch->distance[k];
        cp.thisCollider = &self;
        cp.otherCollider = &other;
      }
      if (touch->count > 0) at = ToBt(collision.contacts[0].point);
    }
    collision.relativeVelocity = FromBt(PointVelocity(other, at) - PointVelocity(self, at));
  }

  ++depth;
  Ref<Collider> otherRef(&other);
  for (size_t i = 0; i < list.size(); ++i) {
    Behaviour* b = list[i].get();
    // Checked for each receiver, since an earlier one may have destroyed or disabled this
    // behaviour, or destroyed the other collider.
    if (!b || !b->isActiveAndEnabled() || !otherRef) continue;
    if (trigger) {
      if (phase == Phase::Enter) b->OnTriggerEnter(other);
      if (phase == Phase::Stay) b->OnTriggerStay(other);
      if (phase == Phase::Exit) b->OnTriggerExit(other);
    } else {
      if (phase == Phase::Enter) b->OnCollisionEnter(collision);
      if (phase == Phase::Stay) b->OnCollisionStay(collision);
      if (phase == Phase::Exit) b->OnCollisionExit(collision);
    }
  }
  --depth;
}

}  // namespace hh
