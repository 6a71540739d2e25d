#pragma once
// A small world for the scenario player: a probe behaviour with fields and operations, and a canvas with
// one widget of each kind, stepped at 60 frames per second by a host the test controls.
#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenario_player.h"
#include "platform/core/world.h"

namespace hh::ui {
class Button;
class InputField;
class Slider;
class Toggle;
}  // namespace hh::ui

namespace hh::app::test {

class Probe : public Behaviour {
  HH_CLASS(Probe, Behaviour)

 public:
  int count = 0;
  float speed = 1.5f;
  std::string label = "idle";
  Ref<GameObject> target;

  void Bump() { ++count; }
  int Add(int v) { return count += v; }
  std::string Label() const { return label; }
  void Quit() { world().app.Quit(); }
};

class StepHost : public FrameHost {
 public:
  explicit StepHost(World& world) : world_(world) {}
  bool Advance() override {
    ++frames;
    world_.Tick(1.0 / 60.0);
    return !world_.quitRequested() && frames < stopAfter;
  }
  bool hasView() const override { return view; }

  int frames = 0;
  int stopAfter = INT_MAX;
  bool view = false;

 private:
  World& world_;
};

class PlayerTest : public ::testing::Test {
 protected:
  PlayerTest();

  int Play(std::string_view script) { return ScenarioPlayer(world, host, out).Run(ParseScript(script)); }
  std::vector<std::string> Lines() const;
  bool Logged(LogLevel level, std::string_view text) const { return world.log.Contains(level, text); }

  World world;
  StepHost host{world};
  std::ostringstream out;
  Probe* probe = nullptr;
  ui::Button* go = nullptr;
  ui::Slider* lever = nullptr;
  ui::Toggle* lights = nullptr;
  ui::InputField* name = nullptr;
  int clicks = 0;
  std::vector<float> leverValues;
  std::vector<bool> lightValues;
  std::vector<std::string> editsEnded;

 private:
  void Build(World& w);
};

}  // namespace hh::app::test
