// Slowing down on flat ground: lifting off the pedal, and the truck's own foot brake, which brakes
// whichever way the truck rolls and never drives it backwards.
#include <cmath>

#include "platform/ui/rect_transform.h"
#include "vehicle/vehicle_scene.h"

namespace hh::test {
namespace {

constexpr const char* kFootBrakeKey = "S";

class SlowingTest : public VehicleScene {
 protected:
  void SetUp() override {
    BuildTruck({0, 0, -500});
    GameObject& pedal = world.CreateObject("FootBrake");
    pedal.AddComponent<ui::RectTransform>();
    MobileInputButton& button = pedal.AddComponent<MobileInputButton>();
    button.keyboardKey = kFootBrakeKey;
    truck->footBrakeButton = Ref<MobileInputButton>(&button);
    Run(30);  // settle on the springs
  }
  void FootBrake(bool held) { world.input.QueueKey(kFootBrakeKey, held); }
  // Frames until the truck is below standstill speed; returns the seconds taken (the limit if never).
  double SecondsToStop(double limit) {
    double t = 0;
    while (truck->speedKmh() > truck->standstillSpeed && t < limit) {
      world.Tick(kFrame);
      t += kFrame;
    }
    return t;
  }
  void Forward(float kmh) {
    input->throttle = 1;
    ASSERT_LT(TimeTo(kmh, 60), 60) << "never reached " << kmh << " km/h";
    input->throttle = 0;
  }
  // The provider's brake held at a standstill engages reverse; released, the truck rolls back.
  void Backward(float kmh) {
    input->brakes = 1;
    ASSERT_LT(TimeTo(kmh, 30), 30) << "never reversed at " << kmh << " km/h";
    ASSERT_LT(truck->forwardSpeed(), 0);
    input->brakes = 0;
  }
};

TEST_F(SlowingTest, LiftingOffAt30KmhStopsTheTruckWithinAShortRollInGear) {
  Forward(30);
  const Vector3 from = TruckPosition();
  const double t = SecondsToStop(60);
  const float rolled = (TruckPosition() - from).magnitude();
  EXPECT_LT(t, 15) << "seconds rolling with the pedal up";
  EXPECT_LT(rolled, 50) << "metres rolled with the pedal up";
  EXPECT_GT(rolled, 15) << "lifting off is not a brake pedal";
  EXPECT_GE(truck->gear(), 1) << "no reverse without a pedal";
}

TEST_F(SlowingTest, FootBrakeStopsTheTruckGoingForwardAndHoldsItWithoutReversing) {
  Forward(50);
  const Vector3 from = TruckPosition();
  FootBrake(true);
  const double t = SecondsToStop(10);
  EXPECT_LT(t, 4) << "seconds from 50 km/h";
  EXPECT_LT((TruckPosition() - from).magnitude(), 30) << "stopping distance";
  const Vector3 stopped = TruckPosition();
  RunSeconds(4);  // still held
  EXPECT_GE(truck->gear(), 0) << "a held foot brake never engages reverse";
  EXPECT_LT((TruckPosition() - stopped).magnitude(), 0.3f) << "held at rest";
  EXPECT_FLOAT_EQ(truck->footBrakeInput(), 1);
  FootBrake(false);
  input->throttle = 1;
  RunSeconds(3);
  EXPECT_GT(truck->forwardSpeed(), 1) << "pulls away forwards once released";
}

TEST_F(SlowingTest, FootBrakeStopsTheTruckRollingBackwardsAndDoesNotDriveIt) {
  Backward(10);
  FootBrake(true);
  const Vector3 from = TruckPosition();
  EXPECT_LT(SecondsToStop(10), 2.5) << "seconds from 10 km/h backwards";
  EXPECT_LT((TruckPosition() - from).magnitude(), 5);
  const Vector3 stopped = TruckPosition();
  RunSeconds(3);
  EXPECT_LT((TruckPosition() - stopped).magnitude(), 0.3f) << "neither way while held";
}

TEST_F(SlowingTest, FootBrakeWinsOverThePedal) {
  FootBrake(true);
  input->throttle = 1;
  RunSeconds(3);
  EXPECT_LT(truck->speedKmh(), 1);
  FootBrake(false);
  RunSeconds(3);
  EXPECT_GT(truck->speedKmh(), 8) << "drives once the brake is let go";
}

// Backwards down a long 15 % slope with the lever at reverse and the pedal held: the engine, spun past
// its governor by the wheels, holds the truck near reverse's top speed instead of letting it run away.
class DownhillTest : public VehicleScene {
 protected:
  static constexpr float kGrade = 0.15f;
  static constexpr float kStartAlong = 150;  // metres up the slope the truck starts
  // A slab whose top face passes through the origin and rises towards +Z, kGrade metres per metre.
  void Slope() {
    const Quaternion tilt = Quaternion::Euler(-std::atan(kGrade) * math::kRad2Deg, 0, 0);
    GameObject& hill = world.CreateObject("Hill");
    hill.transform().SetPositionAndRotation(tilt * Vector3{0, -0.5f, 0}, tilt);
    hill.AddComponent<BoxCollider>().size = {40, 1, 2 * (kStartAlong + 50)};
  }
};

TEST_F(DownhillTest, ReversingDownTheSlopeTheEngineHoldsTheTruckNearReverseTopSpeed) {
  Slope();
  BuildTruck({0, kStartAlong * kGrade + 0.6f, kStartAlong});  // facing up the slope
  Run(60);
  input->brakes = 1;  // the pedal with the lever at reverse: backs the truck down the slope
  RunSeconds(20);
  EXPECT_EQ(truck->gear(), -1);
  EXPECT_LT(TruckPosition().z, kStartAlong - 40) << "rolled back down";
  EXPECT_GT(TruckPosition().z, 5) << "still on the slope";
  EXPECT_GT(truck->forwardSpeed(), -26 / 3.6f) << "m/s: held near the 20 km/h of reverse";
}

}  // namespace
}  // namespace hh::test
