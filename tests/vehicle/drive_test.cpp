// The truck on flat ground: pulling away, braking, automatic reverse, steering and its response.
#include <cmath>
#include <vector>

#include "vehicle/vehicle_scene.h"

namespace hh::test {
namespace {

class DriveTest : public VehicleScene {
 protected:
  void SetUp() override {
    BuildTruck({0, 0, -500});
    Run(30);  // settle on the springs
  }
  // Returns void because ASSERT macros leave the function with a bare return. The throttle is let
  // go at the end, so the caller gets a coasting truck and has to press it again to keep the
  // speed.
  void DriveUpTo(float kmh) {
    input->throttle = 1;
    ASSERT_LT(TimeTo(kmh, 60), 60) << "never reached " << kmh << " km/h";
    input->throttle = 0;
  }
};

TEST_F(DriveTest, RestsLevelOnItsWheels) {
  EXPECT_LT(truck->speedKmh(), 0.1f);
  // The y of the up vector is the cosine of the tilt, so 0.999 allows about 2.6 degrees.
  EXPECT_GT(truck->transform().up().y, 0.999f);
  std::vector<VehicleWheel*> wheels;
  truck->gameObject().GetComponentsInChildren<VehicleWheel>(wheels);
  ASSERT_EQ(wheels.size(), 6u);
  for (VehicleWheel* w : wheels) {
    EXPECT_TRUE(w->grounded()) << w->gameObject().name();
    // The ground is at y = 0, so the centre of a resting wheel is exactly one radius up.
    EXPECT_NEAR(w->transform().position().y, w->radius, 0.02f) << "wheel shown on the ground";
  }
  EXPECT_TRUE(truck->engineRunning());
  EXPECT_EQ(truck->gear(), 0);
}

TEST_F(DriveTest, AcceleratesOnThrottleThroughTheGears) {
  const float startZ = TruckPosition().z;
  input->throttle = 1;
  const double to50 = TimeTo(50, 30);
  EXPECT_GT(to50, 6);
  EXPECT_LT(to50, 15) << "0-50 km/h";
  RunSeconds(40);
  EXPECT_GT(truck->speedKmh(), 88);
  EXPECT_LT(truck->speedKmh(), 106) << "top speed on the flat";
  // Forward gears count from 1, so the top gear equals the number of ratios.
  EXPECT_EQ(truck->gear(), int(truck->gearRatios.size()));
  EXPECT_LE(truck->rpm(), truck->maxRpm + 60);
  EXPECT_GT(TruckPosition().z - startZ, 500);
  EXPECT_NEAR(TruckPosition().x, 0, 0.5f) << "runs straight";
  EXPECT_GT(truck->transform().up().y, 0.99f);
}

TEST_F(DriveTest, StopsOnBrakeAndStaysStopped) {
  DriveUpTo(50);
  const Vector3 from = TruckPosition();
  input->brakes = 1;
  double t = 0;
  // The brake is released in the frame the truck counts as standing, because holding it longer
  // would engage reverse. The limit of 10 s ends the loop if the truck never stops, and the check
  // on t then fails.
  while (truck->speedKmh() > truck->standstillSpeed && t < 10) {
    world.Tick(kFrame);
    t += kFrame;
  }
  input->brakes = 0;
  EXPECT_LT(t, 4) << "seconds from 50 km/h";
  // 50 km/h is 13.9 m/s, so stopping within 30 m takes an average deceleration of at least about
  // 3.2 m/s².
  EXPECT_LT((TruckPosition() - from).magnitude(), 30) << "stopping distance";
  EXPECT_GE(truck->gear(), 1) << "released before reverse could engage";
  const Vector3 stopped = TruckPosition();
  RunSeconds(3);
  EXPECT_LT(truck->speedKmh(), 0.2f);
  EXPECT_LT((TruckPosition() - stopped).magnitude(), 0.3f) << "held at rest";
}

// The brake pedal is held from rest, so it selects reverse and then acts as the drive pedal.
// Forward is +z, hence the falling z and the negative forward speed.
TEST_F(DriveTest, HeldBrakeAtStandstillReversesThenThrottleGoesForwardAgain) {
  const float startZ = TruckPosition().z;
  input->brakes = 1;
  RunSeconds(4);
  EXPECT_EQ(truck->gear(), -1);
  EXPECT_LT(truck->forwardSpeed(), -1) << "drives backwards on the brake pedal";
  EXPECT_LT(TruckPosition().z, startZ - 2);
  RunSeconds(10);
  EXPECT_LT(truck->speedKmh(), 25) << "reverse is slow";
  // While reversing the throttle is the brake.
  input->brakes = 0;
  input->throttle = 1;
  // 20 frames are a third of a second, too short to stop the truck, so the gear must still be
  // reverse. Only after the stop does the same held throttle drive forwards.
  Run(20);
  EXPECT_EQ(truck->gear(), -1) << "still rolling back";
  RunSeconds(4);
  EXPECT_GE(truck->gear(), 1);
  EXPECT_GT(truck->forwardSpeed(), 1) << "forwards again once stopped";
}

TEST_F(DriveTest, EngineOffDoesNotDriveAndParkingBrakeHolds) {
  truck->StopEngine();
  input->throttle = 1;
  RunSeconds(3);
  EXPECT_FALSE(truck->engineRunning());
  EXPECT_LT(truck->speedKmh(), 0.2f);
  EXPECT_FLOAT_EQ(truck->rpm(), 0);
  // VelocityChange ignores the mass, so the truck gets 2 m/s, or 7.2 km/h, whatever it weighs. The
  // throttle is still pressed, and the truck must come to rest all the same.
  truck->rigidbody()->AddForce({0, 0, 2}, ForceMode::VelocityChange);  // shoved, engine off
  RunSeconds(3);
  EXPECT_LT(truck->speedKmh(), 0.5f);
}

TEST_F(DriveTest, SteeringTurnsLessAtSpeed) {
  input->steering = 1;
  RunSeconds(1.5);
  EXPECT_NEAR(truck->steerAngle(), truck->maxSteerAngle, 0.5f) << "full lock at a standstill";
  input->steering = 0;
  RunSeconds(1.5);
  EXPECT_NEAR(truck->steerAngle(), 0, 0.5f);
  DriveUpTo(85);
  // DriveUpTo has let go of the throttle, so it is pressed again to keep the speed up during the
  // turn.
  input->throttle = 1;
  input->steering = -1;
  RunSeconds(1);
  EXPECT_LT(truck->steerAngle(), 0) << "negative steers left";
  // Left angles are negative, so lying above minus half the lock means the wheels turn less than
  // half as far as at rest.
  EXPECT_GT(truck->steerAngle(), -0.5f * truck->maxSteerAngle);
  EXPECT_LT(HeadingDegrees(truck->transform()), -1) << "turned left";
}

TEST_F(DriveTest, SteeringResponseScalesHowFarAndHowFastTheWheelsTurn) {
  struct Case {
    float response;
    float effective;
  };
  // Zero and negative responses fall back to 1, while positive ones are kept, even above 1.
  const Case cases[] = {{1, 1}, {0.5f, 0.5f}, {0, 1}, {-2, 1}, {1.5f, 1.5f}};
  for (const Case& c : cases) {
    truck->SetSteeringResponse(c.response);
    EXPECT_FLOAT_EQ(truck->steeringResponse, c.effective) << c.response;
  }
  truck->SetSteeringResponse(0.5f);
  input->steering = 1;
  Run(18);  // 0.3 s: fifteen whole physics steps, so both turns below get as many
  const float slowTurn = truck->steerAngle();
  RunSeconds(2);
  EXPECT_NEAR(truck->steerAngle(), 0.5f * truck->maxSteerAngle, 0.5f) << "half as far";
  input->steering = 0;
  RunSeconds(2);
  // The wheels are back at the centre before the response changes, so both timed turns start from
  // the same angle and can be compared.
  truck->SetSteeringResponse(1);
  input->steering = 1;
  Run(18);
  EXPECT_NEAR(truck->steerAngle(), 2 * slowTurn, 1.0f) << "twice as fast";
  // A response of 2 would double the angle, but the steering lock still limits it.
  truck->SetSteeringResponse(2);
  RunSeconds(2);
  EXPECT_NEAR(truck->steerAngle(), truck->maxSteerAngle, 0.5f) << "never past the lock";
}

TEST_F(DriveTest, WheelObjectsFollowSteeringAndRoll) {
  VehicleWheel* front = truck->transform().Find("wheel0L")->gameObject().GetComponent<VehicleWheel>();
  VehicleWheel* rear = truck->transform().Find("wheel1L")->gameObject().GetComponent<VehicleWheel>();
  input->steering = 1;
  RunSeconds(1.5);
  // Taking out the truck's own rotation leaves the wheel's rotation relative to the body, so the
  // heading of the truck does not matter.
  const Quaternion local = Quaternion::Inverse(truck->transform().rotation()) * front->transform().rotation();
  const Vector3 axle = local * Vector3::right();
  // A turn to the right by an angle takes the axle to (cos, 0, -sin): 30 degrees gives (0.866, 0,
  // -0.5), and atan2(0.5, 0.866) is 30 again. Rolling turns the wheel about this very axle and so
  // does not disturb the reading.
  EXPECT_NEAR(std::atan2(-axle.z, axle.x) * math::kRad2Deg, truck->maxSteerAngle, 1.0f);
  EXPECT_NEAR(front->steerAngle(), truck->maxSteerAngle, 0.5f);
  EXPECT_FLOAT_EQ(rear->steerAngle(), 0);
  input->steering = 0;
  const Quaternion before = rear->transform().localRotation();
  input->throttle = 1;
  Run(60);
  // The dot product of two rotations is the cosine of half the angle between them, so below 0.999
  // means more than about 5 degrees. The absolute value is needed because q and -q are the same
  // rotation.
  EXPECT_LT(std::fabs(Quaternion::Dot(before, rear->transform().localRotation())), 0.999f) << "rolls";
  EXPECT_NEAR(rear->transform().localPosition().x, -1.05f, 0.01f) << "stays on its axle";
}

TEST_F(DriveTest, HandbrakeHoldsAgainstThrottle) {
  input->handbrake = 1;
  input->throttle = 1;
  RunSeconds(3);
  EXPECT_LT(truck->speedKmh(), 3);
  // The throttle stays pressed, so letting go of the handbrake is the only change between the two
  // checks.
  input->handbrake = 0;
  RunSeconds(3);
  EXPECT_GT(truck->speedKmh(), 10);
}

}  // namespace
}  // namespace hh::test

namespace hh::test {
namespace {

class DriveLifetimeTest : public VehicleScene {
 protected:
  void SetUp() override {
    BuildTruck();
    Run(30);
  }
};

// The throttle is held from before the body returns, so the truck has to drive off again with no
// new input.
TEST_F(DriveLifetimeTest, BodySwitchedOffAndOnRebuildsTheWheels) {
  truck->rigidbody()->SetEnabled(false);
  input->throttle = 1;
  Run(10);
  EXPECT_LT(truck->speedKmh(), 0.1f);
  truck->rigidbody()->SetEnabled(true);
  RunSeconds(3);
  EXPECT_GT(truck->speedKmh(), 5) << "drives on the new body";
  EXPECT_GT(truck->transform().up().y, 0.99f);
}

TEST_F(DriveLifetimeTest, CopiedTruckStartsFromScratchAndDrivesOnItsOwn) {
  input->throttle = 1;
  RunSeconds(2);
  GameObject& copy = world.Instantiate(truck->gameObject(), TruckPosition() + Vector3{12, 0, 0},
                                       truck->transform().rotation());
  VehicleController* other = copy.GetComponent<VehicleController>();
  ASSERT_NE(other, nullptr);
  // Checked before any frame runs, so gear and steering show what the copy begins with and not
  // what it picked up by driving. The source has been moving for 2 s by then.
  EXPECT_EQ(other->gear(), 0);
  EXPECT_FLOAT_EQ(other->steerAngle(), 0);
  RunSeconds(3);
  EXPECT_GT(other->speedKmh(), 5) << "the copy answers the same controls";
  // Both trucks read the same throttle, but the first has a head start of 2 s. It must also drive
  // on after the copy is destroyed, so the copy may not take anything shared with it.
  EXPECT_GT(truck->speedKmh(), other->speedKmh());
  world.Destroy(copy);
  Run(2);
  EXPECT_GT(truck->speedKmh(), 10);
}

}  // namespace
}  // namespace hh::test
