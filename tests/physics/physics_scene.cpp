/*
 * Builds the objects that physics tests work on and records the contact calls they receive. The
 * helpers add components to objects in the fixture's world and return references, so a test can
 * still change settings before it runs the next step. Log ties a ContactLog to the fixture's
 * journal, which the tests then search by receiver and call name.
 */
#include "physics/physics_scene.h"

namespace hh::test {

HH_BIND(ContactLog) {}

// Names are stored as strings, so an entry stays readable after its objects are destroyed. Trigger
// calls pass a null c and get a default Collision.
void ContactLog::Note(const char* call, Collider& other, const Collision* c) {
  if (!journal) return;
  journal->entries.push_back({gameObject().name(), call, other.gameObject().name(),
                              physics ? physics->stepCount() : 0, c ? *c : Collision{}});
}

int Journal::Count(std::string_view receiver, std::string_view call) const {
  int n = 0;
  for (const Entry& e : entries) n += e.receiver == receiver && e.call == call;
  return n;
}

std::vector<uint64_t> Journal::Steps(std::string_view receiver, std::string_view call) const {
  std::vector<uint64_t> out;
  for (const Entry& e : entries)
    if (e.receiver == receiver && e.call == call) out.push_back(e.step);
  return out;
}

// Null if nothing matches. The pointer goes into entries and may dangle once another call is
// logged.
const Journal::Entry* Journal::First(std::string_view receiver, std::string_view call) const {
  for (const Entry& e : entries)
    if (e.receiver == receiver && e.call == call) return &e;
  return nullptr;
}

GameObject& PhysicsScene::Object(const std::string& name, Vector3 position, Transform* parent) {
  GameObject& o = world.CreateObject(name, parent);
  // Sets the world position after parenting: an object placed at y 1.9 under a parent at y 2 gets
  // a local y of -0.1.
  o.transform().SetPosition(position);
  return o;
}

BoxCollider& PhysicsScene::Box(GameObject& o, Vector3 size, bool trigger) {
  auto& c = o.AddComponent<BoxCollider>();
  c.size = size;
  c.isTrigger = trigger;
  return c;
}

SphereCollider& PhysicsScene::Sphere(GameObject& o, float radius, bool trigger) {
  auto& c = o.AddComponent<SphereCollider>();
  c.radius = radius;
  c.isTrigger = trigger;
  return c;
}

Rigidbody& PhysicsScene::Body(GameObject& o, float mass, bool kinematic) {
  auto& rb = o.AddComponent<Rigidbody>();
  rb.mass = mass;
  rb.isKinematic = kinematic;
  return rb;
}

ContactLog& PhysicsScene::Log(GameObject& o) {
  auto& log = o.AddComponent<ContactLog>();
  log.journal = &journal;
  log.physics = &physics;
  return log;
}

GameObject& PhysicsScene::Floor(float top, Vector3 size) {
  // The box is centred on its object, so a top of 0 and a thickness of 1 put the centre at -0.5.
  GameObject& floor = Object("Floor", {0, top - size.y / 2, 0});
  Box(floor, size);
  return floor;
}

}  // namespace hh::test
