// The mission world, headless: the cost of building the mission scene for each mission, and a frame of
// each mission with its physics, traffic and machines running (the truck idling, traffic driving round),
// with the heap allocations a frame makes.
#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "content/scenes.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/render/render_scene.h"
#include "platform/ui/event_system.h"
#include "shell/pref_keys.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kMissionScene = 1;

std::unique_ptr<hh::World> MissionWorld(int mission) {
  hh::WorldOptions o;
  o.echoLog = false;
  o.prefsPath = "";
  auto world = std::make_unique<hh::World>(o);
  world->AddSystem<hh::RenderScene>();
  world->AddSystem<hh::AudioSystem>();
  world->AddSystem<hh::ui::EventSystem>(*world);
  world->SetBuildList(hh::GameScenes());
  hh::prefkeys::Write(world->prefs(), hh::prefkeys::kSelectedMission, mission);
  hh::prefkeys::Write(world->prefs(), hh::prefkeys::kSavedFuel, 50.0f);
  hh::prefkeys::Write(world->prefs(), hh::prefkeys::kFuelGet, 1);
  world->LoadSceneNow(kMissionScene);
  return world;
}

// A restart of the mission: the mission data and the shared assets are already loaded.
void BM_MissionSceneBuild(benchmark::State& state) {
  auto world = MissionWorld(int(state.range(0)));
  for (auto _ : state) world->LoadSceneNow(kMissionScene);
}
BENCHMARK(BM_MissionSceneBuild)
    ->DenseRange(0, 12)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Past the first seconds, when traffic has been placed round the truck.
void BM_MissionFrame(benchmark::State& state) {
  auto world = MissionWorld(int(state.range(0)));
  for (int i = 0; i < 420; ++i) world->Tick(kFrame);
  long long allocs = 0;
  for (auto _ : state) {
    const long long before = hh::bench::AllocationCount().load();
    world->Tick(kFrame);
    allocs += hh::bench::AllocationCount().load() - before;
  }
  state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs) / double(state.iterations()));
}
BENCHMARK(BM_MissionFrame)
    ->DenseRange(0, 12)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
