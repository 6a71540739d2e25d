// Cost of the truck camera's late phase in the chase view with occlusion on (one line cast a frame),
// with a clear line of sight and with a wall in the way, and the allocations it makes.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "cameras/truck_cam.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace {

struct ChaseScene {
  explicit ChaseScene(bool wall) : world(Quiet()) {
    world.AddSystem<hh::Physics>();
    hh::GameObject& truck = world.CreateObject("Truck");
    hh::Rigidbody& body = truck.AddComponent<hh::Rigidbody>();
    body.isKinematic = true;
    truck.AddComponent<hh::BoxCollider>().size = {2.5f, 3, 8};
    for (int i = 0; i < 20; ++i) {  // scenery around, off the line of sight
      hh::GameObject& post = world.CreateObject("Post");
      post.transform().SetPosition({float(i % 5) * 8 - 16, 1, float(i / 5) * 8 + 10});
      post.AddComponent<hh::BoxCollider>();
    }
    if (wall) {
      hh::GameObject& w = world.CreateObject("Wall");
      w.transform().SetPosition({0, 3, -7});
      w.AddComponent<hh::BoxCollider>().size = {10, 10, 0.5f};
    }
    hh::GameObject& root = world.CreateObject("Rig");
    hh::GameObject& pivot = world.CreateObject("Pivot", &root.transform());
    world.CreateObject("Camera", &pivot.transform()).AddComponent<hh::Camera>();
    rig = &root.AddComponent<hh::TruckCam>();
    rig->pivot = &pivot;
    rig->playerCar = &truck;
    rig->TPSAutoFocus = false;
    // Past start-up so the heading eases, colliders in the physics world.
    for (int i = 0; i < 90; ++i) world.Tick(1.0 / 60.0);
  }
  static hh::WorldOptions Quiet() {
    hh::WorldOptions o;
    o.echoLog = false;
    return o;
  }
  hh::World world;
  hh::TruckCam* rig = nullptr;
};

void RunLatePhase(benchmark::State& state, bool wall) {
  ChaseScene scene(wall);
  scene.rig->LateUpdate();
  const long long before = hh::bench::AllocationCount().load();
  for (auto _ : state) {
    scene.rig->LateUpdate();
    benchmark::DoNotOptimize(scene.rig->targetPosition);
  }
  const long long allocations = hh::bench::AllocationCount().load() - before;
  state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
}

void BM_TruckCamLatePhaseTPSClearView(benchmark::State& state) {
  RunLatePhase(state, false);
}
void BM_TruckCamLatePhaseTPSOccluded(benchmark::State& state) {
  RunLatePhase(state, true);
}
BENCHMARK(BM_TruckCamLatePhaseTPSClearView)->Unit(benchmark::kMicrosecond)->Repetitions(9);
BENCHMARK(BM_TruckCamLatePhaseTPSOccluded)->Unit(benchmark::kMicrosecond)->Repetitions(9);

}  // namespace

BENCHMARK_MAIN();
