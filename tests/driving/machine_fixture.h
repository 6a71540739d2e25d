#pragma once
// Stand-in machines: bare parts and lever sliders on a canvas, the world stepped by hand.
#include <gtest/gtest.h>

#include <string>

#include "driving/machine_joint.h"
#include "platform/core/world.h"
#include "platform/ui/ui.h"

namespace hh::test {

class MachineFixture : public ::testing::Test {
 protected:
  MachineFixture();
  // A part whose rest pose has the other two Euler components set, so keeping them shows.
  Transform& Part(const std::string& name, machine::Axis turnsAbout, Transform* parent = nullptr);
  ui::Slider& Lever(const std::string& name);
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) world.Tick(dt);
  }
  // The rest Euler angles Part gives, with the turning component replaced by angle.
  static Vector3 RestWith(machine::Axis axis, float angle);

  World world{WorldOptions{.echoLog = false, .captureLog = true}};
  ui::Canvas* canvas = nullptr;
  GameObject* machineObject = nullptr;
};

// Same rotation within float tolerance, with the angles in the message when not.
::testing::AssertionResult SameRotation(Quaternion actual, Vector3 expectedEuler);

}  // namespace hh::test
