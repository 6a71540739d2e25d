// One-shot requests from the input provider: engine, lights, horn, blinkers, boost, cruise control,
// righting the truck; and finding the provider without a reference.
#include "vehicle/vehicle_scene.h"

namespace hh::test {
namespace {

class RequestsTest : public VehicleScene {
 protected:
  void SetUp() override {
    BuildTruck();
    Run(30);
  }
  // One frame is enough for the truck to act on the request, so the state can be checked right
  // after the call.
  void Press(ScriptedInput::Request r) {
    input->Ask(r);
    Run(1);
  }
};

TEST_F(RequestsTest, LightsAndHornToggleOnEachRequest) {
  struct Case {
    ScriptedInput::Request request;
    // A pointer to the const getter lets one loop read a different state for each row; it is
    // called on the truck through ->*.
    bool (VehicleController::*state)() const;
    const char* name;
  };
  const Case cases[] = {
      {ScriptedInput::kLow, &VehicleController::lowBeamLights, "low beam"},
      {ScriptedInput::kHigh, &VehicleController::highBeamLights, "high beam"},
      {ScriptedInput::kExtra, &VehicleController::extraLights, "extra lights"},
      {ScriptedInput::kHazard, &VehicleController::hazardLights, "hazard lights"},
      {ScriptedInput::kHorn, &VehicleController::horn, "horn"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE((truck->*c.state)()) << c.name;
    Press(c.request);
    EXPECT_TRUE((truck->*c.state)()) << c.name;
    // Five more frames without a request show that a single one is used up once and does not
    // toggle the state again.
    Run(5);
    EXPECT_TRUE((truck->*c.state)()) << c.name << " stays on without further requests";
    Press(c.request);
    EXPECT_FALSE((truck->*c.state)()) << c.name;
  }
}

// Asking for the other side switches the first one off, while asking for the same side again
// leaves both off.
TEST_F(RequestsTest, OneBlinkerAtATime) {
  Press(ScriptedInput::kLeft);
  EXPECT_TRUE(truck->leftBlinker());
  Press(ScriptedInput::kRight);
  EXPECT_TRUE(truck->rightBlinker());
  EXPECT_FALSE(truck->leftBlinker());
  Press(ScriptedInput::kRight);
  EXPECT_FALSE(truck->rightBlinker());
  EXPECT_FALSE(truck->leftBlinker());
}

TEST_F(RequestsTest, EngineStartStopRequest) {
  EXPECT_TRUE(truck->engineRunning());
  Press(ScriptedInput::kEngine);
  EXPECT_FALSE(truck->engineRunning());
  Press(ScriptedInput::kEngine);
  EXPECT_TRUE(truck->engineRunning());
  // Only one frame has passed since the restart, so the engine has to come up near idle speed at
  // once.
  EXPECT_GE(truck->rpm(), truck->idleRpm * 0.9f);
}

TEST_F(RequestsTest, BoostRaisesTorqueForAWhile) {
  input->throttle = 1;
  ASSERT_LT(TimeTo(30, 20), 20);
  Press(ScriptedInput::kBoost);
  EXPECT_TRUE(truck->boosting());
  // The extra 0.2 s puts the check clearly past the end of the boost.
  RunSeconds(truck->boostDuration + 0.2);
  EXPECT_FALSE(truck->boosting());
}

TEST_F(RequestsTest, CruiseControlHoldsTheSpeedUntilBraking) {
  Press(ScriptedInput::kCruise);
  EXPECT_FALSE(truck->cruiseControl()) << "not at a standstill";
  input->throttle = 1;
  ASSERT_LT(TimeTo(60, 40), 40);
  Press(ScriptedInput::kCruise);
  input->throttle = 0;
  EXPECT_TRUE(truck->cruiseControl());
  const float set = truck->speedKmh();
  RunSeconds(10);
  EXPECT_NEAR(truck->speedKmh(), set, 3);
  // A light touch of the brake for two frames is enough to cancel the cruise control. It is
  // released at once so that the speed lost afterwards comes from coasting.
  input->brakes = 0.3f;
  Run(2);
  input->brakes = 0;
  EXPECT_FALSE(truck->cruiseControl());
  RunSeconds(5);
  EXPECT_LT(truck->speedKmh(), set - 3) << "coasting";
}

TEST_F(RequestsTest, FlipOverPutsATruckOnItsSideBackOnItsWheels) {
  Press(ScriptedInput::kFlip);
  EXPECT_GT(truck->transform().up().y, 0.999f) << "an upright truck stays as it is";
  // A roll of 90 degrees brings the y of the up vector to about 0. The truck is lifted by 2 so
  // that it drops onto its side and does not start inside the ground; the 30 degrees are the
  // heading it must keep.
  truck->transform().SetPositionAndRotation(TruckPosition() + Vector3{0, 2, 0}, Quaternion::Euler(0, 30, 90));
  RunSeconds(3);
  ASSERT_LT(truck->transform().up().y, 0.2f) << "lies on its side";
  Press(ScriptedInput::kFlip);
  RunSeconds(3);
  EXPECT_GT(truck->transform().up().y, 0.99f);
  EXPECT_NEAR(HeadingDegrees(truck->transform()), 30, 1) << "keeps its heading";
}

class ProviderLookupTest : public VehicleScene {};

TEST_F(ProviderLookupTest, FirstProviderInTheSceneWhenNoneIsNamed) {
  BuildTruck();
  // The reference is cleared before the first frame, so the truck has to find the provider, which
  // is still in the scene, by itself.
  truck->inputSource.reset();
  Run(30);
  input->throttle = 1;
  RunSeconds(3);
  EXPECT_GT(truck->speedKmh(), 5);
}

TEST_F(ProviderLookupTest, NoProviderLeavesTheTruckIdle) {
  // The provider goes before the truck is built, and a frame is run in between for the removal to
  // take effect. The pointer is cleared as well, since it would otherwise refer to a destroyed
  // component.
  world.Destroy(input->gameObject());
  input = nullptr;
  Run(1);
  BuildTruck();
  truck->inputSource.reset();
  RunSeconds(3);
  EXPECT_LT(truck->speedKmh(), 0.2f);
  EXPECT_TRUE(truck->engineRunning());
}

}  // namespace
}  // namespace hh::test
