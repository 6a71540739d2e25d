#pragma once
// Helpers shared by the physics system's source files (engine-internal).
#include <cstdint>

#include "platform/core/transform.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_state.h"

namespace hh {

// The pair filter and the per-pair step rule (physics_pairs.cpp).
void InstallPairRules(PhysicsCore& core);

// Identity of a transform's parent chain: changes whenever it or an ancestor is re-parented.
inline uintptr_t ChainId(const Transform& t) {
  uintptr_t h = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) h = h * 1000003u + reinterpret_cast<uintptr_t>(p);
  return h;
}

inline bool SamePose(Vector3 p, Quaternion q, const PoseRecord& r) {
  return (p - r.position).sqrMagnitude() < 1e-12f && std::fabs(Quaternion::Dot(q, r.rotation)) > 1.0f - 1e-9f;
}

inline void Record(PoseRecord& r, const Transform& t) {
  r.version = t.version();
  r.chain = ChainId(t);
  r.position = t.position();
  r.rotation = t.rotation();
  r.localPosition = t.localPosition();
  r.localRotation = t.localRotation();
}

// The collider's shape pose in world space.
inline btTransform ColliderWorldPose(const Collider& c, const ShapeHolder& shape) {
  const Transform& t = c.transform();
  Quaternion q = t.rotation();
  Vector3 p = t.position() + q * Vector3::Scale(t.lossyScale(), c.center);
  return ToBt(p, q) * shape.offset;
}

}  // namespace hh
