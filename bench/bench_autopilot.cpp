// The autopilot's whole first mission headless at fixed 60 Hz frames (menu, card, drive, crane,
// delivery, PARK), and the cost of one mission frame with traffic and physics while it drives.
// Run it on two cores as CI has them: taskset -c 0,1 build/release/bench_autopilot
#include <benchmark/benchmark.h>

#include "app/autopilot.h"
#include "app/game_setup.h"
#include "platform/core/world.h"
#include "shell/pref_keys.h"

namespace hh {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kMostSeconds = 900;

// A fresh saved state in memory with a full tank and the consent asked already.
void Prepare(World& world) {
  app::SetUpGameWorld(world);
  prefkeys::Write(world.prefs(), prefkeys::kSavedFuel, prefkeys::kFullTankLitres);
  prefkeys::Write(world.prefs(), prefkeys::kFuelGet, 1);
  world.prefs().SetInt(prefkeys::kAdsConsentAnswer, 1);
  world.LoadSceneNow(0);
}

void BM_AutopilotWholeMission0(benchmark::State& state) {
  for (auto _ : state) {
    World world{WorldOptions{.echoLog = false}};
    Prepare(world);
    app::Autopilot pilot(world);
    int frames = 0;
    while (!pilot.done() && frames < int(kMostSeconds / kFrame)) {
      pilot.BeforeFrame();
      world.Tick(kFrame);
      pilot.AfterFrame();
      ++frames;
    }
    state.counters["finished"] = pilot.finished() ? 1 : 0;
    state.counters["game_s"] = frames * kFrame;
    state.SetLabel(pilot.Outcome());
    world.Shutdown();
  }
}
BENCHMARK(BM_AutopilotWholeMission0)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// One frame of the mission with traffic, physics and the autopilot driving, out on the loop road.
void BM_MissionFrameWhileDriving(benchmark::State& state) {
  World world{WorldOptions{.echoLog = false}};
  Prepare(world);
  app::Autopilot pilot(world);
  for (int i = 0; i < 60 * 30; ++i) {  // the menu, the card, and out onto the road
    pilot.BeforeFrame();
    world.Tick(kFrame);
    pilot.AfterFrame();
  }
  const bool alone = state.range(0) == 1;
  for (auto _ : state) {
    if (alone) {
      // The autopilot's own share: reading the scene and queueing input, without the frame.
      pilot.BeforeFrame();
      state.PauseTiming();
      world.Tick(kFrame);
      pilot.AfterFrame();
      state.ResumeTiming();
    } else {
      pilot.BeforeFrame();
      world.Tick(kFrame);
      pilot.AfterFrame();
    }
  }
  world.Shutdown();
}
BENCHMARK(BM_MissionFrameWhileDriving)
    ->ArgName("autopilot_alone")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace hh

BENCHMARK_MAIN();
