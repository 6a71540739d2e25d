#pragma once
// Colliders: the shapes bodies and static scenery collide with. A collider on an object with a
// Rigidbody, or on a child object without one of its own, is part of that body's compound shape; one
// without any body above it is static scenery. Trigger colliders report overlaps instead of colliding.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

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

// A collider's setting: reads as its value; writing it has the physics system look at the collider
// again in its next step (the step visits only colliders that moved or changed, not all of them).
template <class T>
class ColliderSetting {
 public:
  ColliderSetting(Collider* owner, T value) : owner_(owner), value_(std::move(value)) {}
  ColliderSetting(const ColliderSetting&) = delete;
  ColliderSetting& operator=(const ColliderSetting& other) { return *this = other.value_; }
  ColliderSetting& operator=(T value);
  operator const T&() const { return value_; }
  const T& get() const { return value_; }
  const T* operator->() const { return &value_; }
  template <class U>
  ColliderSetting& operator+=(const U& d) {
    return *this = T(value_ + d);
  }
  template <class U>
  ColliderSetting& operator-=(const U& d) {
    return *this = T(value_ - d);
  }
  template <class U>
  ColliderSetting& operator*=(const U& f) {
    return *this = T(value_ * f);
  }

 private:
  Collider* owner_;
  T value_;
};

class Collider : public Behaviour {
  HH_CLASS(Collider, Behaviour)

 public:
  Collider();
  Collider(const Collider& other);
  ~Collider() override;

  ColliderSetting<bool> isTrigger{this, false};
  ColliderSetting<Vector3> center{this, {}};    // in the object's local space
  ColliderSetting<float> friction{this, 0.6f};  // combined by product with the other side's
  ColliderSetting<float> bounciness{this, 0.0f};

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
  // False for a class whose shape also depends on data it does not hold as settings (a shared mesh):
  // physics then looks at it every step.
  virtual bool announcesChanges() const { return true; }
  ColliderState& state() const { return *state_; }
  void SettingChanged();

 private:
  std::unique_ptr<ColliderState> state_;
};

template <class T>
ColliderSetting<T>& ColliderSetting<T>::operator=(T value) {
  value_ = std::move(value);
  owner_->SettingChanged();
  return *this;
}

template <class T>
struct FieldTraits<ColliderSetting<T>> {
  static constexpr const char* kName = FieldTraits<T>::kName;
  static std::string Print(const ColliderSetting<T>& v, const PathResolver* p) {
    return FieldTraits<T>::Print(v.get(), p);
  }
  static bool Parse(ColliderSetting<T>& v, std::string_view s, const PathResolver* p) {
    T value = v.get();
    if (!FieldTraits<T>::Parse(value, s, p)) return false;
    v = std::move(value);
    return true;
  }
};

}  // namespace hh
