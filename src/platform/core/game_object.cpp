/*
 * Keeps a game object's components and active flag in step with the world's lifecycle calls.
 * Components added through AddComponent or AddComponentCopy pass through Attach, which sets the
 * owner before the component is stored or awakened. Attach and SetActive both decide by
 * activeInHierarchy, so under an inactive ancestor neither calls the world.
 */
#include "platform/core/game_object.h"

#include "platform/core/world.h"

namespace hh {

GameObject::GameObject(World& world, std::string name) : world_(&world) {
  SetName(std::move(name));
}

GameObject::~GameObject() {
  // Components go first so that nothing they own outlives the object's identity.
  components_.clear();
  MarkDead();
}

bool GameObject::activeInHierarchy() const {
  const Transform* t = transform_;
  const Transform* top = t;
  for (; t; t = t->parent()) {
    if (!t->gameObject().activeSelf_) return false;
    top = t;
  }
  // A template root makes its whole subtree inactive, whatever the flags below it say.
  return !(top && top->gameObject().isTemplate_);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // The effective state is read on both sides of the write, so a change hidden by an inactive
  // ancestor raises no call.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  bool now = activeInHierarchy();
  if (now && !was) world_->OnActivated(*this);
  if (!now && was) world_->OnDeactivated(*this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  // The first Transform attached is cached for good; transform() dereferences it unchecked.
  if (!transform_) transform_ = dynamic_cast<Transform*>(&ref);
  if (!world_->building() && activeInHierarchy()) world_->AwakenComponent(ref);
}

Component& GameObject::AddComponentCopy(const Component& source) {
  std::unique_ptr<Component> copy = source.Clone();
  Component& ref = *copy;
  Attach(std::move(copy));
  return ref;
}

Component* GameObject::GetComponentByClass(std::string_view className) const {
  for (const auto& c : components_)
    if (c->GetClass().IsA(className)) return c.get();
  return nullptr;
}

Transform& Component::transform() const {
  return owner_->transform();
}
World& Component::world() const {
  return owner_->world();
}
const std::string& Component::tag() const {
  return owner_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
  return owner_->CompareTag(tag);
}

}  // namespace hh
