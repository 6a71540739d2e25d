#pragma once
// Box, sphere and capsule colliders.
#include "platform/physics/collider.h"

namespace hh {

class BoxCollider : public Collider {
  HH_CLASS(BoxCollider, Collider)

 public:
  Vector3 size = Vector3::one();

  ShapeKey shapeKey() const override;
  std::unique_ptr<ShapeHolder> BuildShape(Vector3 lossyScale) const override;
};

class SphereCollider : public Collider {
  HH_CLASS(SphereCollider, Collider)

 public:
  float radius = 0.5f;

  ShapeKey shapeKey() const override;
  std::unique_ptr<ShapeHolder> BuildShape(Vector3 lossyScale) const override;
};

class CapsuleCollider : public Collider {
  HH_CLASS(CapsuleCollider, Collider)

 public:
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included
  int direction = 1;    // axis of the capsule: 0 = X, 1 = Y, 2 = Z

  ShapeKey shapeKey() const override;
  std::unique_ptr<ShapeHolder> BuildShape(Vector3 lossyScale) const override;
};

}  // namespace hh
