// World frame cost with many idle behaviours, and the allocations the frame loop makes.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/core/world.h"

namespace {

class Idle : public hh::Behaviour {
  HH_CLASS(Idle, hh::Behaviour)
};
HH_BIND(Idle) {}

hh::WorldOptions Quiet() {
  hh::WorldOptions o;
  o.echoLog = false;
  return o;
}

void BM_FrameWithIdleBehaviours(benchmark::State& state) {
  const int count = int(state.range(0));
  hh::World world(Quiet());
  for (int i = 0; i < count; ++i) world.CreateObject("idle").AddComponent<Idle>();
  for (int i = 0; i < 3; ++i) world.Tick(1.0 / 60.0);  // starts done, lists at their size
  // Read after the warm-up, so that creating the objects and growing the lists stay out of the
  // count.
  long long before = hh::bench::AllocationCount().load();
  for (auto _ : state) world.Tick(1.0 / 60.0);
  long long allocations = hh::bench::AllocationCount().load() - before;
  // The rate counter multiplies count by the iterations and divides by the elapsed time, and
  // kInvert turns behaviours per second into seconds per behaviour. With 1000 behaviours and a 50
  // us frame that is 20 million a second, inverted to 50 ns.
  state.counters["ns_per_behaviour"] = benchmark::Counter(
      double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_FrameWithIdleBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
