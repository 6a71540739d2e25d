#include <gtest/gtest.h>

#include "services/city_fixture.h"

namespace hh::test {
namespace {

struct LaneCase {
  float widthInUse;
  int side;
  int index;
  Vector3 expected;
};

class LaneGeometry : public CityWorld, public ::testing::WithParamInterface<LaneCase> {};

// Side 0 runs in child order, side 1 back; a positive width puts the lane right of the way it runs.
TEST_P(LaneGeometry, NodeSitsBesideTheCentreLine) {
  const LaneCase c = GetParam();
  RoadSegment& road = Road("Road", {0, 30, 60});
  road.widthInUse = c.widthInUse;
  const Vector3 at = road.NodePosition(c.side, c.index);
  EXPECT_NEAR(at.x, c.expected.x, 1e-4f);
  EXPECT_NEAR(at.z, c.expected.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Sides, LaneGeometry,
                         ::testing::Values(LaneCase{4, 0, 0, {2, 0, 0}}, LaneCase{4, 0, 2, {2, 0, 60}},
                                           LaneCase{4, 1, 0, {-2, 0, 60}}, LaneCase{4, 1, 2, {-2, 0, 0}},
                                           LaneCase{-4, 0, 1, {-2, 0, 30}}, LaneCase{-4, 1, 1, {2, 0, 30}}));

TEST_F(LaneGeometry, PointAlongAndHeadingFollowTheLane) {
  RoadSegment& road = Road("Road", {0, 30, 60});
  const Vector3 p = road.PointAlong(1, 0, 15);
  EXPECT_NEAR(p.z, 45, 1e-4f);
  EXPECT_NEAR(p.x, -2, 1e-4f);
  const Vector3 heading = road.HeadingAt(1, 0) * Vector3::forward();
  EXPECT_NEAR(heading.z, -1, 1e-4f);
}

TEST_F(LaneGeometry, JoinedSegmentsLinkLaneToLaneAndDeadEndsTurnRound) {
  RoadSegment& a = Road("A", {0, 30});
  RoadSegment& b = Road("B", {30, 60});
  Link({&a, &b});
  EXPECT_EQ(a.NextLane(0).segment.get(), &b);
  EXPECT_EQ(a.NextLane(0).side, 0);
  EXPECT_EQ(b.NextLane(1).segment.get(), &a);
  EXPECT_EQ(b.NextLane(1).side, 1);
  // At the far ends only the opposite lane of the same segment is near enough.
  EXPECT_EQ(b.NextLane(0).segment.get(), &b);
  EXPECT_EQ(b.NextLane(0).side, 1);
  EXPECT_EQ(a.NextLane(1).segment.get(), &a);
  EXPECT_EQ(a.NextLane(1).side, 0);
}

struct JoinCase {
  float x;
  float z;    // where the first segment ends
  float gap;  // to the second one's start
};

class LaneJoins : public CityWorld, public ::testing::WithParamInterface<JoinCase> {};

// A join is found wherever it lies, across the cells the lane ends are sorted into; a gap wider than
// the opposite lane is bridged by the full pass, and the nearer start wins over the farther.
TEST_P(LaneJoins, TheNearestStartWithinReachIsLinked) {
  const JoinCase c = GetParam();
  RoadSegment& a = Road("A", {c.z - 30, c.z}, c.x);
  RoadSegment& b = Road("B", {c.z + c.gap, c.z + c.gap + 30}, c.x);
  RoadSegment& far = Road("Far", {c.z + c.gap + 0.5f, c.z + c.gap + 30}, c.x);
  Link({&a, &far, &b});
  EXPECT_EQ(a.NextLane(0).segment.get(), &b);
  EXPECT_EQ(a.NextLane(0).side, 0);
  EXPECT_EQ(b.NextLane(1).segment.get(), &a);
}

INSTANTIATE_TEST_SUITE_P(Places, LaneJoins,
                         ::testing::Values(JoinCase{0, 0, 0}, JoinCase{0, 0, 3}, JoinCase{-10, 9.99f, 0.2f},
                                           JoinCase{-0.01f, -10, 3}, JoinCase{5000, -1234.5f, 1},
                                           JoinCase{-7777.7f, 8888.8f, 3}));

TEST_F(LaneGeometry, SwitcherShowsTheSetOfTheDrivingSide) {
  GameObject& o = world.CreateObject("Lights");
  TrafficLightSwitcher& s = o.AddComponent<TrafficLightSwitcher>();
  GameObject& right = world.CreateObject("R", &o.transform());
  GameObject& left = world.CreateObject("L", &o.transform());
  GameObject& alt = world.CreateObject("A", &o.transform());
  s.rightHandLights = Ref<GameObject>(right);
  s.leftHandLights = Ref<GameObject>(left);
  s.leftHandAltLights = Ref<GameObject>(alt);
  const struct {
    int side;
    bool r, l, a;
  } cases[] = {{0, true, false, false}, {1, false, true, false}, {2, false, false, true}};
  for (const auto& c : cases) {
    s.SetSide(c.side);
    EXPECT_EQ(s.side, c.side);
    EXPECT_EQ(right.activeSelf(), c.r) << c.side;
    EXPECT_EQ(left.activeSelf(), c.l) << c.side;
    EXPECT_EQ(alt.activeSelf(), c.a) << c.side;
  }
  s.leftHandAltLights.reset();
  s.SetSide(2);  // no alternative set: the left-hand one
  EXPECT_TRUE(left.activeSelf());
}

}  // namespace
}  // namespace hh::test
