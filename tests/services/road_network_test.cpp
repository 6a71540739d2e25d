// The road network of a scene's segments: the shortest way along the roads between two points, joined
// at ends and T junctions, one-way roads driven forward only.
#include "platform/city/road_network.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/city/road_segment.h"
#include "platform/core/world.h"

namespace hh {
namespace {

class RoadNetworkTest : public ::testing::Test {
 protected:
  RoadSegment& Road(const char* name, std::vector<Vector3> nodes, bool oneway = false) {
    GameObject& o = world.CreateObject(name);
    RoadSegment& road = o.AddComponent<RoadSegment>();
    road.oneway = oneway;
    for (size_t i = 0; i < nodes.size(); ++i)
      world.CreateObject(std::to_string(i), &o.transform()).transform().SetPosition(nodes[i]);
    road.ResetWaypoints();
    segments.push_back(&road);
    return road;
  }
  // A 100 x 200 rectangle of four roads, corner to corner, clockwise seen from above.
  void Block(bool oneway = false) {
    Road("West", {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}}, oneway);
    Road("North", {{0, 0, 200}, {100, 0, 200}}, oneway);
    Road("East", {{100, 0, 200}, {100, 0, 0}}, oneway);
    Road("South", {{100, 0, 0}, {0, 0, 0}}, oneway);
  }

  World world{WorldOptions{.echoLog = false, .captureLog = true}};
  std::vector<RoadSegment*> segments;
};

TEST_F(RoadNetworkTest, TakesTheShorterWayRoundAndJoinsTheRoadsStraightFromBothPlaces) {
  Block();
  const RoadNetwork roads(segments);
  EXPECT_EQ(roads.nodeCount(), 5) << "shared corners are one node each";
  // From beside the west road at z = 50 to beside the east road at z = 20: round the south side.
  const RoadNetwork::Way way = roads.Shortest({-10, 0, 50}, {115, 0, 20});
  EXPECT_NEAR(way.length, 10 + 50 + 100 + 20 + 15, 1e-3f);
  ASSERT_GE(way.points.size(), 4u);
  EXPECT_EQ(way.points.front(), (Vector3{-10, 0, 50}));
  EXPECT_EQ(way.points[1], (Vector3{0, 0, 50}));
  EXPECT_EQ(way.points.back(), (Vector3{115, 0, 20}));
  // Near the north side, round the north.
  EXPECT_NEAR(roads.Shortest({0, 0, 190}, {100, 0, 170}).length, 10 + 100 + 30, 1e-3f);
  // Along one road without leaving it.
  EXPECT_NEAR(roads.Shortest({0, 0, 20}, {0, 0, 80}).length, 60, 1e-3f);
}

TEST_F(RoadNetworkTest, OneWayRoadsAreDrivenForwardOnly) {
  Block(/*oneway=*/true);  // clockwise: up the west side, east along the north, down the east side
  const RoadNetwork roads(segments);
  EXPECT_NEAR(roads.Shortest({0, 0, 20}, {0, 0, 80}).length, 60, 1e-3f);
  EXPECT_NEAR(roads.Shortest({0, 0, 80}, {0, 0, 20}).length, 120 + 100 + 200 + 100 + 20, 1e-3f)
      << "all the way round the block";
  EXPECT_NEAR(roads.Shortest({0, 0, 50}, {100, 0, 20}).length, 150 + 100 + 180, 1e-3f);
}

TEST_F(RoadNetworkTest, ARoadEndingOnTheSideOfAnotherJoinsItThere) {
  Road("Main", {{0, 0, 0}, {0, 0, 200}});
  Road("Spur", {{0, 0, 120}, {80, 0, 120}});  // its first node lies on Main's side, no node there
  const RoadNetwork roads(segments);
  EXPECT_NEAR(roads.Shortest({0, 0, 10}, {80, 0, 125}).length, 110 + 80 + 5, 1e-3f);
  EXPECT_NEAR(roads.Shortest({0, 0, 190}, {80, 0, 120}).length, 70 + 80, 1e-3f);
}

TEST_F(RoadNetworkTest, WithoutRoadsTheWayIsStraight) {
  const RoadNetwork roads(segments);
  EXPECT_TRUE(roads.empty());
  const RoadNetwork::Way way = roads.Shortest({0, 0, 0}, {30, 0, 40});
  EXPECT_FLOAT_EQ(way.length, 50);
  EXPECT_EQ(way.points.size(), 2u);
}

}  // namespace
}  // namespace hh
