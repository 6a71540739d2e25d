/*
 * Checks that the spawner's hand setting reaches the road's lanes, the light switcher, the
 * markings and the cars placed. Two tests set the hand and run past the five-second wait, so the
 * first fill applies it; the last calls LoadCars directly, with an old-style light in the scene.
 */
#include <gtest/gtest.h>

#include "driving/traffic_fixture.h"
#include "platform/city/traffic_light.h"

namespace hh::test {
namespace {

// Expected results for one hand value. The lane runs at half the width in use, so a width of 4
// puts side 0 at x = 2 and -4 mirrors it to x = -2.
struct SideCase {
  int hand;
  float widthInUse;
  bool roadMark;
  bool roadMarkRev;
  float laneX;  // where side 0 runs on a road up +Z at x = 0
};

class DrivingSide : public TrafficWorld, public ::testing::WithParamInterface<SideCase> {};

TEST_P(DrivingSide, LanesLightsAndMarkingsFollowTheHand) {
  const SideCase c = GetParam();
  RoadSegment& road = EvenRoad("Road", 30, 300);
  GameObject& lights = world.CreateObject("Lights");
  TrafficLightSwitcher& switcher = lights.AddComponent<TrafficLightSwitcher>();
  GameObject& mark = world.CreateObject("Road-Mark");
  GameObject& markChild = world.CreateObject("RoadMark", &mark.transform());
  GameObject& rev = world.CreateObject("Road-Mark-Rev");
  GameObject& revChild = world.CreateObject("RoadMarkRev", &rev.transform());
  Screen();
  // The hand has to be set before the wait ends. Ten gaps on two sides give 20 points, so a limit
  // of 50 cuts neither lane short.
  System(50).trafficLightHand = c.hand;
  Run(5.1);
  EXPECT_EQ(traffic->trafficLightHand, c.hand);
  EXPECT_EQ(switcher.side, c.hand);
  EXPECT_EQ(road.rightHand, c.hand);
  EXPECT_FLOAT_EQ(road.widthInUse, c.widthInUse);
  EXPECT_EQ(markChild.activeSelf(), c.roadMark);
  EXPECT_EQ(revChild.activeSelf(), c.roadMarkRev);
  ASSERT_FALSE(Cars().empty());
  for (TrafficCar* car : Cars()) {
    const float x = car->transform().position().x;
    EXPECT_NEAR(x, car->side == 0 ? c.laneX : -c.laneX, 1e-3f);
  }
}

// Hands 1 and 2 expect the same mirrored lanes and reversed marking; they differ only in the value
// handed on to the switcher and the road.
INSTANTIATE_TEST_SUITE_P(Hands, DrivingSide,
                         ::testing::Values(SideCase{0, 4, true, false, 2}, SideCase{1, -4, false, true, -2},
                                           SideCase{2, -4, false, true, -2}));

TEST_F(TrafficWorld, OneWayDoubleLineUnderLeftHandTrafficTakesTheOtherLane) {
  RoadSegment& road = EvenRoad("Road", 30, 300);
  road.oneway = true;
  road.doubleLine = true;
  Screen();
  System(50).trafficLightHand = 1;
  Run(5.1);
  ASSERT_FALSE(Cars().empty());
  for (TrafficCar* car : Cars()) {
    // Side 0's points lie at x = -2 under left-hand traffic.
    const int pointSide = car->transform().position().x < 0 ? 0 : 1;
    // The car's side is the opposite of its point's, so the point's side has to be read from x: a
    // car at x = -2 stands on a side 0 point yet drives as side 1.
    EXPECT_EQ(car->side, 1 - pointSide);
  }
}

// The object named Traffic-Light-T selects the old path: hand 1 would otherwise turn the width to
// -4 and set the road's hand to 1.
TEST_F(TrafficWorld, OldTrafficLightsOnlyRebuildTheLanes) {
  RoadSegment& road = EvenRoad("Road", 30, 300);
  world.CreateObject("Traffic-Light-T");
  GameObject& mark = world.CreateObject("Road-Mark");
  GameObject& markChild = world.CreateObject("RoadMark", &mark.transform());
  markChild.SetActive(false);
  System().LoadCars(1);
  EXPECT_TRUE(
      Logged(LogLevel::Warning,
             "It is not compatible with the previous traffic system.\nTo use the new system you need to "
             "generate the city again"));
  EXPECT_FLOAT_EQ(road.widthInUse, 4);  // left as it was
  EXPECT_EQ(road.rightHand, 0);
  EXPECT_FALSE(markChild.activeSelf());
  // Despite the warning, the lanes are built and spawn points exist.
  EXPECT_FALSE(traffic->wpDataSpawn.empty());
}

}  // namespace
}  // namespace hh::test
