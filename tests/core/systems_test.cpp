// World systems: a hook that adds another system (a widget's first use of a service) while the world
// walks its systems.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/world.h"
#include "platform/core/world_system.h"

namespace hh::test {
namespace {

struct Late : WorldSystem {
  std::vector<const char*>* calls = nullptr;
  explicit Late(std::vector<const char*>* c) : calls(c) {}
  void OnInput(World&) override { calls->push_back("late input"); }
  void OnEndFrame(World&) override { calls->push_back("late end"); }
};

// Adds a batch of systems from its input hook, enough to make the list grow its storage.
struct Starter : WorldSystem {
  std::vector<const char*>* calls = nullptr;
  explicit Starter(std::vector<const char*>* c) : calls(c) {}
  void OnInput(World& w) override {
    calls->push_back("starter input");
    if (w.GetSystem<Late>()) return;
    w.AddSystem<Late>(calls);
    for (int i = 0; i < 64; ++i) w.AddSystem<Filler>();
  }
  struct Filler : WorldSystem {};
};

TEST(WorldSystems, ASystemAddedInsideAHookIsCalledInThatPassAndNothingIsLost) {
  World world(WorldOptions{.echoLog = false, .captureLog = true});
  std::vector<const char*> calls;
  world.AddSystem<Starter>(&calls);
  world.Tick(1.0 / 60);
  EXPECT_EQ(calls, (std::vector<const char*>{"starter input", "late input", "late end"}));
  calls.clear();
  world.Tick(1.0 / 60);
  EXPECT_EQ(calls, (std::vector<const char*>{"starter input", "late input", "late end"}));
}

}  // namespace
}  // namespace hh::test
