/*
 * Looks up fields and methods by name, and turns text into call arguments and objects into paths.
 * Lookups walk from a class through its base pointers until null, so a derived entry hides a base
 * entry of the same name. Object arguments need a PathResolver, while the other kinds parse
 * without one.
 */
#include "platform/core/class_info.h"

#include "platform/core/game_object.h"

namespace hh {

std::string_view ArgKindName(Arg::Kind kind) {
  switch (kind) {
    case Arg::Kind::None:
      return "none";
    case Arg::Kind::Int:
      return "int";
    case Arg::Kind::Float:
      return "float";
    case Arg::Kind::Bool:
      return "bool";
    case Arg::Kind::String:
      return "string";
    case Arg::Kind::Object:
      return "object";
  }
  return "none";
}

const FieldInfo* ClassInfo::FindField(std::string_view field) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (const FieldInfo& f : c->fields)
      if (f.name == field) return &f;
  return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view method) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (const MethodInfo& m : c->methods)
      if (m.name == method) return &m;
  return nullptr;
}

bool ClassInfo::IsA(std::string_view className) const {
  for (const ClassInfo* c = this; c; c = c->base)
    if (c->name == className) return true;
  return false;
}

// Only reference fields have a remap function; calling an empty std::function would throw, hence
// the test.
void ClassInfo::RemapAll(Component& comp, const RemapFn& remap) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (const FieldInfo& f : c->fields)
      if (f.remap) f.remap(comp, remap);
}

std::optional<Arg> ClassInfo::ParseArg(Arg::Kind kind, std::string_view s, const PathResolver* paths) {
  switch (kind) {
    case Arg::Kind::None:
      return Arg::None();
    case Arg::Kind::Int:
      // Text that does not parse gives nullopt, which differs from Arg::None(), a valid empty
      // argument.
      if (auto v = text::ToInt(s)) return Arg::Int(*v);
      return std::nullopt;
    case Arg::Kind::Float:
      if (auto v = text::ToFloat(s)) return Arg::Float(*v);
      return std::nullopt;
    case Arg::Kind::Bool:
      if (auto v = text::ToBool(s)) return Arg::Bool(*v);
      return std::nullopt;
    case Arg::Kind::String:
      return Arg::String(std::string(s));
    case Arg::Kind::Object:
      // "null" and empty text resolve to nullptr, so they give no argument rather than a null
      // object.
      if (Object* o = ResolveObjectPath(s, paths, true)) return Arg::Obj(o);
      return std::nullopt;
  }
  return std::nullopt;
}

std::string PrintObjectPath(const Object* o, const PathResolver* paths) {
  if (!o) return "null";
  const GameObject* g = dynamic_cast<const GameObject*>(o);
  if (!g) {
    // A component prints as its game object's path, so two components of one object print alike.
    if (const Component* c = dynamic_cast<const Component*>(o)) g = &c->gameObject();
  }
  if (!g) return "null";
  return paths ? paths->PathOf(*g) : g->name();
}

Object* ResolveObjectPath(std::string_view s, const PathResolver* paths, bool) {
  s = text::Trim(s);
  if (!paths || s.empty() || s == "null") return nullptr;
  return paths->FindByPath(s);
}

Object* ArgObject(const Arg& a) {
  return a.object.get();
}

const ClassInfo& Component::StaticClass() {
  // The root of every chain: base stays null, which ends the lookup loops. Being a local static,
  // it is built at the first call, before a derived table takes its address.
  static const ClassInfo info = [] {
    ClassInfo c;
    c.name = "Component";
    return c;
  }();
  return info;
}

}  // namespace hh
