#include <gtest/gtest.h>

#include "driving/traffic_fixture.h"

namespace hh::test {
namespace {

TEST_F(TrafficWorld, NothingHappensInTheFirstFiveSeconds) {
  EvenRoad("Road", 30, 300);
  Screen();
  System();
  Run(4.9);
  EXPECT_EQ(world.Find("CarContainer"), nullptr);
  EXPECT_EQ(traffic->nVehicles, 0);
  EXPECT_TRUE(Cars().empty());
  Run(0.2);
  EXPECT_NE(world.Find("CarContainer"), nullptr);
  EXPECT_GT(traffic->nVehicles, 0);
  EXPECT_EQ(traffic->player.get(), &truck.transform());
}

TEST_F(TrafficWorld, TheVehicleReplacesTheSceneSetPlayer) {
  EvenRoad("Road", 30, 300);
  GameObject& other = world.CreateObject("Camera");
  System().player = Ref<Transform>(other.transform());
  Run(5.1);
  EXPECT_EQ(traffic->player.get(), &truck.transform());
}

TEST_F(TrafficWorld, NoVehicleWhenTheWaitEndsMeansNoTraffic) {
  truck.SetTag("Untagged");
  EvenRoad("Road", 30, 300);
  System();
  Run(15);
  EXPECT_TRUE(Cars().empty());
  EXPECT_EQ(world.Find("CarContainer"), nullptr);
}

struct FirstFillCase {
  int maxCars;
  float around;
  int expected;
};

class FirstFill : public TrafficWorld, public ::testing::WithParamInterface<FirstFillCase> {};

// Points every 30 m from z = 15 on both lanes, the truck at z = -10 behind a wall that hides them all:
// the first fill takes them within the radius, but the nearest, 25 m away, is within the truck's reach.
TEST_P(FirstFill, PlacesUpToTheLimitWithinTheRadius) {
  const FirstFillCase c = GetParam();
  EvenRoad("Road", 30, 300);
  Screen();
  System(c.maxCars, c.around);
  Run(5.1);
  const std::vector<TrafficCar*> cars = Cars();
  EXPECT_EQ(int(cars.size()), c.expected);
  EXPECT_EQ(traffic->nVehicles, c.expected);
  EXPECT_FALSE(traffic->firstTime);
  GameObject* container = world.Find("CarContainer");
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->transform().childCount(), c.expected);
  for (TrafficCar* car : cars) {
    const Vector3 at = car->transform().position();
    EXPECT_LE(Vector3::Distance(at, truck.transform().position()), c.around);
    EXPECT_GE(Vector3::Distance(at, truck.transform().position()), TrafficSystem::kOutOfReach);
    // Placed 0.1 m over its spawn point, the car settles onto the lane from there.
    EXPECT_GE(at.y, -1e-3f);
    EXPECT_LE(at.y, 0.1f + 1e-4f);
    EXPECT_EQ(car->player.get(), &truck.transform());
    EXPECT_EQ(car->owner.get(), traffic);
    EXPECT_FLOAT_EQ(car->around, c.around);
    // Side 0 runs up the nodes at z = 0, 30, ..., side 1 down them from z = 300.
    const int gap = int(std::floor(at.z / 30));
    EXPECT_EQ(car->nextNode, car->side == 0 ? gap + 1 : 10 - gap);
  }
}

// 200 m from z = -10 reaches z = 190: points 45 .. 165 on each lane, 10 in all; 100 m reaches 45 and 75.
INSTANTIATE_TEST_SUITE_P(Limits, FirstFill,
                         ::testing::Values(FirstFillCase{8, 200, 8}, FirstFillCase{50, 200, 10},
                                           FirstFillCase{3, 200, 3}, FirstFillCase{50, 100, 4}));

struct SightCase {
  const char* name;
  float wallHeight;  // of a wall across the roads 5 m in front of the truck; 0 for none
  int cars;          // the first fill places
};

class FirstFillSight : public TrafficWorld, public ::testing::WithParamInterface<SightCase> {};

// Our rule on top of the top-ups' own: the first fill too places no car where the truck sees it, at
// 1 m or at 4 m over the ground, nor within its reach. On an open road it places none; a wall low
// enough to see over hides nothing.
TEST_P(FirstFillSight, NoCarAppearsInSightOrReach) {
  const SightCase c = GetParam();
  EvenRoad("Road", 30, 300);
  if (c.wallHeight > 0) Wall({0, 0, -5}, {40, c.wallHeight, 1});
  System(50);
  Run(5.1);
  EXPECT_EQ(traffic->nVehicles, c.cars);
  const Vector3 from = truck.transform().position();
  for (TrafficCar* car : Cars()) {
    const Vector3 at = car->transform().position();
    EXPECT_GE(Vector3::Distance(from, at), TrafficSystem::kOutOfReach);
    EXPECT_FALSE(traffic->InTheFieldOfVision(from, at));
  }
}

INSTANTIATE_TEST_SUITE_P(Walls, FirstFillSight,
                         ::testing::Values(SightCase{"open", 0, 0}, SightCase{"lowWall", 3, 0},
                                           SightCase{"tallWall", 10, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrafficWorld, ZeroMaximumDisablesTraffic) {
  EvenRoad("Road", 30, 300);
  System(0);
  Run(20);
  EXPECT_TRUE(
      Logged(LogLevel::Error, "You need to set the maximum number of vehicles in the Traffic System"));
  EXPECT_TRUE(Cars().empty());
  EXPECT_EQ(world.Find("CarContainer"), nullptr);
}

TEST_F(TrafficWorld, TopUpsPlaceCarsOnlyFarAndOutOfSight) {
  EvenRoad("Road", 30, 300);
  GameObject& screen = Screen();
  System(3);
  Run(5.1);
  ASSERT_EQ(traffic->nVehicles, 3);  // at z = 45, 75 and 105 on one lane
  std::vector<Ref<TrafficCar>> firstFill;
  for (TrafficCar* c : Cars()) firstFill.emplace_back(c);
  // With the screen gone everything is in plain view: room for more, yet no top-up places a car.
  world.Destroy(screen);
  traffic->maxVehiclesWithPlayer = 7;
  Run(10);
  EXPECT_EQ(traffic->nVehicles, 3);
  // A wall across the road at z = 100 hides the points beyond it; the lane piece through the wall
  // counts as occupied, so z = 105 stays free: z = 135 and 165 on both lanes are taken.
  Wall({0, 0, 100}, {30, 10, 1});
  Run(5);
  EXPECT_EQ(traffic->nVehicles, 7);
  const Vector3 from = truck.transform().position();
  for (TrafficCar* c : Cars()) {
    bool old = false;
    for (const Ref<TrafficCar>& f : firstFill) old = old || f.get() == c;
    if (old) continue;
    const Vector3 at = c->transform().position();
    EXPECT_GE(Vector3::Distance(from, at), TrafficSystem::kHiddenFrom);
    EXPECT_FALSE(traffic->InTheFieldOfVision(from, at - Vector3{0, 0.1f, 0}));
    EXPECT_GT(at.z, 130);
  }
}

TEST_F(TrafficWorld, SightIsClearWhenEitherLineIsFree) {
  System();
  Wall({0, 0, 20}, {10, 2, 1});  // blocks 1 m above the ground, not 4 m
  world.Tick(kFrame);            // walls join the physics world at a step
  EXPECT_TRUE(traffic->InTheFieldOfVision({0, 0, 0}, {0, 0, 40}));
  Wall({0, 0, 25}, {10, 10, 1});
  world.Tick(kFrame);
  EXPECT_FALSE(traffic->InTheFieldOfVision({0, 0, 0}, {0, 0, 40}));
}

TEST_F(TrafficWorld, RemovalLowersTheCountAndFreesSlotsForTopUps) {
  EvenRoad("Road", 30, 600);
  Wall({0, 0, 100}, {30, 10, 1});
  System(4);
  Run(5.1);
  ASSERT_EQ(traffic->nVehicles, 4);
  // The truck drives off the far end; the cars left behind remove themselves at their next check.
  truck.transform().SetPosition({0, 0, 900});
  Run(5);
  EXPECT_EQ(traffic->nVehicles, int(Cars().size()));
  EXPECT_LT(traffic->nVehicles, 4);
}

TEST_F(TrafficWorld, NeverMoreCarsThanTheLimitAndTheCountMatchesTheScene) {
  EvenRoad("Road", 30, 1200);
  for (float z = 100; z < 1200; z += 150) Wall({0, 0, z}, {30, 10, 1});  // each hides what lies beyond it
  System(6);
  Run(5.1);
  int most = 0;
  for (int i = 0; i < 60 * 60; ++i) {
    truck.transform().SetPosition({0, 0, -10 + float(i) * 0.25f});
    world.Tick(kFrame);
    ASSERT_LE(traffic->nVehicles, 6);
    ASSERT_EQ(traffic->nVehicles, int(Cars().size()));
    most = std::max(most, traffic->nVehicles);
  }
  EXPECT_EQ(most, 6);
}

TEST_F(TrafficWorld, CarsAlreadyInTheContainerCountAsTheFirstFill) {
  EvenRoad("Road", 30, 300);
  GameObject& container = world.CreateObject("CarContainer");
  std::vector<TrafficCar*> parked;
  for (int i = 0; i < 3; ++i) {
    GameObject& car =
        world.Instantiate(carTemplate, Vector3{2, 0.1f, 20.0f + 30 * i}, Quaternion::identity());
    car.transform().SetParent(&container.transform(), true);
    parked.push_back(car.GetComponent<TrafficCar>());
  }
  System(5);
  Run(5.1);
  EXPECT_EQ(traffic->nVehicles, 3);
  EXPECT_FALSE(traffic->firstTime);
  EXPECT_FALSE(traffic->_player);
  EXPECT_EQ(parked[0]->player.get(), nullptr);
  // The second fill links every car to the player first, then tops up (nothing is hidden here).
  Run(5);
  EXPECT_TRUE(traffic->_player);
  for (TrafficCar* car : parked) {
    EXPECT_EQ(car->player.get(), &truck.transform());
    EXPECT_EQ(car->owner.get(), traffic);
    EXPECT_FLOAT_EQ(car->around, 200);
  }
  EXPECT_EQ(traffic->nVehicles, 3);
}

TEST_F(TrafficWorld, NoCarAndNoRoadAsksForTheCityAgain) {
  System();
  Run(5.1);
  EXPECT_TRUE(Logged(LogLevel::Info, "Need to generate the city again to use the updated traffic system"));
  EXPECT_TRUE(traffic->firstTime);
}

TEST_F(TrafficWorld, TopUpsStandStillWhilePaused) {
  EvenRoad("Road", 30, 300);
  System();
  world.time.timeScale = 0;
  Run(20);
  EXPECT_EQ(world.Find("CarContainer"), nullptr);
  world.time.timeScale = 1;
  Run(5.1);
  EXPECT_NE(world.Find("CarContainer"), nullptr);
}

}  // namespace
}  // namespace hh::test
