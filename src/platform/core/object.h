#pragma once
// Base of everything that lives in the world: game objects and their components.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/ref.h"

namespace hh {

class World;

class Object {
 public:
  Object() : life_(std::make_shared<Liveness>()) {}
  // A copy is a new object: it gets its own life token, never the original's.
  Object(const Object& other) : life_(std::make_shared<Liveness>()), name_(other.name_) {}
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->alive = false; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::shared_ptr<Liveness>& liveness() const { return life_; }
  bool alive() const { return life_->alive; }

 protected:
  void MarkDead() { life_->alive = false; }

 private:
  friend class World;
  std::shared_ptr<Liveness> life_;
  std::string name_;
};

}  // namespace hh
