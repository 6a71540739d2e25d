#include "platform/core/prefs_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <system_error>

#include "platform/core/log.h"

// pragma_table_list tells WITHOUT ROWID tables apart.
static_assert(SQLITE_VERSION_NUMBER >= 3037000, "SQLite 3.37 or newer is needed");

namespace hh {

namespace {

namespace fs = std::filesystem;

// Kept stable so that outside tools can read the file.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK(type IN "
    "('int','float','string')), value NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
// SQLite cannot hold a NaN as REAL (it turns it into NULL), so a NaN float is kept as this text.
constexpr std::string_view kNaNText = "NaN";
// Another program holding the write lock briefly should not cost the player a value.
constexpr int kBusyTimeoutMs = 50;

using Value = PrefsStore::Value;
using RowValue = std::variant<Value, std::string>;  // the value, or why it cannot be read
using ScopedStatement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

// Why an existing file was refused, and whether it may be moved aside.
struct Refusal {
  enum class Kind { None, Corrupt, Locked, ReadOnly } kind = Kind::None;
  std::string reason;
  explicit operator bool() const { return kind != Kind::None; }
};

Refusal Corrupt(std::string reason) {
  return {Refusal::Kind::Corrupt, std::move(reason)};
}

bool IsLockError(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

Refusal StatementFailure(sqlite3* db, int rc) {
  std::string message = sqlite3_errmsg(db);
  if (IsLockError(rc)) return {Refusal::Kind::Locked, message};
  return Corrupt(message);
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  if (!text) return {};
  return {reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(statement, column))};
}

const char* DataOrEmpty(std::string_view text) {
  return text.data() ? text.data() : "";
}

bool Same(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  // Bit patterns, so that -0.0f replaces 0.0f and a NaN left alone stays a no-op.
  if (const float* f = std::get_if<float>(&a))
    return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
  return a == b;
}

std::string_view TypeName(const Value& value) {
  static const std::string_view kNames[] = {"int", "float", "string"};
  return kNames[value.index()];
}

// Runs a statement that returns one text row (pragmas); empty optional on failure.
std::optional<std::string> QueryText(sqlite3* db, const char* sql, int* rc) {
  sqlite3_stmt* raw = nullptr;
  *rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  ScopedStatement statement(raw, sqlite3_finalize);
  if (*rc != SQLITE_OK) return std::nullopt;
  *rc = sqlite3_step(raw);
  if (*rc == SQLITE_DONE) return std::string();
  if (*rc != SQLITE_ROW) return std::nullopt;
  return std::string(ColumnText(raw, 0));
}

Refusal QuickCheck(sqlite3* db) {
  int rc = SQLITE_OK;
  std::optional<std::string> verdict = QueryText(db, "PRAGMA quick_check", &rc);
  if (!verdict) return StatementFailure(db, rc);
  if (*verdict != "ok") return Corrupt("integrity check: " + *verdict);
  return {};
}

struct Column {
  std::string_view name;
  std::string_view type;
  bool primaryKey;
};

// Column types are ASCII; SQLite itself compares them without regard to case.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

// Compares the existing prefs table with ours column by column; *exists tells whether there is one.
Refusal CheckColumns(sqlite3* db, bool* exists) {
  static const Column kColumns[] = {{"key", "TEXT", true}, {"type", "TEXT", false}, {"value", "", false}};
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA table_xinfo(prefs)", -1, &raw, nullptr) != SQLITE_OK)
    return StatementFailure(db, sqlite3_errcode(db));
  ScopedStatement statement(raw, sqlite3_finalize);
  size_t count = 0;
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    bool matches = count < std::size(kColumns) && ColumnText(raw, 1) == kColumns[count].name &&
                   EqualsNoCase(ColumnText(raw, 2), kColumns[count].type) &&
                   sqlite3_column_int(raw, 3) == 1 &&
                   (sqlite3_column_int(raw, 5) != 0) == kColumns[count].primaryKey;
    if (!matches) return Corrupt("the prefs table has a different shape");
    ++count;
  }
  if (rc != SQLITE_DONE) return StatementFailure(db, rc);
  *exists = count > 0;
  if (*exists && count != std::size(kColumns)) return Corrupt("the prefs table has a different shape");
  return {};
}

Refusal CheckShape(sqlite3* db, bool* hasTable) {
  if (Refusal refusal = CheckColumns(db, hasTable)) return refusal;
  int rc = SQLITE_OK;
  if (*hasTable) {
    std::optional<std::string> withoutRowid = QueryText(db, "SELECT wr FROM pragma_table_list('prefs')", &rc);
    if (!withoutRowid) return StatementFailure(db, rc);
    if (*withoutRowid != "1") return Corrupt("the prefs table has a different shape");
    return {};
  }
  std::optional<std::string> objects = QueryText(db, "SELECT count(*) FROM sqlite_schema", &rc);
  if (!objects) return StatementFailure(db, rc);
  if (*objects != "0") return Corrupt("the database holds other tables but no prefs table");
  return {};
}

// The row's value as the stored type, or the reason it cannot be read.
RowValue ReadValue(sqlite3_stmt* row) {
  std::string_view type = ColumnText(row, 1);
  int storage = sqlite3_column_type(row, 2);
  if (type == "int") {
    sqlite3_int64 number = sqlite3_column_int64(row, 2);
    if (storage != SQLITE_INTEGER) return std::string("an int that is not an integer");
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
      return std::string("an int outside the 32-bit range");
    return Value(int32_t(number));
  }
  if (type == "float") {
    if (storage == SQLITE_TEXT && ColumnText(row, 2) == kNaNText)
      return Value(std::numeric_limits<float>::quiet_NaN());
    if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER)
      return std::string("a float that is not a number");
    double number = sqlite3_column_double(row, 2);
    if (std::isfinite(number) && std::fabs(number) > FLT_MAX)
      return std::string("a float outside the 32-bit range");
    return Value(float(number));
  }
  if (type == "string") {
    if (storage != SQLITE_TEXT) return std::string("a string that is not text");
    return Value(std::string(ColumnText(row, 2)));
  }
  return "an unknown type \"" + std::string(type) + "\"";
}

Refusal Execute(sqlite3* db, const char* sql) {
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? Refusal{} : StatementFailure(db, rc);
}

// Checks a freshly opened file and makes it ours: table, WAL journal, synchronous=NORMAL.
Refusal Connect(sqlite3* db, bool* hasTable, bool* readOnly, std::string* warning) {
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  if (Refusal refusal = QuickCheck(db)) return refusal;
  if (Refusal refusal = CheckShape(db, hasTable)) return refusal;
  *readOnly = sqlite3_db_readonly(db, "main") == 1;
  if (*readOnly) return {};
  if (!*hasTable) {
    if (Refusal refusal = Execute(db, kCreateTable)) return refusal;
    *hasTable = true;
  }
  int rc = SQLITE_OK;
  std::optional<std::string> mode = QueryText(db, "PRAGMA journal_mode=WAL", &rc);
  if (!mode) return StatementFailure(db, rc);
  // Still a working store, only less robust against a crash mid-write.
  if (*mode != "wal") *warning = "no write-ahead log possible, journal mode is " + *mode;
  if (Refusal refusal = Execute(db, "PRAGMA synchronous=NORMAL")) return refusal;
  // The CHECK stays in the file for other writers. Ours only ever writes the three type names, and
  // evaluating the IN list builds two temporary tables per upsert, which doubles the cost of a change.
  return Execute(db, "PRAGMA ignore_check_constraints=ON");
}

Refusal Prepare(sqlite3* db, const char* sql, sqlite3_stmt** statement) {
  int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
  return rc == SQLITE_OK ? Refusal{} : StatementFailure(db, rc);
}

using RowVisitor = std::function<void(std::string_view key, RowValue value)>;

Refusal ForEachRow(sqlite3* db, const RowVisitor& visit) {
  sqlite3_stmt* raw = nullptr;
  if (Refusal refusal = Prepare(db, "SELECT key, type, value FROM prefs", &raw)) return refusal;
  ScopedStatement statement(raw, sqlite3_finalize);
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    if (sqlite3_column_type(raw, 0) != SQLITE_TEXT)
      visit(ColumnText(raw, 0), std::string("a key that is not text"));
    else
      visit(ColumnText(raw, 0), ReadValue(raw));
  }
  return rc == SQLITE_DONE ? Refusal{} : StatementFailure(db, rc);
}

bool IsPresent(const fs::path& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

// A hot journal left next to a refused file must go with it, or it would be replayed into the fresh one.
const char* const kSiblings[] = {"-wal", "-shm", "-journal"};

// Renames the file and its journal siblings to the first free "<path>.corrupt-<n>".
std::optional<std::string> MoveAside(const std::string& path, std::string* error) {
  std::string aside;
  for (int n = 1;; ++n) {
    aside = path + ".corrupt-" + std::to_string(n);
    bool used = IsPresent(aside);
    for (const char* sibling : kSiblings) used = used || IsPresent(aside + sibling);
    if (!used) break;
  }
  std::error_code code;
  fs::rename(path, aside, code);
  if (code) {
    *error = code.message();
    return std::nullopt;
  }
  for (const char* sibling : kSiblings)
    if (IsPresent(path + sibling)) fs::rename(path + sibling, aside + sibling, code);
  return aside;
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // A null pointer would bind SQL NULL, so an empty view still gets a real (empty) string.
  sqlite3_bind_text64(statement, index, DataOrEmpty(text), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void BindValue(sqlite3_stmt* statement, int index, const Value& value) {
  if (const int32_t* number = std::get_if<int32_t>(&value)) {
    sqlite3_bind_int(statement, index, *number);
  } else if (const float* real = std::get_if<float>(&value)) {
    if (std::isnan(*real))
      BindText(statement, index, kNaNText);
    else
      sqlite3_bind_double(statement, index, double(*real));  // exact: every float is a double
  } else {
    BindText(statement, index, std::get<std::string>(value));
  }
}

}  // namespace

struct PrefsStore::Failure {
  Refusal refusal;
};

void PrefsStore::DbCloser::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}
void PrefsStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

PrefsStore::PrefsStore(std::string path, Log& log) : path_(std::move(path)), log_(log) {}
PrefsStore::~PrefsStore() = default;

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::string& path, Log& log) {
  std::unique_ptr<PrefsStore> store(new PrefsStore(path, log));
  if (!path.empty() && path != ":memory:") store->OpenFile();
  return store;
}

std::string PrefsStore::DefaultPath() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // The XDG rules ignore a relative data folder.
  if (data && *data == '/') return (fs::path(data) / "heavyhaul" / "prefs.sqlite3").string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (fs::path(home) / ".local" / "share" / "heavyhaul" / "prefs.sqlite3").string();
  return {};
}

void PrefsStore::OpenFile() {
  std::error_code error;
  fs::path parent = fs::path(path_).parent_path();
  if (!parent.empty()) fs::create_directories(parent, error);
  if (error) {
    log_.Error("Cannot create the folder of saved state " + path_ + " (" + error.message() +
               "); changes are kept in memory only");
    return;
  }
  if (IsPresent(path_) && !fs::is_regular_file(path_, error)) {
    log_.Error("Saved state " + path_ + " is not a file; changes are kept in memory only");
    return;
  }
  Refusal refusal = Attach().refusal;
  if (refusal.kind == Refusal::Kind::None) return;
  if (refusal.kind != Refusal::Kind::Corrupt) {
    log_.Error("Cannot write saved state " + path_ + " (" + refusal.reason +
               "); changes are kept in memory only");
    return;
  }
  std::string moveError;
  std::optional<std::string> aside = MoveAside(path_, &moveError);
  if (!aside) {
    log_.Error("Saved state " + path_ + " is unusable (" + refusal.reason + ") and cannot be moved aside (" +
               moveError + "); changes are kept in memory only");
    return;
  }
  log_.Error("Saved state " + path_ + " is unusable (" + refusal.reason + "); moved it to " + *aside +
             " and started a fresh store");
  Refusal fresh = Attach().refusal;
  if (fresh.kind != Refusal::Kind::None)
    log_.Error("Cannot create saved state " + path_ + " (" + fresh.reason +
               "); changes are kept in memory only");
}

PrefsStore::Failure PrefsStore::Attach() {
  sqlite3* raw = nullptr;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
  int rc = sqlite3_open_v2(path_.c_str(), &raw, flags, nullptr);
  db_.reset(raw);
  // Until the file is accepted, closing it must not fold its log into it: a refused file is kept as found.
  if (raw) sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  bool hasTable = false;
  bool readOnly = false;
  std::string warning;
  Refusal refusal =
      rc == SQLITE_OK ? Connect(raw, &hasTable, &readOnly, &warning) : StatementFailure(raw, rc);
  if (!warning.empty()) log_.Warning("Saved state " + path_ + ": " + warning);
  if (!refusal && hasTable)
    refusal = ForEachRow(raw, [this](std::string_view key, RowValue value) {
      if (Value* good = std::get_if<Value>(&value))
        mirror_.insert_or_assign(std::string(key), std::move(*good));
      else
        log_.Warning("Skipping saved value \"" + std::string(key) + "\" in " + path_ + ": " +
                     std::get<std::string>(value));
    });
  if (!refusal && !readOnly) refusal = PrepareStatements().refusal;
  if (!refusal && readOnly) refusal = {Refusal::Kind::ReadOnly, "the file is read-only"};
  // A read-only file still gives the values it holds; a corrupt one gives none.
  if (refusal)
    Detach(refusal.kind != Refusal::Kind::Corrupt);
  else
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {refusal};
}

PrefsStore::Failure PrefsStore::PrepareStatements() {
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  Refusal refusal = Prepare(db_.get(), kUpsert, &upsert);
  upsert_.reset(upsert);
  if (!refusal) refusal = Prepare(db_.get(), kDelete, &remove);
  delete_.reset(remove);
  if (!refusal) refusal = Prepare(db_.get(), kDeleteAll, &removeAll);
  deleteAll_.reset(removeAll);
  return {refusal};
}

void PrefsStore::Detach(bool keepMirror) {
  upsert_.reset();
  delete_.reset();
  deleteAll_.reset();
  db_.reset();
  if (!keepMirror) mirror_.clear();
}

const PrefsStore::Value* PrefsStore::Find(std::string_view key) const {
  auto it = mirror_.find(key);
  return it == mirror_.end() ? nullptr : &it->second;
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t fallback) const {
  const Value* value = Find(key);
  const int32_t* number = value ? std::get_if<int32_t>(value) : nullptr;
  return number ? *number : fallback;
}

float PrefsStore::GetFloat(std::string_view key, float fallback) const {
  const Value* value = Find(key);
  const float* number = value ? std::get_if<float>(value) : nullptr;
  return number ? *number : fallback;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
  const Value* value = Find(key);
  const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : std::string(fallback);
}

void PrefsStore::SetInt(std::string_view key, int32_t value) {
  Write(key, value);
}
void PrefsStore::SetFloat(std::string_view key, float value) {
  Write(key, value);
}
void PrefsStore::SetString(std::string_view key, std::string_view value) {
  // Checked here too so that re-setting the same text costs no copy.
  const Value* old = Find(key);
  const std::string* text = old ? std::get_if<std::string>(old) : nullptr;
  if (text && *text == value && !IsUnsaved(key)) return;
  Write(key, std::string(value));
}

bool PrefsStore::IsUnsaved(std::string_view key) const {
  return !unsaved_.empty() && unsaved_.find(key) != unsaved_.end();
}

bool PrefsStore::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

void PrefsStore::Write(std::string_view key, Value value) {
  auto it = mirror_.find(key);
  if (it != mirror_.end() && Same(it->second, value) && !IsUnsaved(key)) return;
  if (it == mirror_.end())
    it = mirror_.emplace(std::string(key), std::move(value)).first;
  else
    it->second = std::move(value);
  if (!db_) return;
  BindText(upsert_.get(), 1, key);
  BindText(upsert_.get(), 2, TypeName(it->second));
  BindValue(upsert_.get(), 3, it->second);
  Settle(Run(upsert_.get(), "save", key), key);
}

void PrefsStore::DeleteKey(std::string_view key) {
  auto it = mirror_.find(key);
  if (it != mirror_.end()) mirror_.erase(it);
  if (!db_) return;
  // Runs even for a key the mirror lacks: the file may hold a row that was skipped as unreadable.
  BindText(delete_.get(), 1, key);
  Settle(Run(delete_.get(), "delete", key), key);
}

void PrefsStore::DeleteAll() {
  mirror_.clear();
  if (!db_) return;
  if (!Run(deleteAll_.get(), "delete", "every key")) {
    allUnsaved_ = true;
    return;
  }
  allUnsaved_ = false;
  unsaved_.clear();
}

void PrefsStore::Settle(bool saved, std::string_view key) {
  auto it = unsaved_.find(key);
  if (!saved) {
    if (it == unsaved_.end()) unsaved_.emplace(key);
    return;
  }
  if (it != unsaved_.end()) unsaved_.erase(it);
  if (allUnsaved_ || !unsaved_.empty()) Resync();
}

// The file works again after earlier failures: bring it back in line with the mirror.
void PrefsStore::Resync() {
  if (allUnsaved_) {
    if (!Run(deleteAll_.get(), "delete", "every key")) return;
    allUnsaved_ = false;
    for (const auto& [key, value] : mirror_) unsaved_.emplace(key);
  }
  while (!unsaved_.empty()) {
    const std::string& key = *unsaved_.begin();
    auto it = mirror_.find(key);
    sqlite3_stmt* statement = it == mirror_.end() ? delete_.get() : upsert_.get();
    BindText(statement, 1, key);
    if (it != mirror_.end()) {
      BindText(statement, 2, TypeName(it->second));
      BindValue(statement, 3, it->second);
    }
    if (!Run(statement, it == mirror_.end() ? "delete" : "save", key)) return;
    unsaved_.erase(unsaved_.begin());
  }
}

bool PrefsStore::Run(sqlite3_stmt* statement, std::string_view action, std::string_view key) {
  int rc = sqlite3_step(statement);
  bool done = rc == SQLITE_DONE;
  if (done)
    ++writes_;
  else
    log_.Error("Cannot " + std::string(action) + " \"" + std::string(key) + "\" in saved state " + path_ +
               ": " + sqlite3_errmsg(db_.get()));
  sqlite3_reset(statement);
  return done;
}

std::vector<PrefsStore::Entry> PrefsStore::All() const {
  std::vector<Entry> entries;
  entries.reserve(mirror_.size());
  for (const auto& [key, value] : mirror_) entries.push_back({key, value});
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  return entries;
}

}  // namespace hh
