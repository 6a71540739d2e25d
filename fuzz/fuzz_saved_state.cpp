// Feeds arbitrary bytes to the store as a whole saved-state file on disk.
// Checks: no crash or sanitizer report; the file is either used as it is or, when corrupt, moved aside
// whole (never both, never half); the store then takes changes and gives back after reopening exactly
// what it showed; a file that is not one of ours, named by the player, is refused and left unchanged.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/prefs_store.h"

namespace {

namespace fs = std::filesystem;

void Require(bool condition) {
  if (!condition) std::abort();
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One folder per fuzzing process, emptied for every input.
const fs::path& Folder() {
  static const fs::path dir = [] {
    const char* shm = "/dev/shm";
    fs::path base = fs::is_directory(shm) ? fs::path(shm) : fs::temp_directory_path();
    return base / ("hh_fuzz_saved_state_" + std::to_string(getpid()));
  }();
  return dir;
}

void Reset(const fs::path& dir, const std::string& bytes) {
  std::error_code error;
  fs::remove_all(dir, error);
  fs::create_directories(dir);
  std::ofstream(dir / "prefs.sqlite3", std::ios::binary) << bytes;
}

bool SameEntries(const std::vector<hh::PrefsStore::Entry>& a, const std::vector<hh::PrefsStore::Entry>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].key != b[i].key || a[i].value.index() != b[i].value.index()) return false;
    const float* fa = std::get_if<float>(&a[i].value);
    const float* fb = std::get_if<float>(&b[i].value);
    if (fa ? std::memcmp(fa, fb, sizeof *fa) != 0 : a[i].value != b[i].value) return false;
  }
  return true;
}

void CheckGameFile(const fs::path& dir, const std::string& path, const std::string& bytes) {
  hh::Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  std::unique_ptr<hh::PrefsStore> store = hh::PrefsStore::Open(path, log);
  Require(store->refusal().empty());
  if (!store->persistent()) {
    // A file SQLite can neither use nor call corrupt is left exactly as it is, and the player is told.
    Require(log.Count(hh::LogLevel::Error) == 1);
    store.reset();
    Require(ReadBytes(path) == bytes && !fs::exists(dir / "prefs.sqlite3.corrupt-1"));
    return;
  }
  const bool movedAside = fs::exists(dir / "prefs.sqlite3.corrupt-1");
  if (movedAside) {
    Require(ReadBytes(dir / "prefs.sqlite3.corrupt-1") == bytes);
    Require(store->All().empty());
  }
  store->SetInt("GameScore", 5);
  store->SetString("ControlMode", "Str");
  Require(store->UnsavedKeys().empty());
  const std::vector<hh::PrefsStore::Entry> shown = store->All();
  store.reset();
  store = hh::PrefsStore::Open(path, log);
  Require(!fs::exists(dir / "prefs.sqlite3.corrupt-2"));
  Require(SameEntries(store->All(), shown));
}

void CheckNamedFile(const fs::path& dir, const std::string& path, const std::string& bytes) {
  hh::Log log;
  log.SetEcho(false);
  std::unique_ptr<hh::PrefsStore> store = hh::PrefsStore::Open(path, log, hh::PrefsStore::Origin::Chosen);
  if (store->refusal().empty()) return;
  store.reset();
  Require(ReadBytes(path) == bytes);
  Require(!fs::exists(dir / "prefs.sqlite3.corrupt-1"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const fs::path& dir = Folder();
  const std::string path = (dir / "prefs.sqlite3").string();
  Reset(dir, bytes);
  CheckNamedFile(dir, path, bytes);
  Reset(dir, bytes);
  CheckGameFile(dir, path, bytes);
  return 0;
}
