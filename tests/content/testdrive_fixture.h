#pragma once
// The TestDrive scene built into a world of its own, played by the scenario player at 60 frames per
// second the way the e2e scripts play it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "app/frame_host.h"
#include "platform/core/world.h"

namespace hh::test {

class TickHost : public app::FrameHost {
 public:
  explicit TickHost(World& world) : world_(world) {}
  bool Advance() override {
    world_.Tick(1.0 / 60.0);
    return !world_.quitRequested();
  }
  bool hasView() const override { return false; }

 private:
  World& world_;
};

class TestDriveScene : public ::testing::Test {
 protected:
  TestDriveScene();

  // Plays a script; returns the player's status (0 when every command ran).
  int Play(std::string_view script);
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60.0);
  }

  World world;
  TickHost host{world};
  std::ostringstream out;
};

}  // namespace hh::test
