// The TestDrive truck driven from the keyboard alone, through the HUD's key bindings.
#include <gtest/gtest.h>

#include <cmath>

#include "content/testdrive_fixture.h"
#include "driving/mobile_vehicle_input_provider.h"
#include "platform/ui/slider.h"
#include "platform/vehicle/vehicle_controller.h"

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

// S is the foot brake: it stops the truck from speed and holds it; held on at a standstill it never
// backs the truck up (the pedal in reverse does that).
TEST_F(TestDriveScene, SKeyBrakesToAStopAndHoldsWithoutBackingUp) {
  Frames(30);
  GameObject& truck = *world.FindWithTag("Vehicle");
  const VehicleController& drive = *truck.GetComponent<VehicleController>();
  ASSERT_EQ(Play("key down Up\nwait 5\nkey up Up\n"), 0) << out.str();
  ASSERT_GT(drive.speedKmh(), 20);
  const Vector3 braking = truck.transform().position();
  ASSERT_EQ(Play("key down S\nwait 2.5\n"), 0) << out.str();
  EXPECT_LT(drive.speedKmh(), drive.standstillSpeed) << "stopped within 2.5 s";
  EXPECT_LT((truck.transform().position() - braking).magnitude(), 20);
  const Vector3 stopped = truck.transform().position();
  ASSERT_EQ(Play("wait 3\nkey up S\nframes 1\n"), 0) << out.str();
  EXPECT_LT((truck.transform().position() - stopped).magnitude(), 0.3f) << "held, neither way";
  EXPECT_GE(drive.gear(), 0);
  ASSERT_EQ(Play("key down W\nwait 2\nkey up W\n"), 0) << out.str();
  EXPECT_GT(drive.forwardSpeed(), 1) << "drives on forwards";
}

// Held, D brings the front wheels to full lock within half a second and letting go straightens them
// as quickly, whatever the frame rate.
class KeySteering : public TestDriveScene, public ::testing::WithParamInterface<int> {
 protected:
  void Seconds(double s) {
    const double dt = 1.0 / GetParam();
    for (double t = 0; t < s - 1e-9; t += dt) world.Tick(dt);
  }
};

TEST_P(KeySteering, TurnsToFullLockAndBackWithinHalfASecond) {
  Frames(30);
  const VehicleController& drive = *world.FindWithTag("Vehicle")->GetComponent<VehicleController>();
  world.input.QueueKey("D", true);
  Seconds(0.5);
  EXPECT_GT(drive.steerAngle(), 0.95f * drive.maxSteerAngle) << "degrees after 0.5 s held";
  world.input.QueueKey("D", false);
  Seconds(0.5);
  EXPECT_LT(std::fabs(drive.steerAngle()), 1) << "degrees 0.5 s after letting go";
  world.input.QueueKey("A", true);
  Seconds(0.1);
  const float tap = drive.steerAngle();
  world.input.QueueKey("A", false);
  EXPECT_LT(tap, -2) << "a short tap steers a little";
  EXPECT_GT(tap, -0.6f * drive.maxSteerAngle) << "but not to full lock";
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, KeySteering, ::testing::Values(60, 15));

}  // namespace
}  // namespace hh::test
