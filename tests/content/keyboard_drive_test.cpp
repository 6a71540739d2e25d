// The TestDrive truck driven from the keyboard alone, through the HUD's key bindings.
#include <gtest/gtest.h>

#include "content/testdrive_fixture.h"
#include "driving/mobile_vehicle_input_provider.h"
#include "platform/ui/slider.h"

namespace hh::test {
namespace {

TEST_F(TestDriveScene, UpKeyDrivesForwardAndQThenUpBacksUp) {
  Frames(30);
  GameObject& truck = *world.FindWithTag("Vehicle");
  const float start = truck.transform().position().z;
  ASSERT_EQ(Play("key down Up\nwait 3\nkey up Up\n"), 0) << out.str();
  const float forward = truck.transform().position().z;
  EXPECT_GT(forward - start, 3.0f) << "the pedal's arrow key drives forward";

  ASSERT_EQ(Play("key down Q\nframes 1\nkey up Q\nframes 1\n"), 0) << out.str();
  auto* lever = world.FindByPath("Canvas/ControlPanel/GearLever")->GetComponent<ui::Slider>();
  EXPECT_EQ(lever->value(), -1);
  EXPECT_EQ(world.FindByPath("Canvas/DrivingInput")->GetComponent<MobileVehicleInputProvider>()->currentGear,
            -1);

  ASSERT_EQ(Play("key down Up\nwait 8\nkey up Up\n"), 0) << out.str();
  EXPECT_LT(truck.transform().position().z - forward, -1.0f) << "stopped, then backed up";
}

}  // namespace
}  // namespace hh::test
