#pragma once
// The per-class table of public operations and fields. Every behaviour class binds its table once,
// beside its definition; scheduled calls by name, UI bindings, the scenario player and the inspector
// all read it, so every public operation can be called and every field read and written by name.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/value_text.h"

namespace hh {

class Object;
class Component;
class GameObject;

// Turns hierarchy paths into objects and back, for reference fields and arguments.
class PathResolver {
 public:
  virtual ~PathResolver() = default;
  virtual GameObject* FindByPath(std::string_view path) const = 0;
  virtual std::string PathOf(const GameObject& object) const = 0;
};

// Maps an object of a copied hierarchy's source to its copy (the same pointer when outside it).
using RemapFn = std::function<Object*(Object*)>;

// One argument of a call by name: what a UI binding stores or a script passes.
struct Arg {
  enum class Kind { None, Int, Float, Bool, String, Object };
  Kind kind = Kind::None;
  int i = 0;
  float f = 0;
  bool b = false;
  std::string s;
  Ref<Object> object;

  static Arg None() { return {}; }
  static Arg Int(int v) {
    Arg a;
    a.kind = Kind::Int;
    a.i = v;
    return a;
  }
  static Arg Float(float v) {
    Arg a;
    a.kind = Kind::Float;
    a.f = v;
    return a;
  }
  static Arg Bool(bool v) {
    Arg a;
    a.kind = Kind::Bool;
    a.b = v;
    return a;
  }
  static Arg String(std::string v) {
    Arg a;
    a.kind = Kind::String;
    a.s = std::move(v);
    return a;
  }
  static Arg Obj(Object* o) {
    Arg a;
    a.kind = Kind::Object;
    a.object = Ref<Object>(o);
    return a;
  }
};

std::string_view ArgKindName(Arg::Kind kind);

struct FieldInfo {
  std::string name;
  std::string typeName;
  std::function<std::string(const Component&, const PathResolver*)> get;
  // Empty when the field is read-only by name.
  std::function<bool(Component&, std::string_view, const PathResolver*)> set;
  // Present for fields that hold references, so copies of a hierarchy point into the copy.
  std::function<void(Component&, const RemapFn&)> remap;
};

struct MethodInfo {
  std::string name;
  Arg::Kind argKind = Arg::Kind::None;
  // Returns the result as text when the operation returns a value.
  std::function<std::optional<std::string>(Component&, const Arg&)> call;
};

struct ClassInfo {
  std::string name;
  const ClassInfo* base = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  const FieldInfo* FindField(std::string_view field) const;
  const MethodInfo* FindMethod(std::string_view method) const;
  bool IsA(std::string_view className) const;
  // Every reference field of this class and its bases.
  void RemapAll(Component& c, const RemapFn& remap) const;
  // Parses text into the argument kind a method takes; objects resolve through paths.
  static std::optional<Arg> ParseArg(Arg::Kind kind, std::string_view text, const PathResolver* paths);
};

// ---- how values of each field type are printed, parsed and remapped ----

template <class M, class = void>
struct FieldTraits;  // no binding for this type: give the field a supported type or bind a property

template <>
struct FieldTraits<int> {
  static constexpr const char* kName = "int";
  static std::string Print(const int& v, const PathResolver*) { return std::to_string(v); }
  static bool Parse(int& v, std::string_view s, const PathResolver*) {
    auto r = text::ToInt(s);
    if (r) v = *r;
    return r.has_value();
  }
};
template <>
struct FieldTraits<float> {
  static constexpr const char* kName = "float";
  static std::string Print(const float& v, const PathResolver*) { return text::FromFloat(v); }
  static bool Parse(float& v, std::string_view s, const PathResolver*) {
    auto r = text::ToFloat(s);
    if (r) v = *r;
    return r.has_value();
  }
};
template <>
struct FieldTraits<bool> {
  static constexpr const char* kName = "bool";
  static std::string Print(const bool& v, const PathResolver*) { return text::FromBool(v); }
  static bool Parse(bool& v, std::string_view s, const PathResolver*) {
    auto r = text::ToBool(s);
    if (r) v = *r;
    return r.has_value();
  }
};
template <>
struct FieldTraits<std::string> {
  static constexpr const char* kName = "string";
  static std::string Print(const std::string& v, const PathResolver*) { return v; }
  static bool Parse(std::string& v, std::string_view s, const PathResolver*) {
    v = std::string(s);
    return true;
  }
};
template <>
struct FieldTraits<Vector2> {
  static constexpr const char* kName = "Vector2";
  static std::string Print(const Vector2& v, const PathResolver*) { return ToString(v); }
  static bool Parse(Vector2& v, std::string_view s, const PathResolver*) {
    auto r = text::ToVector2(s);
    if (r) v = *r;
    return r.has_value();
  }
};
template <>
struct FieldTraits<Vector3> {
  static constexpr const char* kName = "Vector3";
  static std::string Print(const Vector3& v, const PathResolver*) { return ToString(v); }
  static bool Parse(Vector3& v, std::string_view s, const PathResolver*) {
    auto r = text::ToVector3(s);
    if (r) v = *r;
    return r.has_value();
  }
};
template <>
struct FieldTraits<Quaternion> {
  static constexpr const char* kName = "Quaternion";
  static std::string Print(const Quaternion& v, const PathResolver*) { return ToString(v); }
  static bool Parse(Quaternion& v, std::string_view s, const PathResolver*) {
    auto r = text::ToQuaternion(s);
    if (r) v = *r;
    return r.has_value();
  }
};
template <>
struct FieldTraits<Color> {
  static constexpr const char* kName = "Color";
  static std::string Print(const Color& v, const PathResolver*) { return ToString(v); }
  static bool Parse(Color& v, std::string_view s, const PathResolver*) {
    auto r = text::ToColor(s);
    if (r) v = *r;
    return r.has_value();
  }
};
// Enumerations read and write as their number unless the class binds names (see ClassBuilder::enumeration).
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr const char* kName = "enum";
  static std::string Print(const E& v, const PathResolver*) {
    return std::to_string(static_cast<long long>(v));
  }
  static bool Parse(E& v, std::string_view s, const PathResolver*) {
    auto r = text::ToInt(s);
    if (r) v = static_cast<E>(*r);
    return r.has_value();
  }
};

// References: printed as hierarchy paths ("null" when missing), written by path.
std::string PrintObjectPath(const Object* o, const PathResolver* paths);
Object* ResolveObjectPath(std::string_view s, const PathResolver* paths, bool wantGameObject);

template <class T>
struct FieldTraits<Ref<T>> {
  static constexpr const char* kName = "reference";
  static std::string Print(const Ref<T>& v, const PathResolver* paths) {
    return PrintObjectPath(v.get(), paths);
  }
  static bool Parse(Ref<T>& v, std::string_view s, const PathResolver* paths);
  static void Remap(Ref<T>& v, const RemapFn& remap) {
    if (T* p = v.get()) v = Ref<T>(static_cast<T*>(remap(p)));
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static constexpr const char* kName = "list";
  static std::string Print(const std::vector<T>& v, const PathResolver* paths) {
    std::string out = "[";
    for (size_t i = 0; i < v.size(); ++i) {
      if (i) out += ", ";
      out += FieldTraits<T>::Print(v[i], paths);
    }
    return out + "]";
  }
  static bool Parse(std::vector<T>& v, std::string_view s, const PathResolver* paths);
  static void Remap(std::vector<T>& v, const RemapFn& remap) {
    if constexpr (requires(T & x) { FieldTraits<T>::Remap(x, remap); })
      for (T& x : v) FieldTraits<T>::Remap(x, remap);
  }
};

template <class T>
bool FieldTraits<std::vector<T>>::Parse(std::vector<T>& v, std::string_view s, const PathResolver* paths) {
  s = text::Trim(s);
  if (s.size() < 2 || s.front() != '[' || s.back() != ']') return false;
  s = s.substr(1, s.size() - 2);
  std::vector<T> out;
  while (!text::Trim(s).empty()) {
    size_t comma = s.find(',');
    std::string_view item = s.substr(0, comma);
    T x{};
    if (!FieldTraits<T>::Parse(x, text::Trim(item), paths)) return false;
    out.push_back(std::move(x));
    if (comma == std::string_view::npos) break;
    s.remove_prefix(comma + 1);
  }
  v = std::move(out);
  return true;
}

// Types a class binds with its own conversion (events, asset handles) specialise FieldTraits too.

// ---- argument conversion for calls by name ----
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<int> {
  static constexpr Arg::Kind kKind = Arg::Kind::Int;
  static int From(const Arg& a) { return a.kind == Arg::Kind::Float ? int(a.f) : a.i; }
};
template <>
struct ArgTraits<float> {
  static constexpr Arg::Kind kKind = Arg::Kind::Float;
  static float From(const Arg& a) { return a.kind == Arg::Kind::Int ? float(a.i) : a.f; }
};
template <>
struct ArgTraits<bool> {
  static constexpr Arg::Kind kKind = Arg::Kind::Bool;
  static bool From(const Arg& a) { return a.b; }
};
template <>
struct ArgTraits<std::string> {
  static constexpr Arg::Kind kKind = Arg::Kind::String;
  static std::string From(const Arg& a) { return a.s; }
};
template <>
struct ArgTraits<std::string_view> {
  static constexpr Arg::Kind kKind = Arg::Kind::String;
  static std::string_view From(const Arg& a) { return a.s; }
};
// Objects: GameObject* or any component pointer (found on the argument's game object).
Object* ArgObject(const Arg& a);
template <class T>
struct ArgTraits<T*> {
  static constexpr Arg::Kind kKind = Arg::Kind::Object;
  static T* From(const Arg& a);
};

template <class R>
std::optional<std::string> ResultText(const R& r) {
  if constexpr (requires { FieldTraits<R>::Print(r, nullptr); }) {
    return FieldTraits<R>::Print(r, nullptr);
  } else {
    return std::string("<value>");
  }
}

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  template <class C, class M>
  ClassBuilder& field(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.name = name;
    f.typeName = FieldTraits<M>::kName;
    f.get = [member](const Component& c, const PathResolver* p) {
      return FieldTraits<M>::Print(static_cast<const T&>(c).*member, p);
    };
    f.set = [member](Component& c, std::string_view s, const PathResolver* p) {
      return FieldTraits<M>::Parse(static_cast<T&>(c).*member, s, p);
    };
    if constexpr (requires(M & m, const RemapFn& r) { FieldTraits<M>::Remap(m, r); })
      f.remap = [member](Component& c, const RemapFn& r) {
        FieldTraits<M>::Remap(static_cast<T&>(c).*member, r);
      };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A read-only field: a value computed by the class (or a static of the class).
  template <class G>
  ClassBuilder& readonly(const char* name, G getter) {
    using R = std::decay_t<decltype(getter(std::declval<const T&>()))>;
    FieldInfo f;
    f.name = name;
    f.typeName = FieldTraits<R>::kName;
    f.get = [getter](const Component& c, const PathResolver* p) {
      return FieldTraits<R>::Print(getter(static_cast<const T&>(c)), p);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A field reached through a getter and a setter (properties, values kept outside the object). A
  // setter that returns bool may refuse a value it cannot take.
  template <class G, class S>
  ClassBuilder& property(const char* name, G getter, S setter) {
    using R = std::decay_t<decltype(getter(std::declval<const T&>()))>;
    readonly(name, getter);
    info_.fields.back().set = [setter](Component& c, std::string_view s, const PathResolver* p) {
      R v{};
      if (!FieldTraits<R>::Parse(v, s, p)) return false;
      if constexpr (std::is_same_v<decltype(setter(static_cast<T&>(c), v)), bool>) {
        return setter(static_cast<T&>(c), v);
      } else {
        setter(static_cast<T&>(c), v);
        return true;
      }
    };
    return *this;
  }

  template <class C, class M>
  ClassBuilder& enumeration(const char* name, M C::*member, std::vector<std::pair<std::string, M>> names) {
    static_assert(std::is_enum_v<M>);
    field(name, member);
    FieldInfo& f = info_.fields.back();
    f.typeName = "enum";
    f.get = [member, names](const Component& c, const PathResolver*) {
      M v = static_cast<const T&>(c).*member;
      for (const auto& [n, e] : names)
        if (e == v) return n;
      return std::to_string(static_cast<long long>(v));
    };
    f.set = [member, names](Component& c, std::string_view s, const PathResolver*) {
      for (const auto& [n, e] : names)
        if (n == s) return (static_cast<T&>(c).*member = e, true);
      auto r = text::ToInt(s);
      if (r) static_cast<T&>(c).*member = static_cast<M>(*r);
      return r.has_value();
    };
    return *this;
  }

  template <class C, class R>
  ClassBuilder& method(const char* name, R (C::*fn)()) {
    return add(name, Arg::Kind::None,
               [fn](T& t, const Arg&) { return Invoke<R>([&] { return (t.*fn)(); }); });
  }
  template <class C, class R>
  ClassBuilder& method(const char* name, R (C::*fn)() const) {
    return add(name, Arg::Kind::None,
               [fn](T& t, const Arg&) { return Invoke<R>([&] { return (t.*fn)(); }); });
  }
  template <class C, class R, class A>
  ClassBuilder& method(const char* name, R (C::*fn)(A) const) {
    using P = std::remove_cvref_t<A>;
    return add(name, ArgTraits<P>::kKind, [fn](T& t, const Arg& a) {
      return Invoke<R>([&] { return (t.*fn)(ArgTraits<P>::From(a)); });
    });
  }
  template <class C, class R, class A>
  ClassBuilder& method(const char* name, R (C::*fn)(A)) {
    using P = std::remove_cvref_t<A>;
    return add(name, ArgTraits<P>::kKind, [fn](T& t, const Arg& a) {
      return Invoke<R>([&] { return (t.*fn)(ArgTraits<P>::From(a)); });
    });
  }

 private:
  template <class R, class F>
  static std::optional<std::string> Invoke(F&& f) {
    if constexpr (std::is_void_v<R>) {
      f();
      return std::nullopt;
    } else {
      return ResultText<std::remove_cvref_t<R>>(f());
    }
  }
  template <class F>
  ClassBuilder& add(const char* name, Arg::Kind kind, F f) {
    MethodInfo m;
    m.name = name;
    m.argKind = kind;
    m.call = [f](Component& c, const Arg& a) { return f(static_cast<T&>(c), a); };
    info_.methods.push_back(std::move(m));
    return *this;
  }
  ClassInfo& info_;
};

template <class T>
ClassInfo BuildClassInfo(const char* name, const ClassInfo* base) {
  ClassInfo info;
  info.name = name;
  info.base = base;
  ClassBuilder<T> b(info);
  T::Bind(b);
  return info;
}

}  // namespace hh

// Declares the class table and the copy operation of a component class. Put it first in the class body;
// bind the table in the .cpp with HH_BIND(Class) { b.field(...); b.method(...); }.
#define HH_CLASS(Class, BaseClass)                          \
 public:                                                    \
  using Super = BaseClass;                                  \
  static const ::hh::ClassInfo& StaticClass();              \
  const ::hh::ClassInfo& GetClass() const override {        \
    return StaticClass();                                   \
  }                                                         \
  std::unique_ptr<::hh::Component> Clone() const override { \
    return std::make_unique<Class>(*this);                  \
  }                                                         \
  static void Bind(::hh::ClassBuilder<Class>& b);           \
                                                            \
 private:

#define HH_BIND(Class)                                                                              \
  const ::hh::ClassInfo& Class::StaticClass() {                                                     \
    static const ::hh::ClassInfo info = ::hh::BuildClassInfo<Class>(#Class, &Super::StaticClass()); \
    return info;                                                                                    \
  }                                                                                                 \
  void Class::Bind([[maybe_unused]] ::hh::ClassBuilder<Class>& b)
