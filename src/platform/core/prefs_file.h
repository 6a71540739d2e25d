#pragma once
// One SQLite connection to the saved-state file, used by the store (prefs_store.h). It opens the path
// as a plain file name (never as an SQLite URI), tells real corruption apart from I/O trouble (full
// disk, read-only place, permissions, locks), creates the table inside a write transaction so that two
// processes cannot both try, and writes rows one at a time or in one transaction.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace hh {

class PrefsFile {
 public:
  using Value = std::variant<int32_t, float, std::string>;
  using RowValue = std::variant<Value, std::string>;  // the value, or why it cannot be read
  using RowVisitor = std::function<void(std::string_view key, RowValue value)>;

  // Corrupt: not a database, or failed the integrity or shape checks; the only fault that may move the
  // file aside. Busy: another connection holds a lock. Unavailable: I/O, full disk, permissions.
  enum class Fault { None, Corrupt, Busy, Unavailable };
  struct Status {
    Fault fault = Fault::None;
    int code = 0;        // SQLite result code behind the fault, if any
    std::string detail;  // our own finding; empty when the code says it all
    explicit operator bool() const { return fault != Fault::None; }  // true when something is wrong
    std::string reason() const { return text(); }
    const char* text() const;  // the reason, without building a string
  };

  // The game's mark in the file header, so a file the player names can be recognised as ours.
  static constexpr int32_t kApplicationId = 0x48485331;  // "HHS1"
  static constexpr int kBusyTimeoutMs = 50;

  // Opens the file for reading and writing, creating it and its table when absent. A file that cannot
  // be written (read-only place) is refused as Unavailable. `warning` gets a note that does not stop it.
  static Status OpenWritable(const std::string& path, int busyTimeoutMs, std::unique_ptr<PrefsFile>* out,
                             std::string* warning);
  // Opens a view that writes nothing, not even the log index, for a file on a full disk or in a
  // read-only place; changes another process left in the write-ahead log are seen.
  static Status OpenReadOnly(const std::string& path, std::unique_ptr<PrefsFile>* out);
  // True when the file starts with an SQLite header carrying our mark.
  static bool MarkedAsOurs(const std::string& path);

  ~PrefsFile();
  PrefsFile(const PrefsFile&) = delete;
  PrefsFile& operator=(const PrefsFile&) = delete;

  Status ReadRows(const RowVisitor& visit);
  void SetBusyTimeout(int milliseconds);
  Status Upsert(std::string_view key, const Value& value);
  Status Delete(std::string_view key);
  Status DeleteAll();
  Status Begin();  // takes the write lock at once
  Status Commit();
  void Rollback();

 private:
  struct DbCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Db = std::unique_ptr<sqlite3, DbCloser>;
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  explicit PrefsFile(sqlite3* db);
  Status PrepareWriters();
  Status Run(sqlite3_stmt* statement);

  Db db_;
  Statement upsert_;
  Statement delete_;
  Statement deleteAll_;
  Statement begin_;
  Statement commit_;
  Statement rollback_;
};

}  // namespace hh
