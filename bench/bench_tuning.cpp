// The tuning garage's costs: opening the parts panel and switching an option in the menu, a truck
// change reloading its parts, paint and stance, and the showroom's frame with its turntable.
#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "game_world.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "shell/main_menu.h"
#include "tuning/change_color.h"
#include "tuning/details_tuning1.h"
#include "tuning/tuning_controller.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::unique_ptr<hh::World> GameWorld(const char* scene) {
  auto world = hh::bench::GameWorld(scene);
  for (int i = 0; i < 200; ++i) world->Tick(kFrame);
  return world;
}

void Report(benchmark::State& state, long long before) {
  const long long allocations = hh::bench::AllocationCount().load() - before;
  state.counters["allocs_per_iteration"] = double(allocations) / double(state.iterations());
}

hh::GameObject& Path(hh::World& w, const char* path) {
  return *w.FindByPath(path);
}

// PARTS pressed on the truck list and the frame that follows, then back out (not timed).
void BM_OpenTuningPanel(benchmark::State& state) {
  auto world = GameWorld("Menu");
  hh::GameObject& trucks = Path(*world, "Canvas/Panels/SelectVehicle");
  hh::GameObject& tuning = Path(*world, "Canvas/Panels/Tuning");
  trucks.SetActive(true);
  for (auto _ : state) {
    trucks.SetActive(false);
    tuning.SetActive(true);
    world->Tick(kFrame);
    state.PauseTiming();
    tuning.SetActive(false);
    trucks.SetActive(true);
    world->Tick(kFrame);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenTuningPanel)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The option arrow: the next option shown on the truck, and the frame after.
void BM_SwitchOption(benchmark::State& state) {
  auto world = GameWorld("Menu");
  auto* garage = world->FindObjectOfType<hh::TuningController>(true);
  garage->OpenCategoryImage(6);
  world->Tick(kFrame);
  for (auto _ : state) {
    garage->NextTuningPart();
    world->Tick(kFrame);
  }
}
BENCHMARK(BM_SwitchOption)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Another truck on show: the garage, the paint shop and the stance panel each load that truck's saved
// parts, paint and stance and put them on its model.
void BM_TruckReload(benchmark::State& state) {
  auto world = GameWorld("Menu");
  auto* garage = world->FindObjectOfType<hh::TuningController>(true);
  auto* paint = world->FindObjectOfType<hh::ChangeColor>(true);
  auto* stance = world->FindObjectOfType<hh::DetailsTuning1>(true);
  int truck = 0;
  for (auto _ : state) {
    truck = (truck + 1) % 5;
    garage->TuningCarSelected = truck;
    garage->Load();
    paint->CarSelected = truck;
    paint->LoadColor();
    stance->CarSelected = truck;
    stance->Load();
  }
}
BENCHMARK(BM_TruckReload)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The showroom's frame: turntable, display trucks, follow camera, clock, console, keys.
void BM_ShowroomFrame(benchmark::State& state) {
  auto world = GameWorld("Showroom");
  const long long before = hh::bench::AllocationCount().load();
  for (auto _ : state) world->Tick(kFrame);
  Report(state, before);
}
BENCHMARK(BM_ShowroomFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
