// The way a driver takes along the roads from where the truck stands: setting off in the direction it
// faces and never turning round on the road it starts on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/city/road_network.h"
#include "platform/city/road_segment.h"
#include "platform/core/world.h"

namespace hh {
namespace {

TEST(RoadNetworkHeading, TheWaySetsOffTheWayTheDriverFaces) {
  World world{WorldOptions{.echoLog = false, .captureLog = true}};
  std::vector<RoadSegment*> segments;
  // A 100 x 200 block of two-way roads, corner to corner.
  const std::vector<std::vector<Vector3>> roads = {{{0, 0, 0}, {0, 0, 100}, {0, 0, 200}},
                                                   {{0, 0, 200}, {100, 0, 200}},
                                                   {{100, 0, 200}, {100, 0, 0}},
                                                   {{100, 0, 0}, {0, 0, 0}}};
  for (const std::vector<Vector3>& nodes : roads) {
    GameObject& o = world.CreateObject("Road");
    RoadSegment& road = o.AddComponent<RoadSegment>();
    for (size_t i = 0; i < nodes.size(); ++i)
      world.CreateObject(std::to_string(i), &o.transform()).transform().SetPosition(nodes[i]);
    road.ResetWaypoints();
    segments.push_back(&road);
  }
  const RoadNetwork network(segments);
  struct Case {
    const char* name;
    Vector3 from, to, heading;
    float length;
  };
  const Case cases[] = {
      {"no heading: straight back along the road", {0, 0, 50}, {0, 0, 20}, {}, 30},
      {"facing the target", {0, 0, 50}, {0, 0, 20}, {0, 0, -1}, 30},
      {"facing away: round the block", {0, 0, 50}, {0, 0, 20}, {0, 0, 1}, 150 + 100 + 200 + 100 + 20},
      {"facing away, the target on the next road", {0, 0, 150}, {50, 0, 0}, {0, 0, -1}, 150 + 50},
      {"facing away from the next road", {0, 0, 150}, {50, 0, 0}, {0, 0, 1}, 50 + 100 + 200 + 50},
      {"aslant: the nearer direction counts", {5, 0, 50}, {0, 0, 80}, {0.6f, 0, 0.8f}, 5 + 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RoadNetwork::Way way = network.Shortest(c.from, c.to, c.heading);
    EXPECT_NEAR(way.length, c.length, 1e-3f);
    ASSERT_GE(way.points.size(), 2u);
    EXPECT_EQ(way.points.front(), c.from);
    EXPECT_EQ(way.points.back(), c.to);
  }
}

}  // namespace
}  // namespace hh
