// Cost of one physics step of the real truck: the tractor's and trailer's physics-step calls (raycast
// wheels, drive train, coupling) and the Bullet step, with 20 logs loaded on the trailer.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "alloc_counter.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/fuel_module.h"
#include "platform/vehicle/trailer.h"
#include "platform/vehicle/trailer_coupling.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_input_provider.h"
#include "platform/vehicle/vehicle_wheel.h"

namespace {

using namespace hh;

// Holds the throttle a little open and the wheel half turned, so the rig circles on the spot.
class CirclingDriver : public Behaviour, public VehicleInputProvider {
  HH_CLASS(CirclingDriver, Behaviour)

 public:
  float Steering() override { return 0.5f; }
  float Throttle() override { return 0.35f; }
  float Brakes() override { return 0; }
  float Handbrake() override { return 0; }
};
HH_BIND(CirclingDriver) {}

WorldOptions Quiet() {
  WorldOptions o;
  o.echoLog = false;
  return o;
}

// The box sits centred on a child object, at an offset in the parent's space. Both builders call
// this before they add the root's Rigidbody, and the child gets no body of its own.
GameObject& Part(World& w, const char* name, Transform& parent, Vector3 at, Vector3 box) {
  GameObject& o = w.CreateObject(name, &parent);
  o.transform().SetLocalPosition(at);
  o.AddComponent<BoxCollider>().size = box;
  return o;
}

// Makes a left and a right wheel per entry of axles, which holds z offsets from front to back.
// steeredAxles counts from the front and matters only when driven is true.
void Wheels(World& w, Transform& root, std::initializer_list<float> axles, bool driven, int steeredAxles) {
  int axle = 0;
  for (float z : axles) {
    for (float side : {-1.0f, 1.0f}) {
      GameObject& o = w.CreateObject("wheel" + std::to_string(axle) + (side < 0 ? "L" : "R"), &root);
      o.transform().SetLocalPosition({side * 1.05f, 0.52f, z});
      VehicleWheel& wheel = o.AddComponent<VehicleWheel>();
      // For the truck's three axles with steeredAxles 1, axle 0 steers, and axles 1 and 2 are
      // powered and take the handbrake. The trailer passes driven as false, so its wheels do none
      // of these.
      wheel.steered = driven && axle < steeredAxles;
      wheel.powered = driven && axle >= steeredAxles;
      wheel.handbrake = wheel.powered;
    }
    ++axle;
  }
}

// world is declared before physics because physics is initialised from it. The pointers refer to
// components created in that world, so they must not be used after the rig is gone.
struct TruckRig {
  World world{Quiet()};
  Physics& physics = world.AddSystem<Physics>();
  VehicleController* truck = nullptr;
  Trailer* trailer = nullptr;
  TrailerCoupling* coupling = nullptr;
  std::vector<Rigidbody*> bodies;

  // The build order matters: BuildTrailer reads the position of the coupling made by BuildTruck,
  // and LoadLogs reads the trailer's position.
  TruckRig() {
    GameObject& ground = world.CreateObject("Ground");
    // The slab is 1 m thick, so a centre at -0.5 puts its top at y = 0.
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {400, 1, 400};
    GameObject& driver = world.CreateObject("Driver");
    driver.AddComponent<CirclingDriver>();
    BuildTruck(driver);
    BuildTrailer();
    LoadLogs();
    for (int i = 0; i < 150; ++i) world.Tick(1.0 / 50);  // settle and get going
  }

  void BuildTruck(GameObject& driver) {
    GameObject& root = world.CreateObject("Truck");
    root.SetTag("Vehicle");
    Part(world, "Frame", root.transform(), {0, 1.05f, 0}, {2.4f, 0.4f, 6.6f});
    Part(world, "Cab", root.transform(), {0, 2.9f, 2.2f}, {2.4f, 1.9f, 2.0f});
    Rigidbody& rb = root.AddComponent<Rigidbody>();
    rb.mass = 9000;
    rb.SetCenterOfMass({0, 1.1f, 0.4f});
    bodies.push_back(&rb);
    Wheels(world, root.transform(), {2.3f, -1.2f, -2.5f}, true, 1);
    root.AddComponent<FuelModule>();
    truck = &root.AddComponent<VehicleController>();
    truck->inputSource = Ref<GameObject>(&driver);
    GameObject& fifth = world.CreateObject("Coupling", &root.transform());
    fifth.transform().SetLocalPosition({0, 1.35f, -1.85f});
    coupling = &fifth.AddComponent<TrailerCoupling>();
  }

  void BuildTrailer() {
    const Vector3 kingpin{0, 1.35f, 5.6f};
    GameObject& root = world.CreateObject("Trailer");
    root.SetTag("Trailer");
    // Puts the trailer's kingpin exactly on the truck's coupling. With the truck at the origin,
    // the coupling is at z = -1.85 and the trailer's root lands at z = -1.85 - 5.6 = -7.45, y = 0.
    root.transform().SetPosition(coupling->transform().position() - kingpin);
    Part(world, "Deck", root.transform(), {0, 1.85f, 0}, {2.5f, 1.0f, 12.5f});
    Part(world, "StakeL", root.transform(), {-1.2f, 3.0f, 0}, {0.1f, 1.4f, 12.5f});
    Part(world, "StakeR", root.transform(), {1.2f, 3.0f, 0}, {0.1f, 1.4f, 12.5f});
    Rigidbody& rb = root.AddComponent<Rigidbody>();
    rb.mass = 6000;
    rb.SetCenterOfMass({0, 1.6f, 0});
    bodies.push_back(&rb);
    Wheels(world, root.transform(), {-3.8f, -5.1f}, false, 0);
    trailer = &root.AddComponent<Trailer>();
    trailer->couplingPoint = kingpin;
  }

  void LoadLogs() {
    const Vector3 deck = trailer->transform().position();
    for (int i = 0; i < 20; ++i) {
      GameObject& log = world.CreateObject("Log");
      log.SetTag("wood");
      // Four layers of five logs. Log 7 is in column 2, layer 1: x = -0.9 + 0.9 = 0, y = 2.6 +
      // 0.42 = 3.02. The steps of 0.45 and 0.42 exceed the 0.4 diameter, and the lowest logs start
      // 0.05 above the deck's top at 2.35, so nothing overlaps at the start.
      log.transform().SetPosition(deck +
                                  Vector3{-0.9f + 0.45f * float(i % 5), 2.6f + 0.42f * float(i / 5), 0});
      auto& capsule = log.AddComponent<CapsuleCollider>();
      capsule.radius = 0.2f;
      capsule.height = 8.0f;
      capsule.direction = 2;
      Rigidbody& rb = log.AddComponent<Rigidbody>();
      rb.mass = 300;
      bodies.push_back(&rb);
    }
  }

  // The physics-step calls of the rig, then the world's step: what one fixed step costs.
  void Step() {
    // Called directly instead of through World::Tick, which keeps the rest of the frame out of the
    // measurement.
    truck->FixedUpdate();
    coupling->FixedUpdate();
    trailer->FixedUpdate();
    physics.OnFixedStep(world);
  }
};

void BM_VehicleStepTruckTrailerLogs(benchmark::State& state) {
  TruckRig rig;
  // Step bypasses World::Tick, so the frame delta is set by hand to match the fixed step.
  rig.world.time.deltaTime = rig.world.time.fixedDeltaTime;
  long long allocs = 0;
  for (auto _ : state) {
    // Bullet skips work for sleeping bodies, so the truck, trailer and logs are woken before each
    // step to keep the load comparable. The loop falls within the timed part but outside the
    // allocation count.
    for (Rigidbody* rb : rig.bodies) rb->WakeUp();
    const long long before = hh::bench::AllocationCount().load();
    rig.Step();
    allocs += hh::bench::AllocationCount().load() - before;
  }
  state.counters["allocs_per_step"] = benchmark::Counter(double(allocs) / double(state.iterations()));
  state.counters["speed_kmh"] = benchmark::Counter(rig.truck->speedKmh());
  // A 0 here means the trailer had come off by the end, so the timings are not those of a coupled
  // rig.
  state.counters["coupled"] = benchmark::Counter(rig.coupling->attached() ? 1 : 0);
}
BENCHMARK(BM_VehicleStepTruckTrailerLogs)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
