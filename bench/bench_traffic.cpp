// Cost of traffic: the set-up when traffic starts (lane tables, lane links and spawn points over a
// road network of 100, 1,000 and 10,000 segments), and a headless mission frame with the cars driving.
#include <benchmark/benchmark.h>

#include <string>

#include "content/mission/mission_scene.h"
#include "driving/traffic_system.h"
#include "platform/city/road_segment.h"
#include "platform/city/traffic_car.h"
#include "platform/core/world.h"

namespace {

using namespace hh;

constexpr int kRowLength = 100;       // segments end to end in one street
constexpr float kSegmentLength = 50;  // two node gaps of 25 m: a spawn point in each
constexpr float kStreetGap = 30;

// Streets of segments joined end to end (their lanes link), the player's truck at one corner.
struct RoadNetwork {
  World world{WorldOptions{.echoLog = false}};
  TrafficSystem* traffic = nullptr;

  explicit RoadNetwork(int segments) {
    GameObject& roads = world.CreateObject("Roads");
    for (int i = 0; i < segments; ++i) {
      const float x0 = float(i % kRowLength) * kSegmentLength, z = float(i / kRowLength) * kStreetGap;
      GameObject& o = world.CreateObject("Road", &roads.transform());
      RoadSegment& road = o.AddComponent<RoadSegment>();
      road.laneWidth = 4;
      for (int k = 0; k < 3; ++k)
        world.CreateObject(std::to_string(k), &o.transform())
            .transform()
            .SetPosition({x0 + float(k) * kSegmentLength * 0.5f, 0, z});
    }
    GameObject& truck = world.CreateObject("Truck");
    truck.SetTag("Vehicle");
    GameObject& car = world.CreateTemplate("Car");
    car.AddComponent<TrafficCar>().cruiseSpeed = 0;
    traffic = &world.CreateObject("TrafficSystem").AddComponent<TrafficSystem>();
    traffic->IaCars = {Ref<GameObject>(car)};
    traffic->player = Ref<Transform>(truck.transform());
    traffic->maxVehiclesWithPlayer = 10;
  }
};

void BM_TrafficSetUp(benchmark::State& state) {
  RoadNetwork network(int(state.range(0)));
  for (auto _ : state) {
    network.traffic->LoadCars(0);
    benchmark::DoNotOptimize(network.traffic->wpDataSpawn.data());
  }
  state.counters["spawn_points"] = double(network.traffic->wpDataSpawn.size());
}
BENCHMARK(BM_TrafficSetUp)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The mission scene headless, 10 s in: the truck stands at its start, the cars drive their lanes
// (sensor sweeps, lights, bodies in Bullet) and the fills top them up.
void BM_MissionFrameWithTraffic(benchmark::State& state) {
  World world{WorldOptions{.echoLog = false}};
  world.SetBuildList({{"Mission", content::BuildMission}});
  world.LoadSceneNow(0);
  for (int i = 0; i < 600; ++i) world.Tick(1.0 / 60);
  for (auto _ : state) world.Tick(1.0 / 60);
  GameObject* o = world.Find("TrafficSystem");
  const TrafficSystem* traffic = o ? o->GetComponent<TrafficSystem>() : nullptr;
  state.counters["cars"] = traffic ? double(traffic->nVehicles) : 0;
}
BENCHMARK(BM_MissionFrameWithTraffic)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
