/*
 * Builds small traffic scenes for tests: roads from node positions, cars placed on their lanes,
 * and static or moving boxes to get in the way. Road turns a list of z values into nodes and hands
 * them to Path, which creates the segment. Link then joins segments through one shared lane table,
 * and Car places a vehicle using the segment's own lane geometry.
 */
#include "services/city_fixture.h"

#include <string>

namespace hh::test {

HH_BIND(CarCounter) {
  b.field("removed", &CarCounter::removed);
  b.field("hits", &CarCounter::hits);
}

RoadSegment& CityWorld::Road(const char* name, std::vector<float> zs, float x) {
  std::vector<Vector3> nodes;
  for (float z : zs) nodes.push_back({x, 0, z});
  return Path(name, nodes);
}

RoadSegment& CityWorld::Path(const char* name, const std::vector<Vector3>& nodes) {
  GameObject& o = world.CreateObject(name);
  RoadSegment& road = o.AddComponent<RoadSegment>();
  road.laneWidth = kLane;
  road.widthInUse = kLane;
  for (size_t i = 0; i < nodes.size(); ++i)
    world.CreateObject(std::to_string(i), &o.transform()).transform().SetPosition(nodes[i]);
  // Comes after the loop, when all node children exist and stand in place.
  road.ResetWaypoints();
  return road;
}

void CityWorld::Link(std::vector<RoadSegment*> segments) {
  // Each segment gets two entries, one per side, at 2 x i + side: side 1 of the third segment is
  // entry 5. The table is filled anew on each call, so segments that should connect belong in the
  // same call.
  table->Reset(segments.size() * 2);
  for (size_t i = 0; i < segments.size(); ++i) {
    for (int side = 0; side < 2; ++side) {
      const size_t e = 2 * i + size_t(side);
      table->tsActive[e] = true;
      table->tf01[e] = segments[i]->NodePosition(side, 0);
      table->tsParent[e] = Ref<RoadSegment>(segments[i]);
      table->tsSide[e] = side;
    }
    segments[i]->wpData = table;
  }
  // Linking waits until the table is complete and every segment points to it, and the first pass
  // covers all segments before the second begins.
  for (RoadSegment* s : segments) s->LinkLanes(true);
  for (RoadSegment* s : segments) s->LinkLanes(false);
}

TrafficCar& CityWorld::Car(RoadSegment& road, int side, int node, float cruise, float metresIn) {
  GameObject& o = world.CreateObject("Car");
  o.transform().SetPositionAndRotation(road.PointAlong(side, node, metresIn), road.HeadingAt(side, node));
  BoxCollider& box = o.AddComponent<BoxCollider>();
  box.size = {1.8f, 1.4f, 4.4f};
  // Half the height is 0.7, so the box reaches from 0.2 to 1.6 above the car's origin and clears
  // the road.
  box.center = {0, 0.9f, 0};
  Rigidbody& body = o.AddComponent<Rigidbody>();
  body.mass = 1300;
  TrafficCar& car = o.AddComponent<TrafficCar>();
  car.road = Ref<RoadSegment>(road);
  car.side = side;
  // The car starts at node and heads for the one after it, so node must not be the last on its
  // lane.
  car.nextNode = node + 1;
  car.cruiseSpeed = cruise;
  return car;
}

GameObject& CityWorld::Block(Vector3 at, Vector3 size) {
  GameObject& o = world.CreateObject("Block");
  o.transform().SetPosition(at);
  BoxCollider& box = o.AddComponent<BoxCollider>();
  box.size = size;
  // Raised by half its height, so at marks the middle of the underside.
  box.center = {0, size.y * 0.5f, 0};
  return o;
}

Rigidbody& CityWorld::Heavy(Vector3 at, Vector3 size, float bottom, float yaw, float mass) {
  GameObject& o = world.CreateObject("Heavy");
  // Only x and z of at are used; the height comes from bottom.
  o.transform().SetPositionAndRotation({at.x, bottom, at.z}, Quaternion::Euler(0, yaw, 0));
  BoxCollider& box = o.AddComponent<BoxCollider>();
  box.size = size;
  box.center = {0, size.y * 0.5f, 0};
  Rigidbody& body = o.AddComponent<Rigidbody>();
  body.mass = mass;
  body.useGravity = false;
  return body;
}

}  // namespace hh::test
