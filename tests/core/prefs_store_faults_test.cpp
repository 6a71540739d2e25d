// The saved state under real file-system faults, each made by the test itself in a child process: a
// full disk (a file-size limit), a read-only folder or mount, another process holding the write lock,
// two copies of the game starting on one new file, a row of a type nobody knows. In none of them is
// the save moved aside, and no value the game showed is lost once the condition clears.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/core/world.h"

namespace hh {
namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60;

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

bool AnythingMovedAside(const fs::path& dir) {
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(dir, error))
    if (entry.path().filename().string().find(".corrupt") != std::string::npos) return true;
  return false;
}

std::string Journal(const Log& log) {
  std::string text;
  for (const LogEntry& e : log.Captured())
    text += "\n  [" + std::string(Log::LevelName(e.level)) + "] " + e.text;
  return text;
}

// What a child process reports: an empty message when all went well.
struct ChildReport {
  int status = -1;
  std::string message;
  bool skipped() const { return message.rfind("skip: ", 0) == 0; }
};

// Runs body in a forked child (file-system conditions such as limits, capabilities and mounts stay
// there); body returns "" on success, "skip: ..." when the condition cannot be made on this machine,
// or what went wrong.
ChildReport InChild(const std::function<std::string()>& body) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {-1, "no pipe"};
  pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    std::string message = body();
    size_t done = 0;
    while (done < message.size()) {
      ssize_t n = write(pipeFds[1], message.data() + done, message.size() - done);
      if (n <= 0) break;
      done += size_t(n);
    }
    _exit(message.empty() ? 0 : 1);
  }
  close(pipeFds[1]);
  ChildReport report;
  char buffer[512];
  ssize_t n = 0;
  while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) report.message.append(buffer, size_t(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  report.status = status;
  if (!WIFEXITED(status) && report.message.empty())
    report.message = "the child died (status " + std::to_string(status) + ")";
  return report;
}

// A second process with a plain connection of its own that holds the file's write lock until told.
class LockHolder {
 public:
  // With createTable, the held transaction is creating the prefs table, as a racing copy would.
  bool Start(const std::string& path, bool createTable) {
    int ready[2];
    int release[2];
    if (pipe(ready) != 0 || pipe(release) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(release[1]);
      sqlite3* db = nullptr;
      sqlite3_open(path.c_str(), &db);
      int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
      if (rc == SQLITE_OK && createTable)
        rc =
            sqlite3_exec(db,
                         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK(type IN "
                         "('int','float','string')), value NOT NULL) WITHOUT ROWID",
                         nullptr, nullptr, nullptr);
      char byte = rc == SQLITE_OK ? 'y' : 'n';
      if (write(ready[1], &byte, 1) != 1) _exit(1);
      int delayMs = 0;
      if (read(release[0], &delayMs, sizeof delayMs) != sizeof delayMs) delayMs = 0;
      usleep(useconds_t(delayMs) * 1000);
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
      sqlite3_close(db);
      _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    release_ = release[1];
    char byte = 0;
    bool ok = read(ready[0], &byte, 1) == 1 && byte == 'y';
    close(ready[0]);
    return ok;
  }
  // Lets go of the lock after delayMs, without waiting for it.
  void ReleaseAfter(int delayMs) {
    if (release_ < 0) return;
    if (write(release_, &delayMs, sizeof delayMs) != sizeof delayMs) return;
    close(release_);
    release_ = -1;
  }
  void Finish() {
    ReleaseAfter(0);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  ~LockHolder() { Finish(); }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
};

// ---- the conditions ----

struct Scene {
  fs::path dir;  // the save's folder
  std::string path;
  LockHolder holder;
};

std::string FullDisk(Scene&) {
  // The size limit stands for a full disk: no file may grow, so SQLite cannot make its index or log.
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = 0;
  return setrlimit(RLIMIT_FSIZE, &limit) == 0 ? "" : "skip: no file-size limit";
}

void RoomOnDisk(Scene&) {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_FSIZE, &limit);
}

// Root writes through any mode bits: it gives up the capabilities that let it, as an ordinary user is.
bool DropFileCapabilities() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  const uint32_t drop = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
  data[0].effective &= ~drop;
  return syscall(SYS_capset, &header, data) == 0;
}

bool CanCreateIn(const fs::path& dir) {
  const std::string probe = (dir / "probe").string();
  int fd = open(probe.c_str(), O_WRONLY | O_CREAT, 0644);
  if (fd < 0) return false;
  close(fd);
  unlink(probe.c_str());
  return true;
}

std::string ReadOnlyFolder(Scene& s) {
  if (geteuid() == 0 && !DropFileCapabilities()) return "skip: cannot give up root's file capabilities";
  chmod(s.dir.c_str(), 0555);
  return CanCreateIn(s.dir) ? "skip: a read-only folder still takes files here" : "";
}

void WritableFolder(Scene& s) {
  chmod(s.dir.c_str(), 0755);
}

bool MapToRootInNewUserNamespace() {
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  WriteBytes("/proc/self/setgroups", "deny");
  WriteBytes("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
  WriteBytes("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
  return true;
}

// The save's folder bound onto itself read-only, in a mount namespace of the child's own.
std::string ReadOnlyMount(Scene& s) {
  const bool isolated = geteuid() == 0 ? unshare(CLONE_NEWNS) == 0 : MapToRootInNewUserNamespace();
  if (!isolated) return "skip: no mount namespace";
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount(s.dir.c_str(), s.dir.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
      mount(nullptr, s.dir.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
    return std::string("skip: cannot mount read-only: ") + std::strerror(errno);
  return CanCreateIn(s.dir) ? "skip: the read-only mount still takes files" : "";
}

void WritableMount(Scene& s) {
  mount(nullptr, s.dir.c_str(), nullptr, MS_BIND | MS_REMOUNT, nullptr);
}

std::string WriteLockHeld(Scene& s) {
  return s.holder.Start(s.path, false) ? "" : "the other process could not take the lock";
}

std::string TableBeingCreated(Scene& s) {
  return s.holder.Start(s.path, true) ? "" : "the other process could not start the table";
}

void LockReleased(Scene& s) {
  s.holder.Finish();
}

std::string Nothing(Scene&) {
  return "";
}
void NothingToClear(Scene&) {}

// ---- the saves the game starts from ----

void SaveTheUsualValues(PrefsStore& store) {
  store.SetInt("GameScore", 5000);
  store.SetString("ControlMode", "Buttons");
  store.SetInt("Doomed", 1);
}

void CleanSave(const std::string& path) {
  Log log;
  log.SetEcho(false);
  SaveTheUsualValues(*PrefsStore::Open(path, log));
}

// The game was killed after its last change: the values are in the write-ahead log, not the file.
void CrashedSave(const std::string& path) {
  InChild([&] {
    Log log;
    log.SetEcho(false);
    std::unique_ptr<PrefsStore> store = PrefsStore::Open(path, log);
    SaveTheUsualValues(*store);
    raise(SIGKILL);
    return std::string("still alive");
  });
}

void SaveWithAnUnknownRow(const std::string& path) {
  CleanSave(path);
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA ignore_check_constraints=ON; INSERT INTO prefs VALUES('Broken', 'bool', 1);"
               "INSERT INTO prefs SELECT 'Filler' || value, 'int', value FROM generate_series(1, 300);",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

void NoSave(const std::string&) {}

struct FaultCase {
  const char* name;
  void (*save)(const std::string& path);
  std::string (*begin)(Scene&);
  void (*clear)(Scene&);
  int errors;    // error lines while the condition holds
  int warnings;  // warning lines on opening
};

bool Seeded(const FaultCase& c) {
  return c.save != NoSave;
}

// The game's side, in the child: open under the condition, show and change values, see the condition
// clear, and keep playing frames until the file has taken every change.
std::string PlayThrough(const FaultCase& c, Scene& s) {
  if (std::string problem = c.begin(s); !problem.empty()) return problem;
  Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  std::unique_ptr<PrefsStore> store = PrefsStore::Open(s.path, log);
  if (Seeded(c) && (store->GetInt("GameScore") != 5000 || store->GetString("ControlMode") != "Buttons"))
    return "the save was not loaded:" + Journal(log);
  if (!store->refusal().empty()) return "refused: " + store->refusal();
  store->SetInt("GameScore", 5100);
  store->SetFloat("SavedFuel", 12.5f);
  store->DeleteKey("Doomed");
  double now = 0;
  for (int frame = 0; frame < 3; ++frame) store->Retry(now += kFrame);
  if (store->GetInt("GameScore") != 5100 || store->HasKey("Doomed")) return "the game lost a change it made";
  if (log.Count(LogLevel::Error) != c.errors || log.Count(LogLevel::Warning) != c.warnings)
    return "expected " + std::to_string(c.errors) + " error and " + std::to_string(c.warnings) +
           " warning lines:" + Journal(log);
  if (AnythingMovedAside(s.dir)) return "the save was moved aside:" + Journal(log);
  c.clear(s);
  for (int frame = 0; frame < 150 && !store->UnsavedKeys().empty(); ++frame) store->Retry(now += kFrame);
  if (!store->UnsavedKeys().empty())
    return "changes still unsaved after the condition cleared:" + Journal(log);
  store.reset();
  return log.Count(LogLevel::Error) == c.errors ? ""
                                                : "more errors after the condition cleared:" + Journal(log);
}

// A temporary folder for the save, made writable again and removed after the test.
class SaveFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device seed;
    root_ =
        fs::temp_directory_path() / ("hh_faults_" + std::to_string(getpid()) + "_" + std::to_string(seed()));
    scene_.dir = root_ / "save";
    scene_.path = (scene_.dir / "prefs.sqlite3").string();
    fs::create_directories(scene_.dir);
  }
  void TearDown() override {
    chmod(scene_.dir.c_str(), 0755);
    std::error_code error;
    fs::remove_all(root_, error);
  }
  fs::path root_;
  Scene scene_;
};

class PrefsStoreFaultTest : public SaveFolderTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PrefsStoreFaultTest, TheSaveStaysAndEveryChangeReachesTheFile) {
  const FaultCase& c = GetParam();
  c.save(scene_.path);
  ChildReport report = InChild([&] { return PlayThrough(c, scene_); });
  if (report.skipped()) GTEST_SKIP() << report.message;
  ASSERT_EQ(report.message, "");
  EXPECT_FALSE(AnythingMovedAside(root_));

  Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  std::unique_ptr<PrefsStore> store = PrefsStore::Open(scene_.path, log);
  EXPECT_EQ(store->GetInt("GameScore"), 5100);
  EXPECT_EQ(store->GetFloat("SavedFuel"), 12.5f);
  EXPECT_FALSE(store->HasKey("Doomed"));
  if (Seeded(c)) {
    EXPECT_EQ(store->GetString("ControlMode"), "Buttons");
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << Journal(log);
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, PrefsStoreFaultTest,
    ::testing::Values(FaultCase{"DiskFullAtStart", CleanSave, FullDisk, RoomOnDisk, 1, 0},
                      FaultCase{"DiskFullAfterACrash", CrashedSave, FullDisk, RoomOnDisk, 1, 0},
                      FaultCase{"ReadOnlyFolder", CleanSave, ReadOnlyFolder, WritableFolder, 1, 0},
                      FaultCase{"ReadOnlyFolderAfterACrash", CrashedSave, ReadOnlyFolder, WritableFolder, 0,
                                0},
                      FaultCase{"ReadOnlyMount", CleanSave, ReadOnlyMount, WritableMount, 1, 0},
                      FaultCase{"ReadOnlyMountAfterACrash", CrashedSave, ReadOnlyMount, WritableMount, 1, 0},
                      FaultCase{"WriteLockHeld", CleanSave, WriteLockHeld, LockReleased, 1, 0},
                      FaultCase{"TableCreatedMeanwhile", NoSave, TableBeingCreated, LockReleased, 1, 0},
                      FaultCase{"UnknownTypeRow", SaveWithAnUnknownRow, Nothing, NothingToClear, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the quit ----

// The game plays on a save while another process takes the file's write lock.
class PrefsStoreQuitTest : public SaveFolderTest {
 protected:
  std::unique_ptr<PrefsStore> OpenWithTheLockTaken() {
    CleanSave(scene_.path);
    log.SetEcho(false);
    log.SetCapture(true);
    std::unique_ptr<PrefsStore> store = PrefsStore::Open(scene_.path, log);
    EXPECT_TRUE(scene_.holder.Start(scene_.path, false));
    return store;
  }
  Log log;
};

TEST_F(PrefsStoreQuitTest, ALockLetGoDuringTheQuitWaitLosesNothing) {
  std::unique_ptr<PrefsStore> store = OpenWithTheLockTaken();
  store->SetInt("GameScore", 5100);
  store->Retry(kFrame);
  ASSERT_EQ(store->UnsavedKeys(), std::vector<std::string>{"GameScore"});
  scene_.holder.ReleaseAfter(300);  // well inside the wait, well past the busy timeout of a change
  EXPECT_TRUE(store->Flush(10000)) << Journal(log);
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << Journal(log);
  store.reset();
  scene_.holder.Finish();
  EXPECT_EQ(PrefsStore::Open(scene_.path, log)->GetInt("GameScore"), 5100);
}

TEST_F(PrefsStoreQuitTest, ALockHeldPastTheQuitWaitIsReportedInOneLineNamingTheKeys) {
  std::unique_ptr<PrefsStore> store = OpenWithTheLockTaken();
  store->SetInt("GameScore", 5100);
  store->SetFloat("SavedFuel", 3.5f);
  store->SetString("Line\nbreak", "x");
  EXPECT_FALSE(store->Flush(100));
  EXPECT_FALSE(store->Flush(100));  // said once
  ASSERT_EQ(log.Count(LogLevel::Error), 2) << Journal(log);
  EXPECT_EQ(log.Captured().back().text, "Saved state " + scene_.path +
                                            ": could not save \"GameScore\", \"Line\nbreak\", \"SavedFuel\" "
                                            "before quitting (database is locked)");
  store.reset();  // already reported: the store does not wait again
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(PrefsStoreQuitTest, TheWorldRetriesEveryFrameAndFlushesAtShutdown) {
  CleanSave(scene_.path);
  World world(WorldOptions{.prefsPath = scene_.path, .seed = 1, .echoLog = false, .captureLog = true});
  ASSERT_TRUE(scene_.holder.Start(scene_.path, false));
  world.prefs().SetInt("GameScore", 5100);
  world.Tick(kFrame);
  EXPECT_FALSE(world.prefs().UnsavedKeys().empty());
  scene_.holder.Finish();
  world.Tick(kFrame);
  EXPECT_TRUE(world.prefs().UnsavedKeys().empty());

  ASSERT_TRUE(scene_.holder.Start(scene_.path, false));
  world.prefs().SetInt("GameScore", 5200);
  scene_.holder.ReleaseAfter(100);  // inside the quit wait
  world.Shutdown();
  EXPECT_TRUE(world.prefs().UnsavedKeys().empty()) << Journal(world.log);
}

// ---- two copies of the game ----

TEST_F(SaveFolderTest, ASecondCopyOnTheSameFileIsRefusedAndTouchesNothing) {
  Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  std::unique_ptr<PrefsStore> first = PrefsStore::Open(scene_.path, log);
  first->SetInt("GameScore", 5000);
  std::unique_ptr<PrefsStore> second = PrefsStore::Open(scene_.path, log);
  EXPECT_FALSE(second->persistent());
  EXPECT_EQ(second->refusal(),
            "Saved state " + scene_.path + " is in use by another running copy of the game");
  EXPECT_FALSE(second->HasKey("GameScore"));
  second->SetInt("GameScore", 1);
  EXPECT_EQ(first->GetInt("GameScore"), 5000);
  second.reset();
  first.reset();
  EXPECT_EQ(PrefsStore::Open(scene_.path, log)->GetInt("GameScore"), 5000);
  EXPECT_FALSE(AnythingMovedAside(root_));
}

// Both copies start on a file that does not exist yet, at the same moment: one gets it, the other is
// refused, and the winner's file is never taken for a corrupt one.
TEST_F(SaveFolderTest, TwoCopiesStartingOnOneNewFileNeverLoseTheWinnersValues) {
  for (int round = 0; round < 40; ++round) {
    const std::string path = (scene_.dir / ("round" + std::to_string(round)) / "prefs.sqlite3").string();
    int go[2];    // one byte for each copy: start
    int done[2];  // one byte from each copy: how it went
    int end[2];   // closed when the round is over
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(done), 0);
    ASSERT_EQ(pipe(end), 0);
    pid_t copies[2];
    for (int copy = 0; copy < 2; ++copy) {
      copies[copy] = fork();
      if (copies[copy] == 0) {
        close(go[1]);
        close(done[0]);
        close(end[1]);
        char byte = 0;
        if (read(go[0], &byte, 1) != 1) _exit(3);
        Log log;
        log.SetEcho(false);
        std::unique_ptr<PrefsStore> store = PrefsStore::Open(path, log);
        bool saved = store->refusal().empty();
        if (saved) {
          for (int i = 0; i < 30; ++i)
            store->SetInt("Copy" + std::to_string(copy) + "_" + std::to_string(i), i);
          saved = store->UnsavedKeys().empty() && store->persistent();
        }
        byte = store->refusal().empty() ? (saved ? char('0' + copy) : 'u') : 'r';
        if (write(done[1], &byte, 1) != 1) _exit(4);
        if (read(end[0], &byte, 1) != 0) _exit(5);  // both hold their store until the round ends
        store.reset();
        _exit(0);
      }
    }
    close(go[0]);
    close(done[1]);
    close(end[0]);
    ASSERT_EQ(write(go[1], "gg", 2), 2);
    std::string outcome;
    char byte = 0;
    while (outcome.size() < 2 && read(done[0], &byte, 1) == 1) outcome += byte;
    close(go[1]);
    close(done[0]);
    close(end[1]);
    for (pid_t copy : copies) waitpid(copy, nullptr, 0);
    std::sort(outcome.begin(), outcome.end());
    ASSERT_TRUE(outcome == "0r" || outcome == "1r") << "round " << round << ": " << outcome;
    EXPECT_FALSE(AnythingMovedAside(root_)) << "round " << round;
    Log log;
    log.SetEcho(false);
    std::unique_ptr<PrefsStore> store = PrefsStore::Open(path, log);
    const std::string winner = "Copy" + outcome.substr(0, 1) + "_";
    for (int i = 0; i < 30; ++i)
      ASSERT_EQ(store->GetInt(winner + std::to_string(i), -1), i) << "round " << round;
  }
}

}  // namespace
}  // namespace hh
