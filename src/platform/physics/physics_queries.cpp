// Ray, line and sphere queries.
#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/rigidbody.h"

namespace hh {

using namespace physics_group;

namespace {

// Caps the default infinite distance, because Bullet needs a finite end point. Anything farther
// than 100000 units along the ray is not found.
constexpr float kFarthest = 1e5f;

// The filter shared by the query callbacks. Skips rejects a whole Bullet object early, before its
// shape is tested; Accept then decides for the single collider that was hit.
struct QueryFilter {
  int layerMask = ~0;
  bool hitTriggers = true;

  // Looks at the flag of the whole object only, so Accept has to test builtTrigger again for the
  // collider itself.
  bool Skips(const btCollisionObject* o) const {
    return !hitTriggers && (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  Collider* Accept(const btCollisionObject* o, int childIndex) const {
    Collider* c = Physics::ColliderOf(o, childIndex);
    if (!c || (!hitTriggers && c->state().builtTrigger)) return nullptr;
    int layer = c->gameObject().layer();
    // Layer 2 passes a mask of 4, since 4 >> 2 is 1, while layer 3 gives 0. The range check comes
    // first because shifting by 32 or more is undefined.
    if (layer < 0 || layer > 31 || !((unsigned(layerMask) >> unsigned(layer)) & 1u)) return nullptr;
    return c;
  }
};

// For a compound, Bullet puts the child index in m_triangleIndex. With no shape info, -1 makes
// ColliderOf fall back to a body's only member.
int ChildOf(const btCollisionWorld::LocalRayResult& r) {
  return r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
}

btVector3 WorldNormal(const btCollisionWorld::LocalRayResult& r, bool inWorld) {
  btVector3 n =
      inWorld ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  // A normal of almost no length is passed on as it is, since normalizing would divide by about
  // zero.
  return n.fuzzyZero() ? n : n.normalized();
}

// The fraction runs from 0 at from to 1 at to: on a ray of length 10, a fraction of 0.25 gives a
// distance of 2.5. The transform is the body's when there is one, otherwise the collider's.
void FillHit(RaycastHit& hit, Collider* c, const btVector3& from, const btVector3& to, float fraction,
             const btVector3& normal) {
  hit.point = FromBt(from.lerp(to, fraction));
  hit.normal = FromBt(normal);
  hit.distance = (to - from).length() * fraction;
  hit.collider = c;
  hit.rigidbody = c->attachedRigidbody();
  hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &c->transform();
}

// Keeps the nearest accepted hit; collider stays null when there is none, which is how Raycast
// detects a miss.
struct ClosestRay : btCollisionWorld::RayResultCallback {
  QueryFilter filter;
  Collider* collider = nullptr;
  btVector3 normal{0, 0, 0};

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!RayResultCallback::needsCollision(proxy)) return false;
    return !filter.Skips(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
    Collider* c = filter.Accept(r.m_collisionObject, ChildOf(r));
    // Returning the old fraction for a refused collider keeps the ray at its length, so that
    // something behind it can still be hit.
    if (!c || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    // Lowering the fraction lets Bullet pass over what lies farther away. After hits at 0.6 and
    // 0.4, one at 0.7 is refused.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    collider = c;
    normal = WorldNormal(r, inWorld);
    return r.m_hitFraction;
  }
};

// Collects hits in the order Bullet finds them, so the caller has to sort. Repeats are not merged:
// a collider reported twice gives two entries.
struct AllRays : btCollisionWorld::RayResultCallback {
  QueryFilter filter;
  btVector3 from, to;
  std::vector<RaycastHit>* out = nullptr;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!RayResultCallback::needsCollision(proxy)) return false;
    return !filter.Skips(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
    Collider* c = filter.Accept(r.m_collisionObject, ChildOf(r));
    if (!c) return m_closestHitFraction;
    m_collisionObject = r.m_collisionObject;
    RaycastHit hit;
    FillHit(hit, c, from, to, r.m_hitFraction, WorldNormal(r, inWorld));
    out->push_back(hit);
    // The fraction is never lowered, so a near hit does not hide the ones behind it.
    return m_closestHitFraction;
  }
};

struct SphereContacts : btCollisionWorld::ContactResultCallback {
  QueryFilter filter;
  const btCollisionObject* probe = nullptr;
  std::vector<Collider*>* out = nullptr;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ContactResultCallback::needsCollision(proxy)) return false;
    return !filter.Skips(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet can also report points that are close but still apart; a positive distance is not an
    // overlap.
    if (cp.getDistance() > 0) return 0;
    // The probe can arrive as either side of the pair, so the other object and its child index are
    // picked by comparing with it.
    const bool probeFirst = w0->getCollisionObject() == probe;
    Collider* c = filter.Accept(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                probeFirst ? index1 : index0);
    // One collider can yield several contact points, but is listed once.
    if (c && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
    return 0;
  }
};

// Gathers one hit per collider along a swept shape. The length must be that of the sweep actually
// made, as it turns fractions into distances.
struct AllSweeps : btCollisionWorld::ConvexResultCallback {
  QueryFilter filter;
  float length = 0;
  std::vector<RaycastHit>* out = nullptr;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ConvexResultCallback::needsCollision(proxy)) return false;
    return !filter.Skips(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = filter.Accept(r.m_hitCollisionObject, child);
    if (!c) return m_closestHitFraction;
    btVector3 n = inWorld ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (!n.fuzzyZero()) n.normalize();
    // A collider met in several places (a compound, a mesh) keeps its nearest.
    for (RaycastHit& h : *out)
      if (h.collider == c) {
        // With a length of 10, a collider first met at 0.6 and then at 0.3 goes from distance 6 to
        // 3, and its point and normal change along with it.
        if (h.distance > length * r.m_hitFraction) {
          h.distance = length * r.m_hitFraction;
          h.point = FromBt(r.m_hitPointLocal);
          h.normal = FromBt(n);
        }
        return m_closestHitFraction;
      }
    RaycastHit hit;
    // Despite its name, the hit point is used without a transform: Bullet's own closest-sweep
    // callback also takes it as a world position.
    hit.point = FromBt(r.m_hitPointLocal);
    hit.normal = FromBt(n);
    hit.distance = length * r.m_hitFraction;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &c->transform();
    out->push_back(hit);
    return m_closestHitFraction;
  }
};

// Builds the end points for ray and box casts. The direction's length does not matter: (0,0,5)
// with a maxDistance of 10 ends 10 units away. On false, from and to are not set.
bool Ray(Vector3 origin, Vector3 direction, float maxDistance, btVector3& from, btVector3& to) {
  Vector3 dir = direction.normalized();
  // Writing the test as !(maxDistance > 0) refuses NaN as well as zero and negative distances.
  if (dir.sqrMagnitude() == 0 || !(maxDistance > 0)) return false;
  from = ToBt(origin);
  to = ToBt(origin + dir * std::min(maxDistance, kFarthest));
  return true;
}

}  // namespace

// On a miss hit is left untouched, so callers must look at the return value before reading it.
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      bool hitTriggers) const {
  btVector3 from, to;
  if (!Ray(origin, direction, maxDistance, from, to)) return false;
  ClosestRay ray;
  // Bullet's filter has to agree both ways: the mask below must include the object's group, and
  // the object's own mask must include kQuery.
  ray.m_collisionFilterGroup = kQuery;
  ray.m_collisionFilterMask = kSolid | kBodyTrigger | kStaticTrigger;
  ray.filter = {layerMask, hitTriggers};
  core_->world.rayTest(from, to, ray);
  if (!ray.collider) return false;
  FillHit(hit, ray.collider, from, to, ray.m_closestHitFraction, ray.normal);
  return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      bool hitTriggers) const {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask) const {
  // Ray normalizes the difference, so the distance is passed separately. Equal points have zero
  // length and return false.
  return Raycast(start, end - start, hit, (end - start).magnitude(), layerMask, true);
}

bool Physics::Linecast(Vector3 start, Vector3 end, int layerMask) const {
  RaycastHit hit;
  return Linecast(start, end, hit, layerMask);
}

int Physics::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits, float maxDistance,
                        int layerMask, bool hitTriggers) const {
  // Cleared before the early return, so a refused ray does not leave old hits behind.
  hits.clear();
  btVector3 from, to;
  if (!Ray(origin, direction, maxDistance, from, to)) return 0;
  AllRays ray;
  ray.m_collisionFilterGroup = kQuery;
  ray.m_collisionFilterMask = kSolid | kBodyTrigger | kStaticTrigger;
  ray.filter = {layerMask, hitTriggers};
  ray.from = from;
  ray.to = to;
  ray.out = &hits;
  core_->world.rayTest(from, to, ray);
  // Hits at equal distance come out in no particular order.
  std::sort(hits.begin(), hits.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return int(hits.size());
}

int Physics::BoxCastAll(Vector3 center, Vector3 halfExtents, Quaternion orientation, Vector3 direction,
                        std::vector<RaycastHit>& hits, float maxDistance, int layerMask,
                        bool hitTriggers) const {
  hits.clear();
  btVector3 from, to;
  if (!Ray(center, direction, maxDistance, from, to)) return 0;
  // Abs lets negative half extents describe the same box. The shape lives on the stack and is
  // needed only during the sweep.
  btBoxShape box(ToBt(Abs(halfExtents)));
  const btQuaternion turn = ToBt(orientation.normalized());
  AllSweeps sweep;
  sweep.m_collisionFilterGroup = kQuery;
  sweep.m_collisionFilterMask = kSolid | kBodyTrigger | kStaticTrigger;
  sweep.filter = {layerMask, hitTriggers};
  // Measured from the end points and not taken from maxDistance, which Ray may have capped.
  sweep.length = (to - from).length();
  sweep.out = &hits;
  // Both ends use the same rotation, so the box slides along without turning.
  core_->world.convexSweepTest(&box, btTransform(turn, from), btTransform(turn, to), sweep);
  std::sort(hits.begin(), hits.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return int(hits.size());
}

int Physics::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out, int layerMask,
                           bool hitTriggers) const {
  out.clear();
  if (!(radius > 0)) return 0;
  btSphereShape sphere(radius);
  // The probe is never added to the world; contactTest only needs its shape and transform. The
  // sphere is declared first so that it outlives the probe.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  SphereContacts query;
  query.m_collisionFilterGroup = kQuery;
  query.m_collisionFilterMask = kSolid | kBodyTrigger | kStaticTrigger;
  query.filter = {layerMask, hitTriggers};
  query.probe = &probe;
  query.out = &out;
  core_->world.contactTest(&probe, query);
  return int(out.size());
}

}  // namespace hh
