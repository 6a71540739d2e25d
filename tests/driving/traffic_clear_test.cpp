// Clearing cars that gave up (a wreck, a car standing for good): only beyond reach of the truck and out
// of its sight and the camera's, and the next top-up refills the slot by the spawn rules.
#include <gtest/gtest.h>

#include "driving/traffic_fixture.h"
#include "platform/core/ref.h"

namespace hh::test {
namespace {

struct ClearCase {
  const char* name;
  float distance;  // from the truck along the lane
  float wall;      // height of a wall across the roads just in front of the truck; 0: none
  bool camera;     // a camera high above the truck
  bool clears;
};

class TrafficClear : public TrafficWorld, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(TrafficClear, OnlyOutOfReachAndOutOfSight) {
  const ClearCase c = GetParam();
  System();
  traffic->player = Ref<Transform>(truck.transform());
  if (c.wall > 0) Wall({0, 0, -5}, {40, c.wall, 1});
  if (c.camera) {
    GameObject& eye = world.CreateObject("Eye");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition(truck.transform().position() + Vector3{0, 30, 0});
  }
  const Vector3 at = truck.transform().position() + Vector3{2, 0, c.distance};
  TrafficCar* car = world.Instantiate(carTemplate, at, Quaternion::identity()).GetComponent<TrafficCar>();
  ASSERT_NE(car, nullptr);
  Run(0.1);  // colliders join the physics world at a step
  EXPECT_EQ(traffic->MayClear(*car), c.clears);
}

INSTANTIATE_TEST_SUITE_P(Places, TrafficClear,
                         ::testing::Values(ClearCase{"withinReach", 30, 10, false, false},
                                           ClearCase{"inPlainView", 120, 0, false, false},
                                           ClearCase{"overALowWall", 120, 2, false, false},
                                           ClearCase{"behindATallWall", 120, 10, false, true},
                                           ClearCase{"seenByTheCamera", 120, 10, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A wreck out of the truck's sight is cleared once it has lain its time and the count is topped up again
// with a car placed by the spawn rules; a wreck in plain view stays.
TEST_F(TrafficWorld, AWreckOutOfSightIsClearedAndItsSlotRefilled) {
  EvenRoad("Road", 30, 300);
  GameObject& screen = Screen();
  System(1);
  Run(5.1);
  ASSERT_EQ(traffic->nVehicles, 1);
  TrafficCar* first = Cars().at(0);
  const Ref<TrafficCar> wreck(first);
  Collision hard;
  hard.relativeVelocity = {0, 0, -9};
  first->OnCollisionEnter(hard);
  ASSERT_TRUE(first->crashed());
  Run(first->wreckClearAfter - 1);
  EXPECT_TRUE(wreck.alive()) << "it lies a while first";
  Run(3 * TrafficCar::kCheckEvery);
  EXPECT_FALSE(wreck.alive());
  ASSERT_EQ(traffic->nVehicles, 1) << "topped up again";
  TrafficCar* next = Cars().at(0);
  EXPECT_GE(Vector3::Distance(next->transform().position(), truck.transform().position()),
            TrafficSystem::kHiddenFrom);
  // In plain view a wreck stays however long it lies.
  world.Destroy(screen);
  const Ref<TrafficCar> seen(next);
  next->OnCollisionEnter(hard);
  Run(next->wreckClearAfter + 3 * TrafficCar::kCheckEvery);
  EXPECT_TRUE(seen.alive());
  EXPECT_EQ(traffic->nVehicles, 1);
}

}  // namespace
}  // namespace hh::test
