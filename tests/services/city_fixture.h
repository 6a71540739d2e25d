#pragma once
// A small road world for the city stand-in: physics, straight road segments along +Z and cars that
// are 1.3 t boxes, driven by hand one frame at a time.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/city/road_segment.h"
#include "platform/city/traffic_car.h"
#include "platform/city/traffic_light.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"

namespace hh::test {

// Counts the cars that report their removal, and their collisions; `rig` is the player's vehicle, and
// a car that has given up may leave when `mayClear` says so.
class CarCounter : public Behaviour, public TrafficCarOwner {
  HH_CLASS(CarCounter, Behaviour)

 public:
  int removed = 0;
  int hits = 0;
  Ref<Transform> rig;
  bool mayClear = true;
  void OnTrafficCarRemoved(TrafficCar&) override { ++removed; }
  void OnTrafficCarHit(TrafficCar&, const Collision&) override { ++hits; }
  bool IsPlayerRig(const Transform& t) const override { return rig && t.IsChildOf(*rig.get()); }
  bool MayClear(const TrafficCar&) override { return mayClear; }
};

class CityWorld : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;
  static constexpr float kLane = 4;

  World world{WorldOptions{.echoLog = false, .captureLog = true}};
  Physics& physics = world.AddSystem<Physics>();
  std::shared_ptr<WpData> table = std::make_shared<WpData>();

  // A straight segment along +Z at x = 0 with nodes at the given z values.
  RoadSegment& Road(const char* name, std::vector<float> zs, float x = 0);
  RoadSegment& Path(const char* name, const std::vector<Vector3>& nodes);
  // Shares one lane table between the segments and links their lanes.
  void Link(std::vector<RoadSegment*> segments);
  // A car on the lane at its node `node`, heading for the next node.
  TrafficCar& Car(RoadSegment& road, int side, int node, float cruise = 10, float metresIn = 0);
  // A static box standing on the road.
  GameObject& Block(Vector3 at, Vector3 size = {3, 2, 1});
  // A dynamic box of `mass` kg with no gravity, its bottom `bottom` m above the road under `at`.
  Rigidbody& Heavy(Vector3 at, Vector3 size, float bottom, float yaw = 0, float mass = 9000);
  void Run(double seconds) {
    for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) world.Tick(kFrame);
  }
};

}  // namespace hh::test
