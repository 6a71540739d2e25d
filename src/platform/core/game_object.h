#pragma once
// A game object: name, tag, layer, active flag, its transform and its other components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace hh {

class Scene;

namespace detail {

// A component class that declares its own class table (HH_CLASS): its components are found by
// following class tables instead of a dynamic_cast, which compares type names on the hot paths.
// Interfaces, and classes that only inherit a table, keep the dynamic_cast.
template <class T>
concept HasOwnClassTable = std::is_base_of_v<Component, T> && requires {
  &T::GetClass;
} && std::is_same_v<decltype(&T::GetClass), const ClassInfo& (T::*)() const>;

inline bool DerivesFrom(const ClassInfo* c, const ClassInfo* target) {
  for (; c; c = c->base)
    if (c == target) return true;
  return false;
}

// c as a T (either may be const), or nullptr.
template <class T, class C>
T* ComponentAs(C* c) {
  using U = std::remove_cv_t<T>;
  if constexpr (HasOwnClassTable<U>) {
    static const ClassInfo* const table = &U::StaticClass();
    return DerivesFrom(&c->GetClass(), table) ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}

}  // namespace detail

class GameObject : public Object {
 public:
  ~GameObject() override;
  GameObject(const GameObject&) = delete;

  Transform& transform() const { return *transform_; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Activation runs creation and enable calls below it; deactivation runs the disable calls.
  void SetActive(bool active);

  World& world() const { return *world_; }
  Scene* scene() const { return scene_; }
  bool isTemplate() const { return isTemplate_; }

  // The component is created, attached and (on an active object outside a scene build) started up.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  Component& AddComponentCopy(const Component& source);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = detail::ComponentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  // The component whose class table has this name (or derives from it).
  Component* GetComponentByClass(std::string_view className) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Scene;
  GameObject(World& world, std::string name);
  void Attach(std::unique_ptr<Component> c);

  World* world_;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool isTemplate_ = false;
  bool destroyQueued_ = false;
  bool awakened_ = false;  // creation calls ran
};

// ---- template bodies that need both classes ----

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children())
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  GetComponents<T>(out);
  for (Transform* child : transform_->children())
    child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner_->GetComponentInParent<T>();
}

}  // namespace hh

// ---- reference conversions that need GameObject ----
namespace hh {

template <class T>
T* ObjectAs(Object* o) {
  if (!o) return nullptr;
  if constexpr (std::is_same_v<T, Object>) {
    return o;
  } else if constexpr (std::is_same_v<T, GameObject>) {
    if (auto* g = dynamic_cast<GameObject*>(o)) return g;
    if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
    return nullptr;
  } else {
    if (auto* t = dynamic_cast<T*>(o)) return t;
    if (auto* g = dynamic_cast<GameObject*>(o)) return g->GetComponent<T>();
    if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject().GetComponent<T>();
    return nullptr;
  }
}

template <class T>
T* ArgTraits<T*>::From(const Arg& a) {
  return ObjectAs<T>(a.object.get());
}

template <class T>
bool FieldTraits<Ref<T>>::Parse(Ref<T>& v, std::string_view s, const PathResolver* paths) {
  if (text::Trim(s) == "null") {
    v.reset();
    return true;
  }
  T* t = ObjectAs<T>(ResolveObjectPath(s, paths, true));
  if (!t) return false;
  v = Ref<T>(t);
  return true;
}

// Shows or hides the object a reference points at; a reference that has lost its object is left alone.
inline void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace hh
