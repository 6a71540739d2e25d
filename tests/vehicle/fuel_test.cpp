// The fuel module on its own and in a running truck.
#include "vehicle/vehicle_scene.h"

namespace hh::test {
namespace {

// Burn takes a time and a load, and uses time * (idle rate + load * load rate). Two seconds at
// idle take 0.02, one second at half load takes 0.01 + 0.05 = 0.06, and a load of 7 counts as 1
// and takes 0.11. A step of no time takes nothing.
TEST(FuelModuleTest, BurnsIdlePlusLoadShare) {
  FuelModule f;
  f.amount = 10;
  f.idleBurnRate = 0.01f;
  f.loadBurnRate = 0.1f;
  EXPECT_TRUE(f.Burn(2, 0));
  EXPECT_FLOAT_EQ(f.amount, 9.98f);
  EXPECT_TRUE(f.Burn(1, 0.5f));
  EXPECT_FLOAT_EQ(f.amount, 9.98f - 0.06f);
  EXPECT_TRUE(f.Burn(1, 7));  // load beyond full counts as full
  EXPECT_FLOAT_EQ(f.amount, 9.92f - 0.11f);
  EXPECT_TRUE(f.Burn(0, 1));
  EXPECT_FLOAT_EQ(f.amount, 9.81f);
}

// The step needs 0.01 but only 0.005 is left, so the amount goes to -0.005 and Burn returns false.
// Half full at 25 means a default capacity of 50.
TEST(FuelModuleTest, EmptyingStepLeavesItJustBelowZero) {
  FuelModule f;
  f.amount = 0.005f;
  f.idleBurnRate = 0.01f;
  f.loadBurnRate = 0;
  EXPECT_FALSE(f.Burn(1, 0));
  EXPECT_FLOAT_EQ(f.amount, -0.005f) << "not clamped";
  EXPECT_TRUE(f.empty());
  f.amount = 0;
  EXPECT_TRUE(f.empty()) << "exactly zero is empty too";
  f.amount = 25;
  EXPECT_FLOAT_EQ(f.fraction(), 0.5f);
}

class FuelDriveTest : public VehicleScene {};

TEST_F(FuelDriveTest, BurnsOnlyWhileTheEngineRuns) {
  BuildTruck();
  Run(30);
  truck->StopEngine();
  // Read after the engine is stopped, so that any fuel burned later shows as a difference.
  const float parked = fuel->amount;
  input->throttle = 1;
  RunSeconds(5);
  EXPECT_FLOAT_EQ(fuel->amount, parked);
  EXPECT_LT(truck->speedKmh(), 0.5f) << "no engine, no drive";
  input->throttle = 0;
  truck->StartEngine();
  const float idleStart = fuel->amount;
  RunSeconds(10);
  const float idleBurn = idleStart - fuel->amount;
  EXPECT_NEAR(idleBurn, 10 * fuel->idleBurnRate, 0.2f * 10 * fuel->idleBurnRate);
  input->throttle = 1;
  const float driveStart = fuel->amount;
  RunSeconds(10);
  EXPECT_GT(driveStart - fuel->amount, 3 * idleBurn) << "full throttle burns far more than idling";
}

// The last step may overshoot zero but no further one may burn, so the amount stays the same
// through the refused start and the 10 s after it. Refilling alone is followed by an explicit
// start.
TEST_F(FuelDriveTest, EmptyTankStopsTheEngineSlightlyBelowZero) {
  BuildTruck();
  Run(30);
  fuel->amount = 0.02f;
  input->throttle = 1;
  RunSeconds(3);
  EXPECT_FALSE(truck->engineRunning());
  EXPECT_LT(fuel->amount, 0);
  EXPECT_GT(fuel->amount, -0.01f) << "one step's worth below zero";
  const float left = fuel->amount;
  truck->StartEngine();
  EXPECT_FALSE(truck->engineRunning()) << "an empty tank does not start";
  RunSeconds(10);
  EXPECT_FLOAT_EQ(fuel->amount, left);
  EXPECT_LT(truck->speedKmh(), 1.0f) << "rolled to a stop";
  fuel->amount = 5;
  truck->StartEngine();
  EXPECT_TRUE(truck->engineRunning());
}

TEST_F(FuelDriveTest, AmountSetFromOutsideIsUsedAtOnce) {
  BuildTruck();
  Run(30);
  fuel->amount = 0;  // what a saved empty tank puts in
  Run(10);
  // Ten frames are a sixth of a second; within that the engine must stop and the amount must read
  // below zero, although exactly 0 was written.
  EXPECT_FALSE(truck->engineRunning());
  EXPECT_LT(fuel->amount, 0) << "the out-of-fuel state reads below zero";
}

}  // namespace
}  // namespace hh::test
