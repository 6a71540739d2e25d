/*
 * Builds the scene the traffic tests share. The constructor readies the truck and the car
 * template; the test then lays roads and walls and adds the spawner through System, which also
 * sets the traffic pointer, null until then.
 */
#include "driving/traffic_fixture.h"

#include <string>

#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"

namespace hh::test {

TrafficWorld::TrafficWorld() {
  truck.SetTag("Vehicle");
  truck.transform().SetPosition({0, 0, -10});
  BoxCollider& box = carTemplate.AddComponent<BoxCollider>();
  box.size = {1.8f, 1.4f, 4.4f};
  box.center = {0, 0.9f, 0};
  Rigidbody& body = carTemplate.AddComponent<Rigidbody>();
  body.mass = 1300;
  carTemplate.AddComponent<TrafficCar>().cruiseSpeed = 0;  // parked, so places stay put
}

RoadSegment& TrafficWorld::Road(const char* name, std::vector<float> zs, float x) {
  GameObject& o = world.CreateObject(name);
  RoadSegment& road = o.AddComponent<RoadSegment>();
  road.laneWidth = kLane;
  road.widthInUse = kLane;
  // Nodes are children of the segment named by index, in the order given; side 0 follows that
  // order.
  for (size_t i = 0; i < zs.size(); ++i)
    world.CreateObject(std::to_string(i), &o.transform()).transform().SetPosition({x, 0, zs[i]});
  return road;
}

RoadSegment& TrafficWorld::EvenRoad(const char* name, float gap, float length, float x) {
  std::vector<float> zs;
  // The extra millimetre keeps the end node when repeated adding rounds a little past the length;
  // gap 30 and length 300 give 11 nodes.
  for (float z = 0; z <= length + 1e-3f; z += gap) zs.push_back(z);
  return Road(name, zs, x);
}

TrafficSystem& TrafficWorld::System(int maxCars, float around) {
  traffic = &world.CreateObject("TrafficSystem").AddComponent<TrafficSystem>();
  traffic->IaCars = {Ref<GameObject>(carTemplate)};
  traffic->maxVehiclesWithPlayer = maxCars;
  traffic->around = around;
  return *traffic;
}

GameObject& TrafficWorld::Wall(Vector3 at, Vector3 size) {
  GameObject& o = world.CreateObject("Wall");
  o.transform().SetPosition(at);
  BoxCollider& box = o.AddComponent<BoxCollider>();
  box.size = size;
  // Raised by half its height, the wall stands on the given point: 10 high at y = 0 spans 0 to 10.
  box.center = {0, size.y * 0.5f, 0};
  return o;
}

std::vector<TrafficCar*> TrafficWorld::Cars() const {
  std::vector<TrafficCar*> cars;
  world.FindObjectsOfType(cars);
  return cars;
}

}  // namespace hh::test
