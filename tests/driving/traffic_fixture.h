#pragma once
// A road world for the traffic spawner: physics, road segments along +Z, the player's truck tagged
// "Vehicle" (a bare object, so it blocks no sight line) and one parked-car template.
#include <gtest/gtest.h>

#include <vector>

#include "driving/traffic_system.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace hh::test {

class TrafficWorld : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;
  static constexpr float kLane = 4;

  World world{WorldOptions{.echoLog = false, .captureLog = true}};
  Physics& physics = world.AddSystem<Physics>();
  GameObject& truck = world.CreateObject("Truck");
  GameObject& carTemplate = world.CreateTemplate("Car");
  TrafficSystem* traffic = nullptr;

  TrafficWorld();
  // A straight segment at x with nodes at the given z values.
  RoadSegment& Road(const char* name, std::vector<float> zs, float x = 0);
  // Nodes every `gap` metres from z = 0 to z = `length`.
  RoadSegment& EvenRoad(const char* name, float gap, float length, float x = 0);
  TrafficSystem& System(int maxCars = 10, float around = 200);
  GameObject& Wall(Vector3 at, Vector3 size);
  // A tall wall across the roads just in front of the truck: it hides every lane from the truck, so
  // fills may place cars anywhere out of its reach.
  GameObject& Screen() { return Wall({0, 0, -5}, {40, 10, 1}); }
  void Run(double seconds) {
    for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) world.Tick(kFrame);
  }
  std::vector<TrafficCar*> Cars() const;
  bool Logged(LogLevel level, std::string_view text) const { return world.log.Contains(level, text); }
};

}  // namespace hh::test
