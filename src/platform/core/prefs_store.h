#pragma once
// The saved-state store: typed key-value pairs (32-bit int, 32-bit float, string) in one SQLite file.
// Reads come from an in-memory mirror; every change is committed at once; an unchanged value does no I/O.
// When the file cannot take a change (a full disk, a read-only place, another program holding its
// lock) the change is kept in the mirror, said once in an error line and written out when it can be:
// retried every frame without waiting, and at quit with a longer wait. Only a file that is really
// corrupt is moved aside.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "platform/core/instance_lock.h"

namespace hh {

class Log;
class PrefsFile;

class PrefsStore {
 public:
  enum class Type { Int, Float, String };
  using Value = std::variant<int32_t, float, std::string>;
  // Who named the file: the game's own place for it, or the player (--prefs). A named file that is not
  // a saved state of this game is refused, never moved aside.
  enum class Origin { Default, Chosen };

  // Opens (or creates) the store at path, a plain file name. A corrupt file is moved aside to
  // "<path>.corrupt-<n>", the error is logged, and a fresh store is started at path. A file that can be
  // read but not written gives its values and keeps changes in memory until it can be written.
  // An empty path or ":memory:" keeps the store in memory only.
  static std::unique_ptr<PrefsStore> Open(const std::string& path, Log& log, Origin origin = Origin::Default);
  // Writes what it still can, as Flush does, when the game did not flush at quit.
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Once a frame, with the real time in seconds: writes the changes the file has not taken yet in one
  // transaction that never waits for a lock; a file that could not be written is tried again about once
  // a second. Nothing to do costs one test.
  void Retry(double now);
  // At quit: waits up to waitMs for a lock, writes what is unsaved and reports in one error line the
  // keys that still could not be written. True when the file holds every change (or there is no file).
  static constexpr int kQuitWaitMs = 2000;
  bool Flush(int waitMs = kQuitWaitMs);

  // Every stored pair, sorted by key (for dumps and tools).
  struct Entry {
    std::string key;
    Value value;
  };
  std::vector<Entry> All() const;
  const std::string& path() const { return path_; }
  // True while the file is open for writing (changes may still wait for a lock: see UnsavedKeys).
  bool persistent() const { return mode_ == Mode::Attached; }
  // Keys whose last change the file has not taken yet, sorted.
  std::vector<std::string> UnsavedKeys() const;
  // Why the game must not run on this file (another running copy holds it; the file the player named
  // is not a file, cannot be created or is not a saved state of this game); empty otherwise. A refused
  // store keeps its changes in memory only and never touches the file.
  const std::string& refusal() const { return refusal_; }
  // Where the game keeps its store: $XDG_DATA_HOME/heavyhaul/prefs.sqlite3, else under
  // $HOME/.local/share; empty when neither is set.
  static std::string DefaultPath();
  // Number of statements that wrote to the file since opening (tests check that unchanged sets write
  // nothing).
  uint64_t writeCount() const { return writes_; }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Mirror = std::unordered_map<std::string, Value, Hash, std::equal_to<>>;
  using KeySet = std::unordered_set<std::string, Hash, std::equal_to<>>;
  // Memory: no file. Attached: the file is open for writing. Detached: the file could not be written
  // (or made) and is tried again. Sealed: the file is never written (refused, or it could not be read).
  enum class Mode { Memory, Attached, Detached, Sealed };

  PrefsStore(std::string path, Log& log, Origin origin);
  void OpenFile();
  bool CheckPath();
  bool TakeLock();
  bool Attach(int busyTimeoutMs, bool firstLoad);
  void HandleCorrupt(const std::string& reason);
  void LoadSnapshot(const std::string& why);
  bool NotUsable(std::string why);
  void Refuse(std::string why);
  void Write(std::string_view key, Value value);
  void Record(std::string_view key);
  bool HasPending() const { return allUnsaved_ || !unsaved_.empty(); }
  bool FlushPending(int busyTimeoutMs);
  void Trouble(const std::string& message, bool busy);
  void Recovered();
  std::string UnsavedNames() const;
  const Value* Find(std::string_view key) const;

  std::string path_;
  Log& log_;
  Origin origin_;
  Mode mode_ = Mode::Memory;
  InstanceLock lock_;                // held while the file may be written; outlives file_
  std::unique_ptr<PrefsFile> file_;  // the open file, while Attached
  Mirror mirror_;
  KeySet unsaved_;           // keys whose last change the file has not taken
  bool allUnsaved_ = false;  // a DeleteAll the file has not taken
  bool troubled_ = false;    // a failure was reported and has not cleared yet
  bool quitReported_ = false;
  bool movedAside_ = false;  // a corrupt file was moved aside this run; a second one is not chased
  double now_ = 0;
  double nextTry_ = 0;
  std::string lastReason_;
  std::string refusal_;
  uint64_t writes_ = 0;
};

}  // namespace hh
