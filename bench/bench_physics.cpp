// Cost of the physics layer: one step of a loaded truck and trailer, and a line cast across a scene.
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"

namespace {

using namespace hh;

WorldOptions Quiet() {
  WorldOptions o;
  o.echoLog = false;
  return o;
}

GameObject& Solid(World& w, const char* name, Vector3 at, Vector3 size, Transform* parent = nullptr) {
  GameObject& o = w.CreateObject(name, parent);
  o.transform().SetPosition(at);
  o.AddComponent<BoxCollider>().size = size;
  return o;
}

// A truck (8 x 3 x 2.5 m, 8 t) and a trailer (5 t) on flat ground with 20 logs resting on them, and
// the trailer's load zone as a trigger.
struct LoadedTruck {
  World world{Quiet()};
  Physics& physics = world.AddSystem<Physics>();
  std::vector<Rigidbody*> bodies;

  LoadedTruck() {
    Solid(world, "Ground", {0, -0.5f, 0}, {400, 1, 400});
    GameObject& truck = Solid(world, "Truck", {0, 1.6f, 6}, {2.5f, 3, 8});
    bodies.push_back(&truck.AddComponent<Rigidbody>());
    bodies.back()->mass = 8000;
    GameObject& trailer = Solid(world, "Trailer", {0, 0.6f, -6}, {2.5f, 1.1f, 10});
    bodies.push_back(&trailer.AddComponent<Rigidbody>());
    bodies.back()->mass = 5000;
    GameObject& zone = Solid(world, "LoadZone", {0, 2, -6}, {2.4f, 2, 9.5f}, &trailer.transform());
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    for (int i = 0; i < 20; ++i) {
      bool onTruck = i < 6;
      int row = onTruck ? i : i - 6;
      float x = -0.9f + 0.45f * float(row % 5);
      float y = (onTruck ? 3.35f : 1.4f) + 0.42f * float(row / 5);
      GameObject& log = world.CreateObject("Log", onTruck ? nullptr : &zone.transform());
      log.SetTag("wood");
      log.transform().SetPosition({x, y, onTruck ? 6.0f : -6.0f});
      auto& capsule = log.AddComponent<CapsuleCollider>();
      capsule.radius = 0.2f;
      capsule.height = onTruck ? 5.5f : 8.0f;
      capsule.direction = 2;
      bodies.push_back(&log.AddComponent<Rigidbody>());
      bodies.back()->mass = 300;
    }
    for (int i = 0; i < 100; ++i) world.Tick(1.0 / 50);  // let the load settle
  }
};

void BM_PhysicsStepLoadedTruck(benchmark::State& state) {
  LoadedTruck scene;
  long long allocs = 0;
  for (auto _ : state) {
    // Keep everything awake: the cost of a step while the truck drives, not of a sleeping scene.
    for (Rigidbody* rb : scene.bodies) rb->WakeUp();
    long long before = hh::bench::AllocationCount().load();
    scene.physics.OnFixedStep(scene.world);
    allocs += hh::bench::AllocationCount().load() - before;
  }
  state.counters["allocs_per_step"] = benchmark::Counter(double(allocs) / double(state.iterations()));
}
BENCHMARK(BM_PhysicsStepLoadedTruck)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// About 100 static boxes spread over 200 m, line casts across the whole scene.
void BM_LinecastAcrossScene(benchmark::State& state) {
  World world{Quiet()};
  Physics& physics = world.AddSystem<Physics>();
  Random random(7);
  Solid(world, "Ground", {0, -0.5f, 0}, {220, 1, 220});
  for (int i = 0; i < 100; ++i) {
    Vector3 at{random.Range(-100.0f, 100.0f), 1.5f, random.Range(-100.0f, 100.0f)};
    Solid(world, "Crate", at, {random.Range(1.0f, 6.0f), 3, random.Range(1.0f, 6.0f)});
  }
  world.Tick(1.0 / 50);
  std::vector<std::pair<Vector3, Vector3>> lines;
  for (int i = 0; i < 64; ++i) {
    float z = random.Range(-100.0f, 100.0f);
    lines.push_back({{-100, 1, z}, {100, 1.2f, -z}});
  }
  size_t i = 0, hits = 0;
  RaycastHit hit;
  for (auto _ : state) {
    const auto& [from, to] = lines[i++ % lines.size()];
    hits += physics.Linecast(from, to, hit);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_ratio"] = benchmark::Counter(double(hits) / double(state.iterations()));
}
BENCHMARK(BM_LinecastAcrossScene)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
