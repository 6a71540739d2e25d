// Cost of one on-foot frame: the keys read into the stick vectors, the sticks turning the body and the
// head, and the character controller's sweep walking the capsule over the ground among a few walls.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "driving/mobile_control2.h"
#include "driving/on_foot_desk_input.h"
#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/ui/ui.h"

namespace {

using namespace hh;

WorldOptions Quiet() {
  WorldOptions o;
  o.echoLog = false;
  return o;
}

struct Walk {
  World world{Quiet()};
  // Initialised in declaration order: world must stay above this member, because the reference
  // comes from a system the world creates.
  Physics& physics = world.AddSystem<Physics>();
  MobileControl2* control = nullptr;
  OnFootDeskInput* keys = nullptr;

  Walk() {
    world.app.screenWidth = 1920;
    world.app.screenHeight = 1080;
    GameObject& ground = world.CreateObject("Ground");
    // A box 1 m thick centred at -0.5 puts the walking surface at y = 0.
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {400, 1, 400};
    for (int i = 0; i < 8; ++i) {
      GameObject& wall = world.CreateObject("Wall");
      wall.transform().SetPosition({-30.0f + 8.0f * float(i), 1, 6});
      wall.AddComponent<BoxCollider>().size = {3, 2, 0.5f};
    }
    GameObject& player = world.CreateObject("Walker");
    // Half the 1.8 m height is 0.9, so a capsule centred on its object starts 0.05 m clear of the
    // ground.
    player.transform().SetPosition({0, 0.95f, 0});
    CharacterController& cc = player.AddComponent<CharacterController>();
    cc.height = 1.8f;
    cc.radius = 0.3f;
    world.CreateObject("Camera", &player.transform());
    ui::Canvas& canvas = ui::CreateCanvas(world, "OnFoot");
    // Kept inactive while the components are added and given their references, so they are
    // switched on only once player and control are set.
    canvas.gameObject().SetActive(false);
    for (const char* name : {"AnalogLeft", "LookDirection"}) {
      ui::RectTransform& r = ui::CreateUiObject(world, name, &canvas.transform());
      ui::CreateUiObject(world, "Knob", &r.transform());
    }
    control = &canvas.gameObject().AddComponent<MobileControl2>();
    control->player = Ref<GameObject>(&player);
    keys = &canvas.gameObject().AddComponent<OnFootDeskInput>();
    keys->control = Ref<MobileControl2>(control);
    canvas.gameObject().SetActive(true);
    // Walking forward and turning: a circle of about 5 m radius, across the walls now and then.
    world.input.QueueKey("W", true);
    // No release is queued for either key, so both stay held through the warm-up and the timed
    // frames.
    world.input.QueueKey("Right", true);
    for (int i = 0; i < 60; ++i) world.Tick(1.0 / 60);
  }

  // Runs just the two updates, without a world tick. The keys go first because they fill the stick
  // vectors the control then reads; swapped, the control would act on the previous frame's input.
  void Frame() {
    keys->Update();
    control->Update();
  }
};

void BM_OnFootFrame(benchmark::State& state) {
  Walk walk;
  // Frame() bypasses World::Tick, so the time step is set by hand and stays at 1/60 s for every
  // timed frame.
  walk.world.time.deltaTime = 1.0f / 60;
  long long allocs = 0;
  for (auto _ : state) {
    const long long before = hh::bench::AllocationCount().load();
    walk.Frame();
    allocs += hh::bench::AllocationCount().load() - before;
  }
  state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs) / double(state.iterations()));
  // Speed after the last frame only. A value near zero tells that the walker was standing still,
  // and then the timing does not describe walking.
  state.counters["speed"] = benchmark::Counter(walk.control->charController->velocity().magnitude());
}
BENCHMARK(BM_OnFootFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
