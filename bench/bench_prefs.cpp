// Cost of the saved-state store: a committed change, a re-set of the same value, a read, and the
// once-a-frame retry with nothing to do and while another connection holds the write lock.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/core/prefs_store.h"

namespace {

namespace fs = std::filesystem;

// A store in its own temporary folder, removed afterwards.
class BenchStore {
 public:
  // The process id keeps the folders of parallel runs apart. Within one process every store uses
  // the same path, so one must be destroyed before the next is made.
  BenchStore() : dir_(fs::temp_directory_path() / ("hh_bench_prefs_" + std::to_string(getpid()))) {
    log_.SetEcho(false);
    store_ = hh::PrefsStore::Open((dir_ / "prefs.sqlite3").string(), log_);
    store_->SetInt("GameScore", 1000);
    store_->SetFloat("SavedFuel", 37.5f);
    store_->SetString("ControlMode", "Buttons");
    // Seeds alternate 0 and 1, which lets a benchmark force a real change by writing any other
    // number.
    for (int i = 0; i < 200; ++i) store_->SetInt("BoughtVehicle" + std::to_string(i), i % 2);
  }
  ~BenchStore() {
    // The store is closed before its folder is deleted. The error_code overload keeps a failed
    // removal from throwing out of the destructor.
    store_.reset();
    std::error_code error;
    fs::remove_all(dir_, error);
  }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;
  hh::PrefsStore& operator*() { return *store_; }
  std::string path() const { return (dir_ / "prefs.sqlite3").string(); }

 private:
  fs::path dir_;
  // Declared before store_ so that it is destroyed after it, as the store was opened with this
  // log.
  hh::Log log_;
  std::unique_ptr<hh::PrefsStore> store_;
};

void BM_SetChangedInt(benchmark::State& state) {
  BenchStore store;
  int32_t money = 0;
  // Writes 1, 2, 3 and so on over the seeded 1000, so each call differs from the value before it.
  for (auto _ : state) (*store).SetInt("GameScore", ++money);
  // Without this check a store held only in memory would report times that include no disk commit.
  if (!(*store).persistent()) state.SkipWithError("store fell back to memory");
}
BENCHMARK(BM_SetChangedInt);

void BM_SetChangedFloat(benchmark::State& state) {
  BenchStore store;
  float fuel = 50.0f;
  for (auto _ : state) (*store).SetFloat("SavedFuel", fuel -= 0.01f);
}
BENCHMARK(BM_SetChangedFloat);

void BM_SetUnchangedInt(benchmark::State& state) {
  BenchStore store;
  // Must equal the value seeded in the constructor, or the first call would be a change.
  for (auto _ : state) (*store).SetInt("GameScore", 1000);
}
BENCHMARK(BM_SetUnchangedInt);

void BM_SetUnchangedString(benchmark::State& state) {
  BenchStore store;
  for (auto _ : state) (*store).SetString("ControlMode", "Buttons");
}
BENCHMARK(BM_SetUnchangedString);

void BM_GetInt(benchmark::State& state) {
  BenchStore store;
  for (auto _ : state) benchmark::DoNotOptimize((*store).GetInt("GameScore"));
}
BENCHMARK(BM_GetInt);

void BM_GetFloat(benchmark::State& state) {
  BenchStore store;
  for (auto _ : state) benchmark::DoNotOptimize((*store).GetFloat("SavedFuel"));
}
BENCHMARK(BM_GetFloat);

void BM_GetString(benchmark::State& state) {
  BenchStore store;
  for (auto _ : state) benchmark::DoNotOptimize((*store).GetString("ControlMode"));
}
BENCHMARK(BM_GetString);

constexpr double kFrame = 1.0 / 60;

void BM_RetryWithNothingUnsaved(benchmark::State& state) {
  BenchStore store;
  double now = 0;
  // Time is passed in, so the loop simulates 60 frames a second however fast it really runs.
  for (auto _ : state) (*store).Retry(now += kFrame);
}
BENCHMARK(BM_RetryWithNothingUnsaved);

// Twenty changes wait while an outside tool holds the write lock: each frame tries once, never waits.
void BM_RetryWhileLocked(benchmark::State& state) {
  BenchStore store;
  sqlite3* tool = nullptr;
  sqlite3_open(store.path().c_str(), &tool);
  // IMMEDIATE takes SQLite's write lock at once; a plain BEGIN would wait for the first write.
  sqlite3_exec(tool, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  // 7 is neither of the seeded values 0 and 1, so all twenty keys really change.
  for (int i = 0; i < 20; ++i) (*store).SetInt("BoughtVehicle" + std::to_string(i), 7);
  double now = 0;
  for (auto _ : state) (*store).Retry(now += kFrame);
  // Checked before the COMMIT below frees the lock: fewer than 20 waiting keys would mean some
  // retries had nothing to do.
  if ((*store).UnsavedKeys().size() != 20) state.SkipWithError("the lock did not hold the changes back");
  sqlite3_exec(tool, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(tool);
}
BENCHMARK(BM_RetryWhileLocked);

}  // namespace

BENCHMARK_MAIN();
