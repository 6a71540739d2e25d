/*
 * Declares the box, sphere and capsule colliders with their default settings. Each setting is
 * constructed with a pointer to the collider holding it, so the copy constructors are written out
 * to pass the new object's own address along with the source's value.
 */
#pragma once
// Box, sphere and capsule colliders.
#include "platform/physics/collider.h"

namespace hh {

class BoxCollider : public Collider {
  HH_CLASS(BoxCollider, Collider)

 public:
  BoxCollider() = default;
  BoxCollider(const BoxCollider& o) : Collider(o), size(this, o.size) {}

  // Full edge lengths before scaling; BuildShape halves them.
  ColliderSetting<Vector3> size{this, Vector3::one()};

  ShapeKey shapeKey() const override;
  std::unique_ptr<ShapeHolder> BuildShape(Vector3 lossyScale) const override;
};

class SphereCollider : public Collider {
  HH_CLASS(SphereCollider, Collider)

 public:
  SphereCollider() = default;
  SphereCollider(const SphereCollider& o) : Collider(o), radius(this, o.radius) {}

  ColliderSetting<float> radius{this, 0.5f};

  ShapeKey shapeKey() const override;
  std::unique_ptr<ShapeHolder> BuildShape(Vector3 lossyScale) const override;
};

class CapsuleCollider : public Collider {
  HH_CLASS(CapsuleCollider, Collider)

 public:
  CapsuleCollider() = default;
  CapsuleCollider(const CapsuleCollider& o)
      : Collider(o), radius(this, o.radius), height(this, o.height), direction(this, o.direction) {}

  // Scaled by the larger of the two axes across the capsule, while height follows the axis along
  // it.
  ColliderSetting<float> radius{this, 0.5f};
  ColliderSetting<float> height{this, 2.0f};  // end to end, caps included
  // BuildShape clamps other values, so 5 acts as Z and -1 as X.
  ColliderSetting<int> direction{this, 1};    // axis of the capsule: 0 = X, 1 = Y, 2 = Z

  ShapeKey shapeKey() const override;
  std::unique_ptr<ShapeHolder> BuildShape(Vector3 lossyScale) const override;
};

}  // namespace hh
