#include "platform/core/prefs_file.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

// pragma_table_list tells WITHOUT ROWID tables apart.
static_assert(SQLITE_VERSION_NUMBER >= 3037000, "SQLite 3.37 or newer is needed");

namespace hh {

namespace {

namespace fs = std::filesystem;

using Status = PrefsFile::Status;
using Fault = PrefsFile::Fault;
using Value = PrefsFile::Value;
using RowValue = PrefsFile::RowValue;
using ScopedStatement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

// Kept stable so that outside tools can read the file.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK(type IN "
    "('int','float','string')), value NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
// SQLite cannot hold a NaN as REAL (it turns it into NULL), so a NaN float is kept as this text.
constexpr std::string_view kNaNText = "NaN";

Status Corrupt(std::string detail) {
  return {Fault::Corrupt, 0, std::move(detail)};
}

// Only a file SQLite itself finds damaged or not a database counts as corrupt; every other failure
// (I/O, full disk, permissions, a read-only place) leaves the file as it is.
Status FromCode(int rc) {
  switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
      return {};
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return {Fault::Corrupt, rc, {}};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return {Fault::Busy, rc, {}};
    default:
      return {Fault::Unavailable, rc, {}};
  }
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  if (!text) return {};
  return {reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(statement, column))};
}

const char* DataOrEmpty(std::string_view text) {
  return text.data() ? text.data() : "";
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

Status Execute(sqlite3* db, const char* sql) {
  return FromCode(sqlite3_exec(db, sql, nullptr, nullptr, nullptr));
}

// The full check, not the quick one: a page whose rows are out of key order passes the quick check,
// and a change written into it is found under its old value after the next start.
Status IntegrityCheck(sqlite3* db) {
  int rc = SQLITE_OK;
  std::optional<std::string> verdict = QueryText(db, "PRAGMA integrity_check", &rc);
  if (!verdict) return FromCode(rc);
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
Status CheckColumns(sqlite3* db, bool* exists) {
  static const Column kColumns[] = {{"key", "TEXT", true}, {"type", "TEXT", false}, {"value", "", false}};
  sqlite3_stmt* raw = nullptr;
  if (int rc = sqlite3_prepare_v2(db, "PRAGMA table_xinfo(prefs)", -1, &raw, nullptr); rc != SQLITE_OK)
    return FromCode(rc);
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
  if (rc != SQLITE_DONE) return FromCode(rc);
  *exists = count > 0;
  if (*exists && count != std::size(kColumns)) return Corrupt("the prefs table has a different shape");
  return {};
}

Status CheckShape(sqlite3* db, bool* hasTable) {
  if (Status status = CheckColumns(db, hasTable)) return status;
  int rc = SQLITE_OK;
  if (*hasTable) {
    std::optional<std::string> withoutRowid = QueryText(db, "SELECT wr FROM pragma_table_list('prefs')", &rc);
    if (!withoutRowid) return FromCode(rc);
    if (*withoutRowid != "1") return Corrupt("the prefs table has a different shape");
    return {};
  }
  std::optional<std::string> objects = QueryText(db, "SELECT count(*) FROM sqlite_schema", &rc);
  if (!objects) return FromCode(rc);
  if (*objects != "0") return Corrupt("the database holds other tables but no prefs table");
  return {};
}

Status ReadMark(sqlite3* db, bool* ours) {
  int rc = SQLITE_OK;
  std::optional<std::string> id = QueryText(db, "PRAGMA application_id", &rc);
  if (!id) return FromCode(rc);
  *ours = *id == std::to_string(PrefsFile::kApplicationId);
  return {};
}

// Creates the table and marks the file as ours, inside one write transaction: a second process doing
// the same at the same moment waits for the first and then finds the table there.
Status MakeOurs(sqlite3* db) {
  if (Status status = Execute(db, "BEGIN IMMEDIATE")) return status;
  bool hasTable = false;
  Status status = CheckShape(db, &hasTable);
  if (!status) status = Execute(db, kCreateTable);
  const std::string mark = "PRAGMA application_id=" + std::to_string(PrefsFile::kApplicationId);
  if (!status) status = Execute(db, mark.c_str());
  if (!status) status = Execute(db, "COMMIT");
  if (status) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return status;
}

// Checks a freshly opened file and makes it ours: table, mark, WAL journal, synchronous=NORMAL.
Status Connect(sqlite3* db, int busyTimeoutMs, std::string* warning) {
  sqlite3_busy_timeout(db, busyTimeoutMs);
  // A row of a type we do not know is skipped when the rows are read; the integrity check must not
  // count it as damage to the whole file. Evaluating the IN list also doubles the cost of an upsert, and
  // ours only ever writes the three type names.
  if (Status status = Execute(db, "PRAGMA ignore_check_constraints=ON")) return status;
  if (Status status = IntegrityCheck(db)) return status;
  bool hasTable = false;
  if (Status status = CheckShape(db, &hasTable)) return status;
  if (sqlite3_db_readonly(db, "main") == 1)
    return {Fault::Unavailable, SQLITE_READONLY, "the file is read-only"};
  bool marked = false;
  if (hasTable)
    if (Status status = ReadMark(db, &marked)) return status;
  if (!hasTable || !marked)
    if (Status status = MakeOurs(db)) return status;
  int rc = SQLITE_OK;
  std::optional<std::string> mode = QueryText(db, "PRAGMA journal_mode=WAL", &rc);
  if (!mode) return FromCode(rc);
  // Still a working store, only less robust against a crash mid-write.
  if (*mode != "wal") *warning = "no write-ahead log possible, journal mode is " + *mode;
  return Execute(db, "PRAGMA synchronous=NORMAL");
}

// The path as an SQLite URI that means exactly that file: every byte outside the plain set is
// percent-encoded, so nothing in the name ("file:", "?", "#", "%", ":memory:") is read as syntax.
std::string FileUri(const std::string& path, std::string_view query) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::error_code error;
  fs::path absolute = fs::absolute(path, error);
  const std::string name = error ? path : absolute.string();
  std::string uri = "file://";
  for (unsigned char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      uri += char(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xF];
    }
  }
  if (!query.empty()) uri.append("?").append(query);
  return uri;
}

constexpr int kOpenFlags = SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;

Status OpenDb(const std::string& uri, int flags, sqlite3** db) {
  int rc = sqlite3_open_v2(uri.c_str(), db, flags | kOpenFlags, nullptr);
  return FromCode(rc);
}

bool HasLogContent(const std::string& path) {
  std::error_code error;
  const auto size = fs::file_size(path + "-wal", error);
  return !error && size > 0;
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

Status Prepare(sqlite3* db, const char* sql, sqlite3_stmt** statement) {
  return FromCode(sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr));
}

}  // namespace

const char* PrefsFile::Status::text() const {
  if (!detail.empty()) return detail.c_str();
  return code != 0 ? sqlite3_errstr(code) : "no fault";
}

void PrefsFile::DbCloser::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}
void PrefsFile::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

PrefsFile::PrefsFile(sqlite3* db) : db_(db) {}
PrefsFile::~PrefsFile() = default;

Status PrefsFile::OpenWritable(const std::string& path, int busyTimeoutMs, std::unique_ptr<PrefsFile>* out,
                               std::string* warning) {
  sqlite3* raw = nullptr;
  Status status = OpenDb(FileUri(path, {}), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &raw);
  std::unique_ptr<PrefsFile> file(new PrefsFile(raw));
  if (!raw) return {Fault::Unavailable, SQLITE_NOMEM, {}};
  // Until the file is accepted, closing it must not fold its log into it: a refused file is kept as found.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (!status) status = Connect(raw, busyTimeoutMs, warning);
  if (!status) status = file->PrepareWriters();
  if (status) return status;
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  *out = std::move(file);
  return {};
}

Status PrefsFile::OpenReadOnly(const std::string& path, std::unique_ptr<PrefsFile>* out) {
  // The log index opened read-only is rebuilt in memory, so a log left by a crash is still read where
  // nothing can be written. Without a log to read, an unchanging file needs no index at all.
  Status status;
  for (std::string_view query : {"readonly_shm=1", "immutable=1"}) {
    if (query == "immutable=1" && HasLogContent(path)) break;
    sqlite3* raw = nullptr;
    status = OpenDb(FileUri(path, query), SQLITE_OPEN_READONLY, &raw);
    std::unique_ptr<PrefsFile> file(new PrefsFile(raw));
    if (!raw) return {Fault::Unavailable, SQLITE_NOMEM, {}};
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    bool hasTable = false;
    if (!status) status = Execute(raw, "PRAGMA ignore_check_constraints=ON");
    if (!status) status = IntegrityCheck(raw);
    if (!status) status = CheckShape(raw, &hasTable);
    if (!status) {
      *out = std::move(file);
      return {};
    }
    if (status.fault == Fault::Corrupt) return status;
  }
  return status;
}

bool PrefsFile::MarkedAsOurs(const std::string& path) {
  static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  unsigned char header[100] = {};
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
  if (!std::equal(std::begin(kMagic), std::end(kMagic), header)) return false;
  const uint32_t id = uint32_t(header[68]) << 24 | uint32_t(header[69]) << 16 | uint32_t(header[70]) << 8 |
                      uint32_t(header[71]);
  return id == uint32_t(kApplicationId);
}

Status PrefsFile::PrepareWriters() {
  struct Writer {
    const char* sql;
    Statement* statement;
  };
  const Writer writers[] = {{kUpsert, &upsert_},          {kDelete, &delete_},  {kDeleteAll, &deleteAll_},
                            {"BEGIN IMMEDIATE", &begin_}, {"COMMIT", &commit_}, {"ROLLBACK", &rollback_}};
  for (const Writer& w : writers) {
    sqlite3_stmt* raw = nullptr;
    Status status = Prepare(db_.get(), w.sql, &raw);
    w.statement->reset(raw);
    if (status) return status;
  }
  return {};
}

Status PrefsFile::ReadRows(const RowVisitor& visit) {
  sqlite3_stmt* raw = nullptr;
  if (Status status = Prepare(db_.get(), "SELECT key, type, value FROM prefs", &raw)) {
    sqlite3_finalize(raw);
    // A view of a file that has no table yet simply has no rows.
    bool hasTable = true;
    CheckColumns(db_.get(), &hasTable);
    return hasTable ? status : Status{};
  }
  ScopedStatement statement(raw, sqlite3_finalize);
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    if (sqlite3_column_type(raw, 0) != SQLITE_TEXT)
      visit(ColumnText(raw, 0), std::string("a key that is not text"));
    else
      visit(ColumnText(raw, 0), ReadValue(raw));
  }
  return FromCode(rc);
}

void PrefsFile::SetBusyTimeout(int milliseconds) {
  sqlite3_busy_timeout(db_.get(), milliseconds);
}

Status PrefsFile::Run(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  return rc == SQLITE_DONE ? Status{} : FromCode(rc == SQLITE_ROW ? SQLITE_ERROR : rc);
}

Status PrefsFile::Upsert(std::string_view key, const Value& value) {
  BindText(upsert_.get(), 1, key);
  BindText(upsert_.get(), 2, TypeName(value));
  BindValue(upsert_.get(), 3, value);
  return Run(upsert_.get());
}

Status PrefsFile::Delete(std::string_view key) {
  BindText(delete_.get(), 1, key);
  return Run(delete_.get());
}

Status PrefsFile::DeleteAll() {
  return Run(deleteAll_.get());
}

Status PrefsFile::Begin() {
  return Run(begin_.get());
}

Status PrefsFile::Commit() {
  return Run(commit_.get());
}

void PrefsFile::Rollback() {
  if (!sqlite3_get_autocommit(db_.get())) Run(rollback_.get());
}

}  // namespace hh
