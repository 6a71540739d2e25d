/*
 * Finds the nearest solid rigid body along a suspension ray. castRay hands a Walk to the
 * broadphase, which offers it each candidate; boxes are solved exactly by SegmentHitsBox and other
 * shapes by Bullet's narrow phase. Both paths write to one Closest, whose hit fraction shrinks as
 * nearer hits turn up.
 */
#include "platform/vehicle/vehicle_raycaster.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>

#include "platform/physics/physics.h"

namespace hh {

namespace {

struct Closest : btCollisionWorld::ClosestRayResultCallback {
  Closest(const btVector3& from, const btVector3& to, const btCollisionObject* self)
      : ClosestRayResultCallback(from, to), skip(self) {
    m_collisionFilterGroup = physics_group::kPlainRay;
    m_collisionFilterMask = physics_group::kSolid;
    // Picks Bullet's GJK cast for convex shapes that reach its narrow phase; plain boxes do not
    // get there.
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  // Objects without contact response are passed over, so a wheel cannot rest on them.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != skip && o->hasContactResponse();
  }
  const btCollisionObject* skip;
};

// Walks the broadphase along the ray like btCollisionWorld::rayTest, but answers boxes itself.
struct Walk : btBroadphaseRayCallback {
  // The broadphase reads these inherited members to test bounds against the ray. A zero direction
  // component gets a huge inverse instead of a division by zero, and since the direction has unit
  // length, m_lambda_max is the ray's length.
  Walk(const btVector3& from, const btVector3& to, Closest& result) : from(from), to(to), result(result) {
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    // Nothing can be nearer than a hit at the very start.
    if (result.m_closestHitFraction == 0) return false;
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!result.needsCollision(o->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = o->getCollisionShape();
    // Looks at the outermost shape only: a box inside a compound still goes through Bullet.
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      HitBox(*o, static_cast<const btBoxShape&>(*shape));
    } else {
      btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
      btCollisionWorld::rayTestSingle(fromT, toT, o, shape, o->getWorldTransform(), result);
    }
    return true;
  }

  // Works in the box's own frame. A rigid pose keeps ratios along the segment, so the fraction
  // holds in world space and only the normal needs rotating back. On a tie the earlier hit stays.
  void HitBox(const btCollisionObject& o, const btBoxShape& box) {
    const btTransform& pose = o.getWorldTransform();
    const btTransform toLocal = pose.inverse();
    btScalar fraction = 0;
    btVector3 normal;
    if (!SegmentHitsBox(toLocal * from, toLocal * to, box.getHalfExtentsWithMargin(), fraction, normal))
      return;
    if (fraction >= result.m_closestHitFraction) return;
    result.m_closestHitFraction = fraction;
    result.m_collisionObject = &o;
    result.m_hitNormalWorld = pose.getBasis() * normal;
    result.m_hitPointWorld = from.lerp(to, fraction);
  }

  btVector3 from, to;
  Closest& result;
};

}  // namespace

// Clips the segment against the three pairs of faces, keeping the latest entry and the earliest
// exit. From y = 2 down to y = -2 with half height 1, the faces lie at 0.75 and 0.25; swapped,
// entry is 0.25 through the top, normal +Y.
bool SegmentHitsBox(const btVector3& from, const btVector3& to, const btVector3& half, btScalar& fraction,
                    btVector3& normal) {
  const btVector3 d = to - from;
  btScalar enter = 0, exit = 1;
  int enterAxis = -1;
  btScalar enterSign = 0;
  for (int i = 0; i < 3; ++i) {
    // Parallel to these faces: dividing would blow up, and the segment is between them all along
    // or misses.
    if (std::fabs(d[i]) < SIMD_EPSILON) {
      if (from[i] < -half[i] || from[i] > half[i]) return false;
      continue;
    }
    btScalar t1 = (-half[i] - from[i]) / d[i];
    btScalar t2 = (half[i] - from[i]) / d[i];
    btScalar sign = -1;  // the face the segment enters through
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > enter) {
      enter = t1;
      enterAxis = i;
      enterSign = sign;
    }
    exit = std::min(exit, t2);
    if (enter > exit) return false;
  }
  fraction = enter;
  normal = btVector3(0, 0, 0);
  if (enterAxis >= 0) {
    normal[enterAxis] = enterSign;
  } else {
    // No face was crossed, so the fraction stays 0 and the normal points back along the segment.
    normal = -d.normalized();  // started inside
  }
  return true;
}

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& out) {
  Closest hit(from, to, self_);
  Walk walk(from, to, hit);
  world_.getBroadphase()->rayTest(from, to, walk);
  if (!hit.hasHit()) return nullptr;
  const btRigidBody* body = btRigidBody::upcast(hit.m_collisionObject);
  // A nearest hit that is no rigid body counts as no ground.
  if (!body) return nullptr;
  out.m_hitPointInWorld = hit.m_hitPointWorld;
  out.m_hitNormalInWorld = hit.m_hitNormalWorld.normalized();
  out.m_distFraction = hit.m_closestHitFraction;
  return const_cast<btRigidBody*>(body);
}

}  // namespace hh
