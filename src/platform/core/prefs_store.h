#pragma once
// The saved-state store: typed key-value pairs (32-bit int, 32-bit float, string) in one SQLite file.
// Reads come from an in-memory mirror; every change is committed at once; an unchanged value does no I/O.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace hh {

class Log;

class PrefsStore {
 public:
  enum class Type { Int, Float, String };
  using Value = std::variant<int32_t, float, std::string>;

  // Opens (or creates) the store at path. A file that cannot be opened or is corrupt is moved aside
  // to "<path>.corrupt-<n>", the error is logged, and a fresh store is started at path.
  // An empty path or ":memory:" keeps the store in memory only; so does a path where no file can be made.
  static std::unique_ptr<PrefsStore> Open(const std::string& path, Log& log);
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

  // Every stored pair, sorted by key (for dumps and tools).
  struct Entry {
    std::string key;
    Value value;
  };
  std::vector<Entry> All() const;
  const std::string& path() const { return path_; }
  // False when changes only live in memory (no path given, or the file could not be made or written).
  bool persistent() const { return db_ != nullptr; }
  // Where the game keeps its store: $XDG_DATA_HOME/heavyhaul/prefs.sqlite3, else under
  // $HOME/.local/share; empty when neither is set.
  static std::string DefaultPath();
  // Number of statements that wrote to the file since opening (tests check that unchanged sets write
  // nothing).
  uint64_t writeCount() const { return writes_; }

 private:
  struct DbCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Db = std::unique_ptr<sqlite3, DbCloser>;
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Mirror = std::unordered_map<std::string, Value, Hash, std::equal_to<>>;
  using KeySet = std::unordered_set<std::string, Hash, std::equal_to<>>;

  struct Failure;  // why a file was refused

  PrefsStore(std::string path, Log& log);
  void OpenFile();
  Failure Attach();
  Failure PrepareStatements();
  void Detach(bool keepMirror);
  void Write(std::string_view key, Value value);
  bool Run(sqlite3_stmt* statement, std::string_view action, std::string_view key);
  void Settle(bool saved, std::string_view key);
  void Resync();
  bool IsUnsaved(std::string_view key) const;
  const Value* Find(std::string_view key) const;

  std::string path_;
  Log& log_;
  Db db_;  // null while the store lives in memory only
  Statement upsert_;
  Statement delete_;
  Statement deleteAll_;
  Mirror mirror_;
  KeySet unsaved_;           // keys whose last change failed to reach the file; retried on their next change
  bool allUnsaved_ = false;  // a DeleteAll failed to reach the file
  uint64_t writes_ = 0;
};

}  // namespace hh
