#pragma once
// Colliders: the shapes bodies and static scenery collide with. A collider on an object with a
// Rigidbody, or on a child object without one of its own, is part of that body's compound shape; one
// without any body above it is static scenery. Trigger colliders report overlaps instead of colliding.
#include <cstddef>
#include <memory>

#include "platform/core/behaviour.h"
#include "platform/render/mesh.h"

namespace hh {

class Physics;
class Rigidbody;
struct ColliderState;
struct ShapeHolder;

// The values a shape is built from; when any of them changes the shape is rebuilt.
struct ShapeKey {
  Vector3 dims;
  float a = 0;
  float b = 0;
  int n = 0;
  const void* data = nullptr;
  size_t count = 0;
  static ShapeKey Of(Vector3 dims, float a = 0, float b = 0, int n = 0, const void* data = nullptr,
                     size_t count = 0) {
    ShapeKey k;
    k.dims = dims;
    k.a = a;
    k.b = b;
    k.n = n;
    k.data = data;
    k.count = count;
    return k;
  }
  bool operator==(const ShapeKey&) const = default;
};

class Collider : public Behaviour {
  HH_CLASS(Collider, Behaviour)

 public:
  Collider();
  Collider(const Collider& other);
  ~Collider() override;

  bool isTrigger = false;
  Vector3 center;         // in the object's local space
  float friction = 0.6f;  // combined by product with the other side's
  float bounciness = 0.0f;

  Rigidbody* attachedRigidbody() const;
  // World-space box around the shape; an empty box at the object's position while not simulated.
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;

  // ---- used by the physics system ----
  virtual ShapeKey shapeKey() const { return {}; }
  // The shape in metres for the object's lossy scale; null when the configuration describes none.
  virtual std::unique_ptr<ShapeHolder> BuildShape(Vector3 lossyScale) const;
  // Triangle meshes and height fields: fine for scenery, only meet convex shapes on moving bodies.
  virtual bool concave() const { return false; }
  // A character controller is a body of its own and never joins another body's compound.
  virtual bool standalone() const { return false; }
  ColliderState& state() const { return *state_; }

 private:
  std::unique_ptr<ColliderState> state_;
};

}  // namespace hh
