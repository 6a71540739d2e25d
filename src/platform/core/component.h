#pragma once
// A component is a piece of an object: its transform, a collider, a widget, a behaviour.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/class_info.h"
#include "platform/core/object.h"

namespace hh {

class GameObject;
class Transform;
class World;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other) : Object(other) {}
  ~Component() override = default;

  static const ClassInfo& StaticClass();
  virtual const ClassInfo& GetClass() const { return StaticClass(); }
  // A copy for instantiation: configuration only, never runtime state or the owner.
  virtual std::unique_ptr<Component> Clone() const { return std::make_unique<Component>(*this); }
  static void Bind(ClassBuilder<Component>&) {}

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
};

}  // namespace hh
