#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

class TrafficCarGrade : public CityWorld, public ::testing::WithParamInterface<float> {};

// A car climbing or descending the steepest paved grade keeps to the lane's height instead of lagging
// below it uphill (its box then ploughed into the road) or floating above it downhill.
TEST_P(TrafficCarGrade, KeepsToTheLaneHeightOnAGrade) {
  const float grade = GetParam();
  RoadSegment& road = Path("Road", {{0, 0, 0}, {0, 0, 40}, {0, grade * 80, 120}, {0, grade * 80, 200}});
  TrafficCar& car = Car(road, 0, 0, 12);
  float worst = 0;
  int samples = 0;
  for (int i = 0; i < 12 * 60; ++i) {
    world.Tick(kFrame);
    const Vector3 at = car.transform().position();
    if (at.z < 60 || at.z > 110) continue;
    ++samples;
    worst = std::max(worst, std::fabs(at.y - grade * (at.z - 40)));
  }
  ASSERT_GT(samples, 100) << "the car reached the grade";
  EXPECT_NEAR(car.speed(), 12, 0.5f);
  EXPECT_LT(worst, 0.04f) << "metres off the lane's height";
}

INSTANTIATE_TEST_SUITE_P(Grades, TrafficCarGrade, ::testing::Values(0.08f, -0.08f));

enum class LaneEnd { TurnRound, Corner, Nowhere };

struct LaneEndCase {
  const char* name;
  LaneEnd end;
};

class TrafficCarLaneEnd : public CityWorld, public ::testing::WithParamInterface<LaneEndCase> {};

// At a road's end that links back onto its other lane the car turns round and drives back; at a sharp
// corner into the next segment it keeps its lane; where the lane links nowhere it stops at the end.
// Arriving at cruise speed, a car used to slide wide at the first two, lose its lane and stand as a
// wreck, and to run past the third and stand for good off the road.
TEST_P(TrafficCarLaneEnd, TheCarKeepsToTheLanesAtTheEnd) {
  const LaneEndCase c = GetParam();
  RoadSegment& road = Road("Road", {0, 40, 80});
  RoadSegment* next =
      c.end == LaneEnd::Corner ? &Path("Next", {{0, 0, 80}, {40, 0, 80}, {80, 0, 80}}) : nullptr;
  if (c.end != LaneEnd::Nowhere)
    Link(next ? std::vector<RoadSegment*>{&road, next} : std::vector<RoadSegment*>{&road});
  TrafficCar& car = Car(road, 0, 0, 12);
  float farthest = 0;
  for (int i = 0; i < 18 * 60; ++i) {
    world.Tick(kFrame);
    farthest = std::max(farthest, car.transform().position().z);
  }
  EXPECT_FALSE(car.crashed());
  const Vector3 at = car.transform().position();
  switch (c.end) {
    case LaneEnd::TurnRound:
      EXPECT_EQ(car.side, 1);
      EXPECT_NEAR(at.x, -2, 0.3f) << "on the other lane";
      EXPECT_LT(at.z, 60) << "driving back";
      EXPECT_LT(farthest, 84) << "it turned at the end";
      break;
    case LaneEnd::Corner:
      EXPECT_EQ(car.road.get(), next);
      EXPECT_NEAR(at.z, 78, 0.3f) << "on the lane";
      EXPECT_GT(at.x, 60);
      EXPECT_LT(farthest, 81.5f) << "it did not slide wide";
      break;
    case LaneEnd::Nowhere:
      EXPECT_FLOAT_EQ(car.speed(), 0);
      EXPECT_LT(at.z + car.noseOffset, 81) << "stopped at the end";
      EXPECT_GT(at.z + car.noseOffset, 76);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Ends, TrafficCarLaneEnd,
                         ::testing::Values(LaneEndCase{"turnRound", LaneEnd::TurnRound},
                                           LaneEndCase{"corner", LaneEnd::Corner},
                                           LaneEndCase{"nowhere", LaneEnd::Nowhere}),
                         [](const auto& info) { return std::string(info.param.name); });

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

struct HitRuleCase {
  const char* name;
  Vector3 relativeVelocity;  // of the other body
  Vector3 normal;            // of the contact, from the other body towards the car
  bool wrecks;
};

class TrafficCarHitRule : public CityWorld, public ::testing::WithParamInterface<HitRuleCase> {};

// What wrecks a car is the closing speed of a hit, not the speed at which it slides along something:
// a level car brushing the ground of a grade at cruise speed, or scraping along a wall, drives on.
TEST_P(TrafficCarHitRule, OnlyAHardClosingHitWrecksTheCar) {
  const HitRuleCase c = GetParam();
  RoadSegment& road = Road("Road", {0, 100, 200});
  TrafficCar& car = Car(road, 0, 0, 10);
  Run(3);
  Collision hit;
  hit.relativeVelocity = c.relativeVelocity;
  hit.contacts[0].normal = c.normal.normalized();
  hit.contactCount = 1;
  car.OnCollisionEnter(hit);
  EXPECT_EQ(car.crashed(), c.wrecks);
  Run(2);
  EXPECT_EQ(car.speed() > 5, !c.wrecks);
}

INSTANTIATE_TEST_SUITE_P(Hits, TrafficCarHitRule,
                         ::testing::Values(HitRuleCase{"headOn", {0, 0, -9}, {0, 0, -1}, true},
                                           HitRuleCase{"fromTheSide", {7, 0, 0}, {1, 0, 0}, true},
                                           HitRuleCase{"aslant", {6, 0, -6}, {1, 0, -1}, true},
                                           HitRuleCase{"groundOfAGrade", {0, 0, -11}, {0, 1, 0.08f}, false},
                                           HitRuleCase{"groundBelow", {0, -1, -12}, {0, 1, 0}, false},
                                           HitRuleCase{"scrapeAlongAWall", {0, 0, -10}, {1, 0, 0.2f}, false},
                                           HitRuleCase{"softBump", {0, 0, -3}, {0, 0, -1}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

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
