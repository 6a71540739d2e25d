/*
 * Checks what LoadCars derives from the road nodes: the spawn points, and the lane table that
 * links segments to one another. Roads and their one-way flags must be in place before the call.
 * Most tests call it directly and never tick the world, so they look at the tables alone; the last
 * goes through the timed start.
 */
#include <gtest/gtest.h>

#include "driving/traffic_fixture.h"

namespace hh::test {
namespace {

// Each offset is half of its gap, measured from the node where the gap starts. Nodes 0, 10, 40,
// 60, 100 have gaps 10, 30, 20 and 40; only 30 and 40 exceed 20, giving 15 and 20.
struct GapCase {
  std::vector<float> zs;
  std::vector<float> offsets;  // expected locateZ of side 0's points, in order
};

class SpawnGaps : public TrafficWorld, public ::testing::WithParamInterface<GapCase> {};

TEST_P(SpawnGaps, APointHalfwayAlongEveryGapLongerThan20m) {
  const GapCase c = GetParam();
  RoadSegment& road = Road("Road", c.zs);
  System().LoadCars(0);
  std::vector<const WpDataSpawn*> side0;
  // The pointers stay valid because nothing changes the spawn list after LoadCars.
  for (const WpDataSpawn& p : traffic->wpDataSpawn)
    if (p.side == 0) side0.push_back(&p);
  ASSERT_EQ(side0.size(), c.offsets.size());
  for (size_t i = 0; i < side0.size(); ++i) {
    const WpDataSpawn& p = *side0[i];
    EXPECT_FLOAT_EQ(p.locateZ, c.offsets[i]);
    EXPECT_EQ(p.wayScript.get(), &road);
    const Vector3 from = road.NodePosition(0, p.node);
    EXPECT_NEAR(Vector3::Distance(from, p.position), p.locateZ, 1e-3f);
    // A forward z of 1 means the point faces up the road, the way side 0 runs.
    EXPECT_NEAR((p.rotation * Vector3::forward()).z, 1, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Gaps, SpawnGaps,
                         ::testing::Values(GapCase{{0, 30}, {15}}, GapCase{{0, 20}, {}},
                                           GapCase{{0, 20.5f}, {10.25f}},
                                           GapCase{{0, 10, 40, 60, 100}, {15, 20}}));

struct OneWayCase {
  bool oneway;
  bool doubleLine;
  int hand;
  bool side0;
  bool side1;
};

class OneWaySides : public TrafficWorld, public ::testing::WithParamInterface<OneWayCase> {};

TEST_P(OneWaySides, SpawnPointsOnTheSidesTheRoadCarries) {
  const OneWayCase c = GetParam();
  RoadSegment& road = Road("Road", {0, 30, 60});
  road.oneway = c.oneway;
  road.doubleLine = c.doubleLine;
  System().LoadCars(c.hand);
  // Three nodes 30 m apart leave two gaps, so a side that carries traffic has exactly two points.
  int on[2] = {0, 0};
  for (const WpDataSpawn& p : traffic->wpDataSpawn) ++on[p.side];
  EXPECT_EQ(on[0], c.side0 ? 2 : 0);
  EXPECT_EQ(on[1], c.side1 ? 2 : 0);
}

// A one-way single line carries only side 1 under hand 0 and only side 0 under hands 1 and 2. A
// double line carries both sides under either hand tried.
INSTANTIATE_TEST_SUITE_P(
    Roads, OneWaySides,
    ::testing::Values(OneWayCase{false, false, 0, true, true}, OneWayCase{true, false, 0, false, true},
                      OneWayCase{true, false, 1, true, false}, OneWayCase{true, false, 2, true, false},
                      OneWayCase{true, true, 0, true, true}, OneWayCase{true, true, 1, true, true}));

// An entry's index is twice the segment's position plus the side, so B's side 1 is entry 3. The
// one-node segment still takes entries 4 and 5, marked inactive.
TEST_F(TrafficWorld, LaneTableHasTwoEntriesPerSegment) {
  RoadSegment& a = Road("A", {0, 30});
  RoadSegment& oneWay = Road("B", {30, 60});
  oneWay.oneway = true;
  Road("Short", {100});
  System().LoadCars(0);
  const WpData& t = *traffic->wpData;
  ASSERT_EQ(t.size(), 6u);
  EXPECT_TRUE(t.tsActive[0] && t.tsActive[1]);
  EXPECT_EQ(t.tsParent[0].get(), &a);
  EXPECT_EQ(t.tsSide[1], 1);
  EXPECT_FALSE(t.tsActive[2]);  // one-way single-line: side 0 carries nothing
  EXPECT_TRUE(t.tsActive[3]);
  EXPECT_TRUE(t.tsOneway[3]);
  EXPECT_FALSE(t.tsOnewayDoubleLine[3]);
  EXPECT_FALSE(t.tsActive[4] || t.tsActive[5]);  // one node only
  // The segment shares the system's table, which NextLane below needs to find the neighbour.
  EXPECT_EQ(a.wpData, traffic->wpData);
  // The one-way lane runs back towards A and carries on into A's side 1.
  EXPECT_EQ(oneWay.NextLane(1).segment.get(), &a);
  EXPECT_EQ(oneWay.NextLane(1).side, 1);
}

TEST_F(TrafficWorld, EmptySegmentsAreDestroyed) {
  GameObject& empty = world.CreateObject("Empty");
  empty.AddComponent<RoadSegment>();
  Ref<GameObject> ref(empty);
  Road("Road", {0, 30});
  System();
  Run(5.1);
  EXPECT_FALSE(ref.alive());
  // Two entries belong to the one road left; a segment without nodes gets none, unlike one with a
  // single node.
  EXPECT_EQ(traffic->wpData->size(), 2u);
}

}  // namespace
}  // namespace hh::test
