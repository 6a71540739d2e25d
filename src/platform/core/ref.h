#pragma once
// Non-owning reference to an engine object that reads as null once the object is destroyed, the way a
// scene reference to a removed object reads as missing.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace hh {

struct Liveness {
  bool alive = true;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object) {
    if (object) life_ = object->liveness();
  }
  Ref(T& object) : Ref(&object) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.raw()), life_(other.life()) {}

  T* get() const { return alive() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return alive(); }
  bool alive() const { return ptr_ && life_ && life_->alive; }
  void reset() { *this = Ref(); }

  T* raw() const { return ptr_; }
  const std::shared_ptr<Liveness>& life() const { return life_; }

  template <class U>
  bool operator==(const Ref<U>& o) const {
    return get() == o.get();
  }
  bool operator==(const T* o) const { return get() == o; }
  bool operator==(std::nullptr_t) const { return !alive(); }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Liveness> life_;
};

}  // namespace hh
