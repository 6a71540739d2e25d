/*
 * Runs PrefsStore through typed reads and writes, damaged or foreign files, failing writes and a
 * killed process, comparing what the store answers with what the SQLite file holds. PrefsStoreTest
 * gives a test its own folder, path and captured log. Values usually go in through one store,
 * which is destroyed so that a second one on the same path must load them from disk. RawDb looks
 * at or alters the same file from outside the store. Functions that write bad files feed two
 * parameterized suites, which expect different treatment depending on whether the player named the
 * path.
 */
#include "platform/core/prefs_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>

#include "platform/core/log.h"

namespace hh {
namespace {

namespace fs = std::filesystem;

// Reads the file in binary, so the comparisons are byte for byte. A file that cannot be opened
// gives an empty string, not an error.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file; the stream flushes and closes on return, so a read straight afterwards
// sees the bytes. It makes no folders and reports no failure, so a test must create the parent
// folder first.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// A plain connection of our own, as an outside tool would open the file.
class RawDb {
 public:
  // sqlite3_open creates a missing database file, which is how the bad-file functions below make
  // theirs. The folder has to exist already.
  explicit RawDb(const fs::path& path) { sqlite3_open(path.c_str(), &db_); }
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;
  // Runs one or more statements separated by semicolons and stops at the first that fails,
  // returning that SQLite code. Most callers ignore it and rely on a later check to show that the
  // SQL took effect.
  int Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
  // Gives the first column of the first row as text. The markers keep apart SQL that does not
  // prepare, a query that yields no row and a NULL value, so a failed comparison shows which one
  // happened. The text is copied into result before sqlite3_finalize, because SQLite's pointer
  // dies with the statement.
  std::string Text(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    std::string result = "<no row>";
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return "<error>";
    if (sqlite3_step(statement) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      result = text ? reinterpret_cast<const char*>(text) : "<null>";
    }
    sqlite3_finalize(statement);
    return result;
  }

 private:
  sqlite3* db_ = nullptr;
};

class PrefsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device seed;
    dir_ = fs::temp_directory_path() / ("hh_prefs_" + std::to_string(getpid()) + "_" +
                                        std::to_string(seed()) + "_" + std::to_string(seed()));
    // The "save" folder is deliberately not created here: opening a store has to make it. Tests
    // that place a file at path_ themselves create the parent folder first.
    path_ = (dir_ / "save" / "prefs.sqlite3").string();
    log_.SetEcho(false);
    log_.SetCapture(true);
  }
  void TearDown() override {
    // With an error_code, remove_all does not throw, so a folder that is missing or cannot be
    // removed does not fail the test.
    std::error_code error;
    fs::remove_all(dir_, error);
  }
  // Uses path_ as it is at the time of the call, so a test may point it elsewhere first. Destroy
  // the earlier store before opening again, since a second store on a file still in use is
  // refused.
  std::unique_ptr<PrefsStore> Open() { return PrefsStore::Open(path_, log_); }
  // Looks at error lines only; a warning or info line with the same text does not count.
  bool LoggedErrorNaming(std::string_view text) const {
    for (const LogEntry& entry : log_.Captured())
      if (entry.level == LogLevel::Error && entry.text.find(text) != std::string::npos) return true;
    return false;
  }

  fs::path dir_;
  std::string path_;
  Log log_;
};

TEST_F(PrefsStoreTest, AbsentKeysGiveTheCallersDefault) {
  auto store = Open();
  EXPECT_TRUE(store->persistent());
  EXPECT_EQ(store->GetInt("GameScore"), 0);
  EXPECT_EQ(store->GetFloat("SavedFuel"), 0.0f);
  EXPECT_EQ(store->GetString("ControlMode"), "");
  EXPECT_EQ(store->GetInt("GameScore", 7), 7);
  EXPECT_EQ(store->GetFloat("0GlossMat", 0.95f), 0.95f);
  EXPECT_EQ(store->GetString("ControlMode", "Str"), "Str");
  EXPECT_FALSE(store->HasKey("GameScore"));
  EXPECT_TRUE(fs::exists(path_));
  EXPECT_EQ(log_.Captured().size(), 0u);
}

TEST_F(PrefsStoreTest, IntsSurviveReopening) {
  const int32_t values[] = {
      0, 1, -1, -250, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  {
    auto store = Open();
    for (size_t i = 0; i < std::size(values); ++i)
      store->SetInt("BoughtVehicle" + std::to_string(i), values[i]);
  }
  auto store = Open();
  for (size_t i = 0; i < std::size(values); ++i)
    EXPECT_EQ(store->GetInt("BoughtVehicle" + std::to_string(i), 99), values[i]) << i;
}

TEST_F(PrefsStoreTest, FloatsSurviveReopeningBitForBit) {
  // Values that a detour through decimal text or a looser comparison would spoil: 0.1f has no
  // exact binary form, the two zeros differ only in sign, and denorm_min is the smallest positive
  // float.
  const float values[] = {0.1f,
                          -0.0f,
                          0.0f,
                          1e-38f,
                          std::numeric_limits<float>::denorm_min(),
                          3.4e38f,
                          -123456.789f,
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  {
    auto store = Open();
    for (size_t i = 0; i < std::size(values); ++i) store->SetFloat("f" + std::to_string(i), values[i]);
  }
  auto store = Open();
  for (size_t i = 0; i < std::size(values); ++i) {
    float back = store->GetFloat("f" + std::to_string(i), 42.0f);
    // Compares bits because == calls -0.0f and 0.0f equal, which would hide a lost sign. The
    // fallback of 42 makes a missing key fail too.
    EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(values[i])) << i;
  }
  RawDb raw(path_);
  EXPECT_EQ(raw.Text("SELECT typeof(value) FROM prefs WHERE key = 'f0'"), "real");
  EXPECT_EQ(raw.Text("SELECT type FROM prefs WHERE key = 'f0'"), "float");
}

TEST_F(PrefsStoreTest, NaNSurvivesReopening) {
  // The temporary store is destroyed at the end of this statement, so the next Open finds the file
  // free. NaN needs a test of its own because SQLite turns a NaN bound as a real into NULL, which
  // a NOT NULL value column rejects.
  Open()->SetFloat("SavedFuel", std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(std::isnan(Open()->GetFloat("SavedFuel", 1.0f)));
}

TEST_F(PrefsStoreTest, StringsSurviveReopeningByteForByte) {
  // The quote checks that values are not pasted into SQL, the 100000 characters are far longer
  // than a database page, and the last string is not valid UTF-8 and must still come back
  // unchanged.
  const std::string values[] = {"",
                                "Str",
                                "Ünïcödé ✓ 日本語 1alındı",
                                "tab\there\nnew line",
                                "'; DROP TABLE prefs; --",
                                std::string(100000, 'x'),
                                "\xff\xfe not utf-8"};
  {
    auto store = Open();
    for (size_t i = 0; i < std::size(values); ++i) store->SetString("s" + std::to_string(i), values[i]);
  }
  auto store = Open();
  for (size_t i = 0; i < std::size(values); ++i) {
    // The first value is the empty string, which has to come back as a stored value and not as an
    // absent key. HasKey and the "fallback" default tell the two apart.
    EXPECT_TRUE(store->HasKey("s" + std::to_string(i))) << i;
    EXPECT_EQ(store->GetString("s" + std::to_string(i), "fallback"), values[i]) << i;
  }
  EXPECT_EQ(RawDb(path_).Text("SELECT type || ':' || typeof(value) FROM prefs WHERE key = 's1'"),
            "string:text");
}

TEST_F(PrefsStoreTest, KeysAreCaseSensitiveAndMayBeUnicode) {
  {
    auto store = Open();
    store->SetInt("GameScore", 1);
    store->SetInt("gamescore", 2);
    store->SetInt("GAMESCORE", 3);
    // The dotless ı and the plain i are different bytes and so different keys, as are the three
    // spellings of GameScore. With the empty key that makes the six entries counted below.
    store->SetInt("1alındı", 4);
    store->SetInt("1alindi", 5);
    store->SetInt("", 6);
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("GameScore"), 1);
  EXPECT_EQ(store->GetInt("gamescore"), 2);
  EXPECT_EQ(store->GetInt("GAMESCORE"), 3);
  EXPECT_EQ(store->GetInt("1alındı"), 4);
  EXPECT_EQ(store->GetInt("1alindi"), 5);
  EXPECT_EQ(store->GetInt(""), 6);
  EXPECT_FALSE(store->HasKey("Gamescore"));
  EXPECT_EQ(store->All().size(), 6u);
}

TEST_F(PrefsStoreTest, ReadingAsAnotherTypeGivesTheFallback) {
  auto store = Open();
  store->SetInt("i", 5);
  store->SetFloat("f", 2.5f);
  // "12" would convert to a number easily, and SQLite does so on request, but a read as another
  // type must give the fallback instead of a converted value.
  store->SetString("s", "12");
  EXPECT_EQ(store->GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(store->GetString("i", "none"), "none");
  EXPECT_EQ(store->GetInt("f", -1), -1);
  EXPECT_EQ(store->GetString("f", "none"), "none");
  EXPECT_EQ(store->GetInt("s", -1), -1);
  EXPECT_EQ(store->GetFloat("s", -1.0f), -1.0f);
}

TEST_F(PrefsStoreTest, SettingAnotherTypeReplacesTheKey) {
  {
    auto store = Open();
    store->SetInt("k", 5);
    store->SetFloat("k", 2.5f);
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetFloat("k"), 2.5f);
    store->SetString("j", "text");
    store->SetInt("j", 9);
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("k", -1), -1);
  EXPECT_EQ(store->GetFloat("k"), 2.5f);
  EXPECT_EQ(store->GetString("j", "none"), "none");
  EXPECT_EQ(store->GetInt("j"), 9);
  RawDb raw(path_);
  // Four sets on two keys leave two rows: a change of type replaces the row of that key and does
  // not add one beside it.
  EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs"), "2");
  EXPECT_EQ(raw.Text("SELECT type || ':' || typeof(value) FROM prefs WHERE key = 'j'"), "int:integer");
  EXPECT_EQ(raw.Text("SELECT type || ':' || typeof(value) FROM prefs WHERE key = 'k'"), "float:real");
}

TEST_F(PrefsStoreTest, DeleteKeyRemovesOnlyThatKeyForGood) {
  {
    auto store = Open();
    store->SetInt("a", 1);
    store->SetString("b", "two");
    store->DeleteKey("a");
    store->DeleteKey("never-set");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
  }
  auto store = Open();
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetInt("a", 3), 3);
  EXPECT_EQ(store->GetString("b"), "two");
}

TEST_F(PrefsStoreTest, DeleteAllEmptiesTheStoreForGood) {
  {
    auto store = Open();
    store->DeleteAll();  // on an empty store
    store->SetInt("GameScore", 500);
    store->SetFloat("SavedFuel", 50.0f);
    store->SetString("ControlMode", "Buttons");
    store->DeleteAll();
    EXPECT_TRUE(store->All().empty());
    EXPECT_FALSE(store->HasKey("GameScore"));
  }
  auto store = Open();
  EXPECT_TRUE(store->All().empty());
  EXPECT_EQ(store->GetFloat("SavedFuel"), 0.0f);
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(PrefsStoreTest, AllListsEveryPairSortedByKey) {
  auto store = Open();
  store->SetString("c", "3");
  store->SetInt("a", 1);
  store->SetFloat("b", 2.0f);
  std::vector<PrefsStore::Entry> all = store->All();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].key, "a");
  EXPECT_EQ(all[0].value, PrefsStore::Value(int32_t(1)));
  EXPECT_EQ(all[1].key, "b");
  EXPECT_EQ(all[1].value, PrefsStore::Value(2.0f));
  EXPECT_EQ(all[2].key, "c");
  EXPECT_EQ(all[2].value, PrefsStore::Value(std::string("3")));
}

TEST_F(PrefsStoreTest, UnchangedValueWritesNothing) {
  auto store = Open();
  store->SetInt("GameScore", 10);
  store->SetFloat("SavedFuel", 0.0f);
  store->SetString("ControlMode", "Str");
  RawDb watcher(path_);
  // data_version changes on a connection when another connection has committed to the file. The
  // number has meaning only within one connection, so the same watcher must take both readings.
  std::string version = watcher.Text("PRAGMA data_version");
  uint64_t writes = store->writeCount();

  store->SetInt("GameScore", 10);
  store->SetFloat("SavedFuel", 0.0f);
  store->SetString("ControlMode", "Str");
  EXPECT_EQ(store->writeCount(), writes);
  EXPECT_EQ(watcher.Text("PRAGMA data_version"), version);

  store->SetFloat("SavedFuel", -0.0f);  // other bits, so a real change
  EXPECT_EQ(store->writeCount(), writes + 1);
  EXPECT_NE(watcher.Text("PRAGMA data_version"), version);
}

TEST_F(PrefsStoreTest, EveryChangeCountsAsOneWrite) {
  auto store = Open();
  store->SetInt("a", 1);
  store->SetInt("a", 2);
  store->SetFloat("a", 2.0f);
  store->DeleteKey("a");
  // The key is already gone at this point, yet clearing the empty store still counts, which brings
  // the total to five: three sets, one delete and this call.
  store->DeleteAll();
  EXPECT_EQ(store->writeCount(), 5u);
}

TEST_F(PrefsStoreTest, MemoryStoreKeepsValuesWithoutAFile) {
  for (std::string path : {"", ":memory:"}) {
    auto store = PrefsStore::Open(path, log_);
    EXPECT_FALSE(store->persistent());
    store->SetInt("GameScore", 3);
    store->SetString("ControlMode", "Accel");
    EXPECT_EQ(store->GetInt("GameScore"), 3);
    EXPECT_EQ(store->GetString("ControlMode"), "Accel");
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("GameScore"));
  }
  // ":memory:" is a perfectly legal file name, so this makes sure the store did not create such a
  // file in the working directory.
  EXPECT_FALSE(fs::exists(":memory:"));
  EXPECT_EQ(log_.Captured().size(), 0u);
}

// One way to produce a file the store cannot use as it stands. The name becomes the suffix of the
// test name, so it may hold only letters, digits and underscores.
struct BadFile {
  const char* name;
  std::string (*make)(const fs::path& path);  // writes the bad file, returns its bytes
};

std::string RandomBytes(const fs::path& path) {
  // The fixed seed gives the same 8192 bytes on each run, so a failure can be repeated.
  std::mt19937 random(1234);
  std::string bytes(8192, '\0');
  for (char& c : bytes) c = char(random());
  WriteBytes(path, bytes);
  return bytes;
}

std::string OtherShape(const fs::path& path) {
  {
    // The inner block closes the connection before the bytes are read, so the returned copy is the
    // finished file. The database functions below do the same.
    RawDb raw(path);
    raw.Exec("CREATE TABLE prefs(name TEXT, amount INTEGER); INSERT INTO prefs VALUES('x', 1);");
  }
  return ReadBytes(path);
}

// The columns have the expected names and types, but the CHECK on type and WITHOUT ROWID are
// absent. Matching columns alone must not make a table pass as the store's own.
std::string RowidTable(const fs::path& path) {
  {
    RawDb raw(path);
    raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL)");
  }
  return ReadBytes(path);
}

// A healthy database of some other program, with no prefs table at all. At the default path it is
// moved aside; when the player names it, it is refused and left in place.
std::string ForeignDatabase(const fs::path& path) {
  {
    RawDb raw(path);
    raw.Exec(
        "CREATE TABLE invoices(id INTEGER PRIMARY KEY, total REAL); INSERT INTO invoices VALUES(1, 9.5);");
  }
  return ReadBytes(path);
}

std::string DamagedPages(const fs::path& path) {
  {
    RawDb raw(path);
    raw.Exec(
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK(type IN "
        "('int','float','string')), value NOT NULL) WITHOUT ROWID;");
    raw.Exec("BEGIN");
    // 400 rows of more than 200 bytes take over 80000 bytes, so the file is sure to reach past the
    // 12288 bytes that the loop below overwrites. The surrounding transaction saves a commit for
    // each row.
    for (int i = 0; i < 400; ++i)
      raw.Exec("INSERT INTO prefs VALUES('key" + std::to_string(i) + "', 'string', '" +
               std::string(200, 'v') + "')");
    raw.Exec("COMMIT");
  }
  std::string bytes = ReadBytes(path);
  // With 4096-byte pages this overwrites bytes 4296 to 12287: page 2 after its first 200 bytes and
  // all of page 3. Page 1, with the file header and the table definition, stays whole, so the
  // damage shows only when the rows themselves are examined.
  for (size_t i = 4096 + 200; i < 4096 * 3; ++i) bytes[i] = char(0xA5);  // trash pages 2 and 3
  WriteBytes(path, bytes);
  return bytes;
}

// Two rows whose keys are swapped in place on their page: every page is well formed, but the rows are
// out of key order, so a lookup misses one and a change to it lands beside the old row.
std::string KeysOutOfOrder(const fs::path& path) {
  {
    RawDb raw(path);
    raw.Exec(
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK(type IN "
        "('int','float','string')), value NOT NULL) WITHOUT ROWID;"
        "INSERT INTO prefs VALUES('GameScoreA', 'int', 1), ('GameScoreB', 'int', 2);");
  }
  std::string bytes = ReadBytes(path);
  size_t a = bytes.find("GameScoreA");
  size_t b = bytes.find("GameScoreB");
  // Index 9 is the last letter of each key, so the row stored first now reads GameScoreB and the
  // second GameScoreA. The lengths do not change, which keeps the page well formed.
  if (a != std::string::npos && b != std::string::npos) std::swap(bytes[a + 9], bytes[b + 9]);
  WriteBytes(path, bytes);
  return bytes;
}

class PrefsStoreBadFileTest : public PrefsStoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(PrefsStoreBadFileTest, IsMovedAsideAndAFreshStoreStarts) {
  fs::create_directories(fs::path(path_).parent_path());
  std::string original = GetParam().make(path_);
  // With number 1 taken, the store has to choose number 2 and leave the earlier file's contents
  // alone.
  WriteBytes(path_ + ".corrupt-1", "an older casualty");

  auto store = Open();
  std::string aside = path_ + ".corrupt-2";
  ASSERT_TRUE(fs::exists(aside));
  EXPECT_EQ(ReadBytes(aside), original);
  EXPECT_EQ(ReadBytes(path_ + ".corrupt-1"), "an older casualty");
  EXPECT_TRUE(LoggedErrorNaming(path_));
  EXPECT_TRUE(LoggedErrorNaming(aside));
  EXPECT_TRUE(store->persistent());
  EXPECT_TRUE(store->All().empty());

  store->SetInt("GameScore", 77);
  store.reset();
  // Drops the error lines about the bad file, so that the count below speaks for the second
  // opening alone.
  log_.ClearCaptured();
  EXPECT_EQ(Open()->GetInt("GameScore"), 77);
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefsStoreBadFileTest,
    ::testing::Values(BadFile{"RandomBytes", RandomBytes}, BadFile{"OtherShape", OtherShape},
                      BadFile{"RowidTable", RowidTable}, BadFile{"ForeignDatabase", ForeignDatabase},
                      BadFile{"DamagedPages", DamagedPages}, BadFile{"KeysOutOfOrder", KeysOutOfOrder}),
    [](const auto& info) { return std::string(info.param.name); });

std::string PlainText(const fs::path& path) {
  WriteBytes(path, "notes I keep next to the game\n");
  return ReadBytes(path);
}

// A file the player names on the command line that is not a saved state of this game is refused and
// left exactly as it was: nothing renamed, nothing made beside it.
class PrefsStoreNamedFileTest : public PrefsStoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(PrefsStoreNamedFileTest, IsRefusedAndLeftAsItIs) {
  fs::create_directories(fs::path(path_).parent_path());
  std::string original = GetParam().make(path_);
  auto store = PrefsStore::Open(path_, log_, PrefsStore::Origin::Chosen);
  // rfind with position 0 tests for a prefix. The reason in the parentheses differs from file to
  // file and is not compared.
  EXPECT_EQ(store->refusal().rfind("Saved state " + path_ + " is not a saved state of this game (", 0), 0u)
      << store->refusal();
  EXPECT_FALSE(store->persistent());
  store->SetInt("GameScore", 1);
  store.reset();
  EXPECT_EQ(ReadBytes(path_), original);
  std::vector<std::string> files;
  // Listing the folder catches a journal, a log or a renamed copy, whatever its name. The file
  // itself must be the single entry, even after a SetInt on the refused store.
  for (const auto& entry : fs::directory_iterator(fs::path(path_).parent_path()))
    files.push_back(entry.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"prefs.sqlite3"});
}

INSTANTIATE_TEST_SUITE_P(Files, PrefsStoreNamedFileTest,
                         ::testing::Values(BadFile{"PlainText", PlainText},
                                           BadFile{"RandomBytes", RandomBytes},
                                           BadFile{"OtherShape", OtherShape},
                                           BadFile{"ForeignDatabase", ForeignDatabase},
                                           BadFile{"DamagedPages", DamagedPages}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsStoreTest, ANamedPathThatIsNoFileOrCannotBeMadeIsRefused) {
  fs::create_directories(dir_ / "folder");
  WriteBytes(dir_ / "plain-file", "x");
  // The link's target is relative and names the link itself, so following it never ends and the
  // system gives up with an error. That makes a path that cannot be reached, as opposed to one
  // that cannot be created.
  fs::create_symlink("loop", dir_ / "loop");
  struct Case {
    fs::path path;
    std::string refusal;
  };
  const Case cases[] = {{dir_ / "folder", " is not a file"},
                        {dir_ / "plain-file" / "prefs.sqlite3", " cannot be created ("},
                        {dir_ / "loop" / "prefs.sqlite3", " cannot be reached ("}};
  for (const Case& c : cases) {
    auto store = PrefsStore::Open(c.path.string(), log_, PrefsStore::Origin::Chosen);
    EXPECT_EQ(store->refusal().rfind("Saved state " + c.path.string() + c.refusal, 0), 0u)
        << store->refusal();
  }
  EXPECT_EQ(ReadBytes(dir_ / "plain-file"), "x");
  EXPECT_TRUE(fs::is_empty(dir_ / "folder"));
}

TEST_F(PrefsStoreTest, ANamedFileOfOursIsUsedAndADamagedOneMovedAside) {
  {
    auto store = PrefsStore::Open(path_, log_, PrefsStore::Origin::Chosen);
    EXPECT_EQ(store->refusal(), "");
    store->SetInt("GameScore", 70);
  }
  fs::create_directories(dir_);
  EXPECT_EQ(PrefsStore::Open(path_, log_, PrefsStore::Origin::Chosen)->GetInt("GameScore"), 70);
  // A save written before files were marked is still taken for ours, and marked.
  {
    RawDb raw(dir_ / "older.sqlite3");
    raw.Exec(
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK(type IN "
        "('int','float','string')), value NOT NULL) WITHOUT ROWID; INSERT INTO prefs VALUES('GameScore', "
        "'int', 9)");
  }
  auto older = PrefsStore::Open((dir_ / "older.sqlite3").string(), log_, PrefsStore::Origin::Chosen);
  EXPECT_EQ(older->refusal(), "");
  EXPECT_EQ(older->GetInt("GameScore"), 9);
  // A new SQLite database has application_id 0, and the SQL above does not set it, so another
  // value shows that opening the file through the store marked it.
  EXPECT_NE(RawDb(dir_ / "older.sqlite3").Text("PRAGMA application_id"), "0");
  older.reset();

  // Ours, then damaged: moved aside like the game's own file.
  {
    auto store = PrefsStore::Open(path_, log_, PrefsStore::Origin::Chosen);
    for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'v'));
  }
  // The store is closed by now, so its rows are in the main file and not in the write-ahead log.
  // The overwritten range is the one in DamagedPages, and it spares the header on page 1 where
  // application_id lives. That damaged file has no such mark and is refused when named; this one
  // is moved aside.
  std::string bytes = ReadBytes(path_);
  for (size_t i = 4096 + 200; i < 4096 * 3; ++i) bytes[i] = char(0xA5);
  WriteBytes(path_, bytes);
  auto store = PrefsStore::Open(path_, log_, PrefsStore::Origin::Chosen);
  EXPECT_EQ(store->refusal(), "");
  EXPECT_TRUE(fs::exists(path_ + ".corrupt-1"));
  EXPECT_TRUE(store->persistent());
}

// Names SQLite would read as an address or a special store are plain file names here.
TEST_F(PrefsStoreTest, ANameThatLooksLikeAnAddressIsAPlainFile) {
  fs::create_directories(dir_);
  const fs::path cwd = fs::current_path();
  // The names below are relative, so the working directory has to be the test's folder. It belongs
  // to the whole process and is put back at the end, before TearDown removes the folder.
  fs::current_path(dir_);
  // Read as an address, the first name would be a database in memory and the second a file in the
  // root folder; here the second is a file inside a folder called "file:". The third has a percent
  // escape and a #, which would change the name if it were put into an address unescaped.
  for (const char* name : {"file:save?mode=memory&cache=shared", "file:/save.sqlite3", "50%25 done#1"}) {
    {
      auto store = PrefsStore::Open(name, log_, PrefsStore::Origin::Chosen);
      EXPECT_EQ(store->refusal(), "") << name;
      EXPECT_TRUE(store->persistent()) << name;
      store->SetInt("GameScore", 12);
    }
    EXPECT_TRUE(fs::is_regular_file(dir_ / name)) << name;
    EXPECT_EQ(PrefsStore::Open(name, log_)->GetInt("GameScore"), 12) << name;
  }
  fs::current_path(cwd);
}

TEST_F(PrefsStoreTest, JournalSiblingsMoveWithTheCorruptFile) {
  fs::create_directories(fs::path(path_).parent_path());
  std::string original = RandomBytes(path_);
  // SQLite finds a log by the database's name plus "-wal". Left behind, the old log would sit
  // beside the fresh database; moved to ".corrupt-1-wal", it still matches the file it came with.
  WriteBytes(path_ + "-wal", "stale log");
  auto store = Open();
  EXPECT_EQ(ReadBytes(path_ + ".corrupt-1"), original);
  EXPECT_EQ(ReadBytes(path_ + ".corrupt-1-wal"), "stale log");
  store->SetInt("a", 1);
  EXPECT_EQ(store->GetInt("a"), 1);
}

TEST_F(PrefsStoreTest, UnreadableRowsAreSkippedWithAWarning) {
  {
    auto store = Open();
    store->SetInt("good", 5);
  }
  {
    RawDb raw(path_);
    // All seven rows name a valid type, so the table's CHECK lets them in, but six hold a value
    // that does not fit: 5000000000 is above the int32 limit of 2147483647, and 1e300 is above the
    // float limit of about 3.4e38. The whole number 3 in a float row is acceptable and reads as
    // 3.0.
    raw.Exec(
        "INSERT INTO prefs VALUES('textInt', 'int', 'abc'), ('bigInt', 'int', 5000000000), "
        "('realInt', 'int', 1.5), ('textFloat', 'float', 'abc'), ('hugeFloat', 'float', 1e300), "
        "('blobString', 'string', x'0102'), ('wholeFloat', 'float', 3)");
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("good"), 5);
  EXPECT_EQ(store->GetFloat("wholeFloat"), 3.0f);
  for (const char* key : {"textInt", "bigInt", "realInt", "textFloat", "hugeFloat", "blobString"})
    EXPECT_FALSE(store->HasKey(key)) << key;
  EXPECT_EQ(log_.Count(LogLevel::Warning), 6);
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
  EXPECT_TRUE(fs::exists(path_));
  EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));

  store->SetInt("textInt", 8);  // a later change replaces the unreadable row
  store->DeleteKey("bigInt");   // and a delete removes one
  store.reset();
  log_.ClearCaptured();
  store = Open();
  EXPECT_EQ(store->GetInt("textInt"), 8);
  // Of the six unreadable rows, textInt now holds 8 and bigInt is deleted, which leaves four. The
  // delete has to reach the file even though HasKey reports no such key.
  EXPECT_EQ(log_.Count(LogLevel::Warning), 4);
}

TEST_F(PrefsStoreTest, StaysInMemoryWhenNoFileCanBeMade) {
  fs::create_directories(dir_);
  WriteBytes(dir_ / "plain-file", "x");
  // A plain file standing where a folder is needed stops even root, which a folder without write
  // permission would not.
  path_ = (dir_ / "plain-file" / "prefs.sqlite3").string();  // a folder that cannot exist
  auto store = Open();
  EXPECT_FALSE(store->persistent());
  EXPECT_TRUE(LoggedErrorNaming(path_));
  store->SetInt("GameScore", 12);
  store->SetFloat("SavedFuel", 3.5f);
  EXPECT_EQ(store->GetInt("GameScore"), 12);
  EXPECT_EQ(store->GetFloat("SavedFuel"), 3.5f);
  store->DeleteKey("GameScore");
  EXPECT_FALSE(store->HasKey("GameScore"));
  EXPECT_EQ(ReadBytes(dir_ / "plain-file"), "x");
}

TEST_F(PrefsStoreTest, FailedWriteKeepsTheValueAndIsRetried) {
  auto store = Open();
  store->SetInt("GameScore", 1);
  {
    RawDb locker(path_);
    // Holds the write lock from a second connection, so the store's next change fails while what
    // it has already read stays available.
    ASSERT_EQ(locker.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    log_.ClearCaptured();
    store->SetInt("GameScore", 2);
    EXPECT_EQ(log_.Count(LogLevel::Error), 1);
    EXPECT_TRUE(LoggedErrorNaming("GameScore"));
    EXPECT_EQ(store->GetInt("GameScore"), 2);
    uint64_t writes = store->writeCount();
    // Later changes wait with the first one; the trouble is said once, and a frame does not wait.
    store->DeleteAll();
    store->SetInt("fuelget", 1);
    store->Retry(1.0);
    store->Retry(2.0);
    EXPECT_EQ(log_.Count(LogLevel::Error), 1);
    EXPECT_EQ(store->writeCount(), writes);
    // DeleteAll removed the waiting GameScore change, so the one key listed is the one set after
    // it. The clearing itself also waits: after the reopening below, GameScore must be gone from
    // the file.
    EXPECT_EQ(store->UnsavedKeys(), std::vector<std::string>{"fuelget"});
    locker.Exec("COMMIT");
  }
  // The lock is free by now. Whether this change or the Retry after it does the writing, nothing
  // may be left waiting after that frame.
  store->SetFloat("SavedFuel", 50.0f);
  store->Retry(3.0);  // the next frame brings every waiting change along
  EXPECT_TRUE(store->UnsavedKeys().empty());
  EXPECT_EQ(log_.Count(LogLevel::Error), 1);
  EXPECT_TRUE(
      log_.Contains(LogLevel::Info,
                    "Saved state " + path_ + " can be written again; the changes kept in memory are saved"));
  store.reset();
  store = Open();
  EXPECT_FALSE(store->HasKey("GameScore"));
  EXPECT_EQ(store->GetInt("fuelget"), 1);
  EXPECT_EQ(store->GetFloat("SavedFuel"), 50.0f);
}

TEST_F(PrefsStoreTest, CommittedValuesSurviveAKilledProcess) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    Log log;
    log.SetEcho(false);
    auto store = PrefsStore::Open(path_, log);
    store->SetInt("GameScore", 1234);
    store->SetFloat("SavedFuel", 37.25f);
    store->SetString("ControlMode", "Buttons");
    store->SetInt("GameScore", 1500);
    char byte = store->persistent() ? 'y' : 'n';
    // The byte goes out after the last change, so the parent cannot kill the child before all four
    // sets have returned.
    if (write(ready[1], &byte, 1) != 1) _exit(1);
    for (;;) pause();  // killed here, the store never closed
  }
  // The parent must close its own writing end: if the child died before sending its byte, the read
  // below would otherwise wait forever instead of seeing the end of the pipe.
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  kill(child, SIGKILL);
  int status = 0;
  // Once the child has been waited for, the system has released its file locks, so the store
  // opened below does not find the file in use.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  EXPECT_EQ(byte, 'y');
  EXPECT_TRUE(fs::exists(path_ + "-wal"));  // the changes were never checkpointed

  auto store = Open();
  EXPECT_EQ(store->GetInt("GameScore"), 1500);
  EXPECT_EQ(store->GetFloat("SavedFuel"), 37.25f);
  EXPECT_EQ(store->GetString("ControlMode"), "Buttons");
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(PrefsStoreTest, FileUsesTheWriteAheadLog) {
  auto store = Open();
  store->SetInt("a", 1);
  // Write-ahead logging is recorded in the database file itself, so a separate connection reports
  // the mode the store chose.
  EXPECT_EQ(RawDb(path_).Text("PRAGMA journal_mode"), "wal");
}

// Sets an environment variable for the length of a block, or removes it when value is null, and
// restores the earlier state at the end, including the state of not being set. The old value is
// copied because setenv may invalidate the pointer from getenv. The name is kept as a pointer
// only, so it must outlive the object; the callers pass literals.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PrefsStoreDefaultPath, PrefersXdgDataHomeThenHome) {
  {
    ScopedEnv data("XDG_DATA_HOME", "/data/here");
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(PrefsStore::DefaultPath(), "/data/here/heavyhaul/prefs.sqlite3");
  }
  {
    ScopedEnv data("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(PrefsStore::DefaultPath(), "/home/player/.local/share/heavyhaul/prefs.sqlite3");
  }
  {
    // A variable that is set but empty counts as unset; taken literally, it would give a path
    // starting at the root folder.
    ScopedEnv data("XDG_DATA_HOME", "");
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(PrefsStore::DefaultPath(), "/home/player/.local/share/heavyhaul/prefs.sqlite3");
  }
}

}  // namespace
}  // namespace hh
