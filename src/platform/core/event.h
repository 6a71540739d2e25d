#pragma once
// Events of widgets and behaviours. Persistent listeners name a target component and one of its
// operations by name (what a scene binds, copied with the object); runtime listeners are functions.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/class_info.h"
#include "platform/core/component.h"

namespace hh {

// Calls target's operation by name with arg; logs an error and returns false if it has none.
bool CallByName(Component& target, std::string_view method, const Arg& arg);

template <class... A>
class Event {
 public:
  Event() = default;
  // Copies keep the persistent listeners only, as an instantiated object would.
  Event(const Event& o) : persistent_(o.persistent_) {}
  Event& operator=(const Event& o) {
    persistent_ = o.persistent_;
    runtime_.clear();
    return *this;
  }

  void AddListener(std::function<void(A...)> fn) { runtime_.push_back(std::move(fn)); }
  void RemoveAllListeners() { runtime_.clear(); }
  // The operation gets arg every time.
  void AddPersistent(Component& target, std::string method, Arg arg = Arg::None()) {
    persistent_.push_back({Ref<Component>(&target), std::move(method), std::move(arg), false});
  }
  // The operation gets the event's own value (a slider's value, a toggle's state).
  void AddPersistentDynamic(Component& target, std::string method) {
    persistent_.push_back({Ref<Component>(&target), std::move(method), Arg::None(), true});
  }
  size_t persistentCount() const { return persistent_.size(); }
  size_t listenerCount() const { return persistent_.size() + runtime_.size(); }

  void Invoke(A... values) const {
    for (size_t i = 0; i < persistent_.size(); ++i) {
      const Persistent& p = persistent_[i];
      if (Component* t = p.target.get()) CallByName(*t, p.method, p.dynamic ? ToArg(values...) : p.arg);
    }
    for (size_t i = 0; i < runtime_.size(); ++i) runtime_[i](values...);
  }

  void Remap(const RemapFn& remap) {
    for (Persistent& p : persistent_)
      if (Component* t = p.target.get()) p.target = Ref<Component>(static_cast<Component*>(remap(t)));
  }

 private:
  struct Persistent {
    Ref<Component> target;
    std::string method;
    Arg arg;
    bool dynamic;
  };
  static Arg ToArg() { return Arg::None(); }
  template <class V>
  static Arg ToArg(V v) {
    if constexpr (std::is_same_v<V, bool>)
      return Arg::Bool(v);
    else if constexpr (std::is_integral_v<V>)
      return Arg::Int(int(v));
    else if constexpr (std::is_floating_point_v<V>)
      return Arg::Float(float(v));
    else
      return Arg::String(std::string(v));
  }
  std::vector<Persistent> persistent_;
  std::vector<std::function<void(A...)>> runtime_;
};

template <class... A>
struct FieldTraits<Event<A...>> {
  static constexpr const char* kName = "event";
  static std::string Print(const Event<A...>& e, const PathResolver*) {
    return "(" + std::to_string(e.listenerCount()) + " listeners)";
  }
  static bool Parse(Event<A...>&, std::string_view, const PathResolver*) { return false; }
  static void Remap(Event<A...>& e, const RemapFn& r) { e.Remap(r); }
};

}  // namespace hh
