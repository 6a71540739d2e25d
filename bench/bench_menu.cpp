// The menu's frame with every menu behaviour running headless, and the cost of building the menu scene.
#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "game_world.h"
#include "platform/core/world.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::unique_ptr<hh::World> MenuWorld() {
  return hh::bench::GameWorld("Menu");
}

void Report(benchmark::State& state, long long before) {
  const long long allocations = hh::bench::AllocationCount().load() - before;
  state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
}

// After the entry counter: money, truck texts and bars, the idle turntable, smoke, the loading bar.
void BM_MenuFrame(benchmark::State& state) {
  auto world = MenuWorld();
  for (int i = 0; i < 200; ++i) world->Tick(kFrame);
  const long long before = hh::bench::AllocationCount().load();
  for (auto _ : state) world->Tick(kFrame);
  Report(state, before);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// A finger turning the truck on the garage panel.
void BM_MenuFrameDragging(benchmark::State& state) {
  auto world = MenuWorld();
  for (int i = 0; i < 200; ++i) world->Tick(kFrame);
  hh::Vector2 finger{300, 300};
  world->input.QueueTouchDown(0, finger);
  world->Tick(kFrame);
  const long long before = hh::bench::AllocationCount().load();
  for (auto _ : state) {
    finger.x += 1;
    if (finger.x > 1600) finger.x = 300;
    world->input.QueueTouchMove(0, finger);
    world->Tick(kFrame);
  }
  Report(state, before);
}
BENCHMARK(BM_MenuFrameDragging)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// A menu start as every return from a mission makes it: the assets are already made.
void BM_MenuSceneBuild(benchmark::State& state) {
  auto world = MenuWorld();
  for (auto _ : state) world->LoadSceneNow(0);
}
BENCHMARK(BM_MenuSceneBuild)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The first menu of a run: mission data read, truck models made, the music begun on its worker. Taking
// the world down (which waits for that worker) is not part of the build.
void BM_MenuSceneBuildFirst(benchmark::State& state) {
  for (auto _ : state) {
    auto world = MenuWorld();
    benchmark::DoNotOptimize(world.get());
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MenuSceneBuildFirst)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
