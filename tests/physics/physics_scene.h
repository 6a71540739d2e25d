#pragma once
// A small world with physics for the tests, plus a behaviour that writes every contact call it gets
// into a journal the test owns (so calls to destroyed objects would still show up).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"

namespace hh::test {

struct Journal {
  struct Entry {
    std::string receiver;
    std::string call;
    std::string other;
    uint64_t step;
    Collision collision;
  };
  std::vector<Entry> entries;
  int Count(std::string_view receiver, std::string_view call) const;
  std::vector<uint64_t> Steps(std::string_view receiver, std::string_view call) const;
  const Entry* First(std::string_view receiver, std::string_view call) const;
};

class ContactLog : public Behaviour {
  HH_CLASS(ContactLog, Behaviour)

 public:
  Journal* journal = nullptr;
  Physics* physics = nullptr;

  void OnTriggerEnter(Collider& c) override { Note("TriggerEnter", c, nullptr); }
  void OnTriggerStay(Collider& c) override { Note("TriggerStay", c, nullptr); }
  void OnTriggerExit(Collider& c) override { Note("TriggerExit", c, nullptr); }
  void OnCollisionEnter(const Collision& c) override { Note("CollisionEnter", *c.collider, &c); }
  void OnCollisionStay(const Collision& c) override { Note("CollisionStay", *c.collider, &c); }
  void OnCollisionExit(const Collision& c) override { Note("CollisionExit", *c.collider, &c); }

 private:
  void Note(const char* call, Collider& other, const Collision* c);
};

// Designated initialisers that skip prefsPath trip -Wmissing-field-initializers on GCC.
inline WorldOptions QuietWorld() {
  WorldOptions o;
  o.echoLog = false;
  o.captureLog = true;
  return o;
}

class PhysicsScene : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 50;

  World world{QuietWorld()};
  Physics& physics = world.AddSystem<Physics>();
  Journal journal;

  GameObject& Object(const std::string& name, Vector3 position, Transform* parent = nullptr);
  BoxCollider& Box(GameObject& o, Vector3 size, bool trigger = false);
  SphereCollider& Sphere(GameObject& o, float radius, bool trigger = false);
  Rigidbody& Body(GameObject& o, float mass = 1, bool kinematic = false);
  ContactLog& Log(GameObject& o);
  // A static box floor whose top is at y = top.
  GameObject& Floor(float top = 0, Vector3 size = {40, 1, 40});
  void Run(int frames, double dt = kStep) {
    for (int i = 0; i < frames; ++i) world.Tick(dt);
  }
};

}  // namespace hh::test
