/*
 * Turns the settings of three simple colliders into Bullet shapes. SyncCollider compares
 * shapeKey() with the key of the last build and rebuilds on a difference, so a setting that
 * BuildShape reads must also go into the key. World scale is multiplied into the dimensions here,
 * and a shape with no extent comes back as null.
 */
#include "platform/physics/primitive_colliders.h"

#include <algorithm>

#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_state.h"

namespace hh {

namespace {

// Bullet keeps a collision margin inside convex shapes; small shapes need a smaller one.
void FitMargin(btCollisionShape& shape, float smallestHalfExtent) {
  // A fifth of the smallest half extent, held between 0.001 and 0.04: a half extent of 0.05 gives
  // 0.01, and from 0.2 upwards the cap applies.
  shape.setMargin(std::min(0.04f, std::max(0.001f, smallestHalfExtent * 0.2f)));
}

float MaxAbs(float a, float b) {
  return std::max(std::fabs(a), std::fabs(b));
}

}  // namespace

HH_BIND(BoxCollider) {
  b.field("size", &BoxCollider::size);
}
HH_BIND(SphereCollider) {
  b.field("radius", &SphereCollider::radius);
}
HH_BIND(CapsuleCollider) {
  b.field("radius", &CapsuleCollider::radius);
  b.field("height", &CapsuleCollider::height);
  b.field("direction", &CapsuleCollider::direction);
}

ShapeKey BoxCollider::shapeKey() const {
  return ShapeKey::Of(size);
}

std::unique_ptr<ShapeHolder> BoxCollider::BuildShape(Vector3 scale) const {
  Vector3 half = Abs(Vector3::Scale(size, scale)) * 0.5f;
  // Abs has already folded mirrored scales, so this catches a box that is flat on at least one
  // axis.
  if (half.x <= 0 || half.y <= 0 || half.z <= 0) return nullptr;
  auto h = std::make_unique<ShapeHolder>();
  h->shape = std::make_unique<btBoxShape>(ToBt(half));
  FitMargin(*h->shape, std::min({half.x, half.y, half.z}));
  h->volume = 8 * half.x * half.y * half.z;
  return h;
}

ShapeKey SphereCollider::shapeKey() const {
  return ShapeKey::Of({}, radius);
}

std::unique_ptr<ShapeHolder> SphereCollider::BuildShape(Vector3 scale) const {
  // A sphere cannot stretch into an ellipsoid, so the largest axis scale wins: radius 0.5 under
  // scale (1, 3, 2) gives 1.5.
  float r = std::fabs(radius) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  if (r <= 0) return nullptr;
  auto h = std::make_unique<ShapeHolder>();
  h->shape = std::make_unique<btSphereShape>(r);
  h->volume = 4.0f / 3.0f * math::kPi * r * r * r;
  return h;
}

ShapeKey CapsuleCollider::shapeKey() const {
  return ShapeKey::Of({}, radius, height, direction);
}

std::unique_ptr<ShapeHolder> CapsuleCollider::BuildShape(Vector3 scale) const {
  int axis = std::clamp(direction.get(), 0, 2);
  float across = axis == 0   ? MaxAbs(scale.y, scale.z)
                 : axis == 1 ? MaxAbs(scale.x, scale.z)
                             : MaxAbs(scale.x, scale.y);
  float r = std::fabs(radius) * across;
  float len = std::fabs(height * scale[axis]);
  if (r <= 0) return nullptr;
  // Bullet's capsule height leaves out the caps: height 2 with radius 0.5 leaves a cylinder of 1.
  // A height below the diameter gives 0, which is a plain sphere.
  float cylinder = std::max(0.0f, len - 2 * r);
  auto h = std::make_unique<ShapeHolder>();
  if (axis == 0) {
    h->shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
  } else if (axis == 1) {
    h->shape = std::make_unique<btCapsuleShape>(r, cylinder);
  } else {
    h->shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
  }
  h->volume = math::kPi * r * r * cylinder + 4.0f / 3.0f * math::kPi * r * r * r;
  return h;
}

}  // namespace hh
