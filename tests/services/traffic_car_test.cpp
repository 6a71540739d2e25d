#include <gtest/gtest.h>

#include "services/city_fixture.h"

namespace hh::test {
namespace {

class TrafficCarTest : public CityWorld {};

TEST_F(TrafficCarTest, FollowsItsLaneAtCruiseSpeedIntoTheLinkedSegment) {
  RoadSegment& a = Road("A", {0, 30, 60});
  RoadSegment& b = Road("B", {60, 90, 120});
  Link({&a, &b});
  TrafficCar& car = Car(a, 0, 0, 10);
  Run(2);
  EXPECT_GT(car.speed(), 0);
  Run(7);  // 20 m to reach cruise speed, then 50 m: 10 m into the next segment
  const Vector3 at = car.transform().position();
  EXPECT_NEAR(at.x, 2, 0.01f);  // stays on its lane
  EXPECT_GT(at.z, 68);
  EXPECT_EQ(car.road.get(), &b);
  EXPECT_NEAR(car.speed(), 10, 0.01f);
  EXPECT_NEAR((car.transform().forward() - Vector3::forward()).magnitude(), 0, 0.01f);
}

TEST_F(TrafficCarTest, StopsShortOfARedLightAndGoesOnGreen) {
  RoadSegment& road = Road("Road", {0, 30, 60, 90});
  GameObject& o = world.CreateObject("Light");
  TrafficLight& light = o.AddComponent<TrafficLight>();
  light.road = Ref<RoadSegment>(road);
  light.side = 0;
  light.node = 2;
  light.greenTime = 5;
  light.amberTime = 1;
  light.redTime = 14;
  light.offset = 6;  // red for the first 14 s
  TrafficCar& car = Car(road, 0, 0, 10);
  Run(12);
  EXPECT_EQ(light.phase(), LightPhase::Red);
  const float nose = car.transform().position().z + car.noseOffset;
  EXPECT_LT(nose, 60);
  EXPECT_GT(nose, 55);
  EXPECT_FLOAT_EQ(car.speed(), 0);
  Run(4);
  EXPECT_TRUE(light.green());
  EXPECT_GT(car.transform().position().z, 60);
}

TEST_F(TrafficCarTest, KeepsItsGapToAnObstacleOnTheLane) {
  RoadSegment& road = Road("Road", {0, 40, 80, 120});
  Block({2, 0, 60});
  TrafficCar& car = Car(road, 0, 0, 12);
  Run(15);
  const float nose = car.transform().position().z + car.noseOffset;
  EXPECT_FLOAT_EQ(car.speed(), 0);
  EXPECT_LT(nose, 59.5f);  // the block's face
  EXPECT_GT(nose, 59.5f - car.gap - 1.5f);
}

TEST_F(TrafficCarTest, SeesWhatStandsOnlyInFrontOfACorner) {
  RoadSegment& road = Road("Road", {0, 40, 80, 120});
  Block({3.2f, 0, 60}, {1, 2, 1});  // covers x 2.7 .. 3.7; the car spans 1.1 .. 2.9
  TrafficCar& car = Car(road, 0, 0, 12);
  Run(15);
  EXPECT_FLOAT_EQ(car.speed(), 0);
  EXPECT_LT(car.transform().position().z + car.noseOffset, 59.5f);
}

TEST_F(TrafficCarTest, AFastCarFollowsASlowOneWithoutClosingUp) {
  RoadSegment& road = Road("Road", {0, 100, 200, 300, 400});
  TrafficCar& slow = Car(road, 0, 0, 4, 30);
  TrafficCar& fast = Car(road, 0, 0, 12);
  float closest = 1e9f;
  for (int i = 0; i < 20 * 60; ++i) {
    world.Tick(kFrame);
    const float between = slow.transform().position().z - fast.transform().position().z - 4.4f;
    closest = std::min(closest, between);
  }
  EXPECT_GT(closest, 1.0f);
  EXPECT_NEAR(fast.speed(), 4, 0.5f);
}

struct RemovalCase {
  float around;
  float playerDistance;
  bool removed;
};

class TrafficCarRemoval : public CityWorld, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(TrafficCarRemoval, LeavesOnlyWhenFartherThanItsRemovalDistance) {
  const RemovalCase c = GetParam();
  RoadSegment& road = Road("Road", {0, 30});
  CarCounter& counter = world.CreateObject("Counter").AddComponent<CarCounter>();
  GameObject& player = world.CreateObject("Player");
  player.transform().SetPosition({c.playerDistance, 0, 0});
  TrafficCar& car = Car(road, 0, 0, 0);
  Ref<TrafficCar> ref(car);
  car.around = c.around;
  car.player = Ref<Transform>(player.transform());
  car.owner = Ref<Behaviour>(counter);
  car.StartRemovalCheck();
  Run(4.9);  // the first check comes after 5 s
  EXPECT_TRUE(ref.alive());
  Run(0.2);
  EXPECT_EQ(!ref.alive(), c.removed);
  EXPECT_EQ(counter.removed, c.removed ? 1 : 0);
  Run(10);
  EXPECT_EQ(counter.removed, c.removed ? 1 : 0);  // counted out once
}

INSTANTIATE_TEST_SUITE_P(Distances, TrafficCarRemoval,
                         ::testing::Values(RemovalCase{50, 40, false}, RemovalCase{50, 60, true},
                                           RemovalCase{0, 190, false}, RemovalCase{0, 210, true}));

TEST_F(TrafficCarTest, LaterPlayerMoveTriggersRemovalAtTheNextCheck) {
  RoadSegment& road = Road("Road", {0, 30});
  GameObject& player = world.CreateObject("Player");
  TrafficCar& car = Car(road, 0, 0, 0);
  Ref<TrafficCar> ref(car);
  car.around = 100;
  car.player = Ref<Transform>(player.transform());
  car.StartRemovalCheck();
  Run(6);
  EXPECT_TRUE(ref.alive());
  player.transform().SetPosition({0, 0, 500});
  Run(5);
  EXPECT_FALSE(ref.alive());
}

TEST_F(TrafficCarTest, AHardHitStopsItForGood) {
  RoadSegment& road = Road("Road", {0, 100, 200});
  TrafficCar& car = Car(road, 0, 0, 10);
  Run(3);
  ASSERT_GT(car.speed(), 0);
  Collision soft;
  soft.relativeVelocity = {0, 0, 2};
  car.OnCollisionEnter(soft);
  EXPECT_FALSE(car.crashed());
  Collision hard;
  hard.relativeVelocity = {0, 0, 9};
  car.OnCollisionEnter(hard);
  EXPECT_TRUE(car.crashed());
  Run(4);
  EXPECT_FLOAT_EQ(car.speed(), 0);
}

TEST_F(TrafficCarTest, ABodyRammingItStopsIt) {
  RoadSegment& road = Road("Road", {0, 100, 200});
  TrafficCar& car = Car(road, 0, 0, 0);
  GameObject& ram = world.CreateObject("Ram");
  ram.transform().SetPosition({8, 0.9f, 0});
  ram.AddComponent<BoxCollider>().size = {2, 1.2f, 2};
  Rigidbody& body = ram.AddComponent<Rigidbody>();
  body.mass = 5000;
  body.useGravity = false;
  Run(0.1);
  body.SetVelocity({-15, 0, 0});
  Run(1);
  EXPECT_TRUE(car.crashed());
}

}  // namespace
}  // namespace hh::test
