#pragma once
// A ground, the test ground's loader bucket and logs, with real Bullet triggers. Every tick is one
// physics step, and a journal on each zone notes what it heard and where the log stood right after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/testdrive/loader_bucket.h"
#include "content/world_kit.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"

namespace hh::test {

struct ZoneReport {
  std::string zone;
  std::string call;  // "Enter", "Stay", "Exit"
  std::string other;
  uint64_t step = 0;
  const Transform* parentAfter = nullptr;  // parent of the reported object once the zone had acted
};

// Added after the zone's own behaviour, so it hears each report after the zone acted on it.
class ZoneJournal : public Behaviour {
  HH_CLASS(ZoneJournal, Behaviour)

 public:
  std::vector<ZoneReport>* reports = nullptr;
  Physics* physics = nullptr;

  void OnTriggerEnter(Collider& c) override { Note("Enter", c); }
  void OnTriggerStay(Collider& c) override { Note("Stay", c); }
  void OnTriggerExit(Collider& c) override { Note("Exit", c); }

 private:
  void Note(const char* call, Collider& c);
};

inline WorldOptions QuietWorld() {
  WorldOptions o;
  o.echoLog = false;
  o.captureLog = true;
  return o;
}

class CarryFixture : public ::testing::Test {
 protected:
  static constexpr double kStep = 0.02;

  void SetUp() override;
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) world.Tick(kStep);
  }
  // Steps until the log's parent is that transform (or the limit); returns the steps taken.
  int StepUntilParent(const GameObject& log, const Transform* parent, int limit);
  GameObject& Zone() const { return bucket->transform().Find("Zone")->gameObject(); }
  GameObject& Log(const std::string& name, Vector3 position);
  void Journal(GameObject& zone);
  // Copies: the journal grows while the world runs.
  std::vector<ZoneReport> ReportsOf(const std::string& other, const std::string& call) const;
  Vector3 InBucket(const GameObject& o) const {
    return bucket->transform().InverseTransformPoint(o.transform().position());
  }

  World world{QuietWorld()};
  content::MaterialPalette palette;
  Physics* physics = nullptr;
  GameObject* bucket = nullptr;
  std::vector<ZoneReport> reports;
};

}  // namespace hh::test
