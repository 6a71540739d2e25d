/*
 * Runs the game loop without a window, from single frames up to whole scripts. The first tests
 * raise real signals and watch the host turn them into an orderly end. The fixture's tests write a
 * script into a directory of their own, play it through RunHeadless, and judge it by its status,
 * its output and the files left behind. Status 0 means the script was played through, 2 that it
 * could not start or failed on the way.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/headless_runner.h"
#include "app/quit_signals.h"
#include "content/scenes.h"
#include "platform/core/world.h"

namespace hh::app {
namespace {

TEST(QuitSignals, ASignalWaitsForThePoll) {
  // This must exist before the first raise: it is what blocks the signals, and an unblocked
  // SIGTERM would end the test process.
  QuitSignals signals;
  EXPECT_EQ(signals.Poll(), 0);
  raise(SIGTERM);  // blocked: kept pending instead of ending the test
  EXPECT_EQ(signals.Poll(), SIGTERM);
  // A poll uses the signal up, so the next one finds nothing until another is raised.
  EXPECT_EQ(signals.Poll(), 0);
  raise(SIGINT);
  EXPECT_EQ(signals.Poll(), SIGINT);
}

TEST(HeadlessHost, ASignalEndsTheRunBeforeTheNextFrame) {
  WorldOptions quiet;
  quiet.echoLog = false;
  quiet.captureLog = true;
  World world(quiet);
  QuitSignals signals;
  HeadlessHost host(world, signals, 0.05);
  EXPECT_TRUE(host.Advance());
  EXPECT_NEAR(world.time.unscaledTime, 0.05, 1e-9);
  EXPECT_FALSE(host.hasView());
  raise(SIGINT);
  // The signal is looked at before the tick, so this call returns false with the frame count still
  // 1. It also consumes the signal, which lets the later call run its frame.
  EXPECT_FALSE(host.Advance());
  EXPECT_EQ(world.time.frameCount, 1u);
  EXPECT_TRUE(world.log.Contains(LogLevel::Info, "SIGINT received, quitting"));
  world.app.Quit();
  EXPECT_FALSE(host.Advance());  // the frame runs, then the quit request ends the loop
  EXPECT_EQ(world.time.frameCount, 2u);
}

class RunHeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // files.
    dir_ = std::filesystem::temp_directory_path() /
           ("hh_app_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    options_.headless = true;
    options_.prefsPath = (dir_ / "prefs.sqlite3").string();
    options_.script = (dir_ / "run.hhs").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  int Run(std::string_view script) {
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before RunHeadless reads it. Output gathers in out_ over several runs; a test that wants
    // only the latest clears it first.
    std::ofstream(options_.script) << script;
    return RunHeadless(options_, out_);
  }

  std::filesystem::path dir_;
  AppOptions options_;
  std::ostringstream out_;
};

TEST_F(RunHeadlessTest, PlaysTheGameScenesAndKeepsPrefsOnDisk) {
  ASSERT_EQ(Run("scene\nscenes\nframes 2\nset-pref int Runs 1\n"), 0);
  const std::vector<SceneDef> scenes = GameScenes();
  ASSERT_FALSE(scenes.empty());
  // The first line answers "scene" and the second opens the list from "scenes", so scene 0 shows
  // up twice in a row.
  EXPECT_NE(out_.str().find("0\t" + scenes[0].name + "\n0\t" + scenes[0].name + "\n"), std::string::npos);

  out_.str("");
  // This run shares only the prefs file with the one before, so the value can have come from
  // nowhere but the disk.
  ASSERT_EQ(Run("print-pref Runs\n"), 0);
  EXPECT_EQ(out_.str(), "Runs\tint\t1\n");
}

// The game does not start on a saved state it cannot use, and leaves the file as it was.
TEST_F(RunHeadlessTest, ASavedStateItCannotUseStopsTheGameWithStatusTwo) {
  options_.prefsChosen = true;
  std::ofstream(dir_ / "notes.txt") << "my notes";
  std::filesystem::create_directories(dir_ / "folder");
  struct Case {
    std::filesystem::path prefs;
    std::string said;
  };
  // A file with other contents, a directory, and a path that runs through a regular file as if it
  // were a directory.
  const Case cases[] = {
      {dir_ / "notes.txt", " is not a saved state of this game ("},
      {dir_ / "folder", " is not a file"},
      {dir_ / "notes.txt" / "prefs.sqlite3", " cannot be created ("},
  };
  for (const Case& c : cases) {
    options_.prefsPath = c.prefs.string();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Run("set-pref int Runs 1\n"), 2) << c.prefs;
    const std::string said = ::testing::internal::GetCapturedStderr();
    // Only the start of the message is compared; where a row ends in an open bracket, the detail
    // after it may vary.
    EXPECT_EQ(said.rfind("heavyhaul: Saved state " + c.prefs.string() + c.said, 0), 0u) << said;
    EXPECT_EQ(out_.str(), "") << "nothing played";
  }
  std::ifstream notes(dir_ / "notes.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(notes), {}), "my notes");
  // The file is not set aside under a new name either.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "notes.txt.corrupt-1"));

  // A second copy of the game on the file the first one plays on.
  options_.prefsPath = (dir_ / "prefs.sqlite3").string();
  Log log;
  // Without echo this log adds nothing to the stderr text compared below.
  log.SetEcho(false);
  std::unique_ptr<PrefsStore> first = PrefsStore::Open(options_.prefsPath, log);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Run("set-pref int Runs 1\n"), 2);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "heavyhaul: Saved state " + options_.prefsPath +
                                                          " is in use by another running copy of the game\n");
  // Letting go of the store frees the file, and the same run now succeeds, so the refusal came
  // from the open store alone.
  first.reset();
  EXPECT_EQ(Run("set-pref int Runs 1\n"), 0);
}

TEST_F(RunHeadlessTest, FailuresAndBadScenesGiveStatusTwo) {
  EXPECT_EQ(Run("frames 1\nget Nowhere X.y\n"), 2);
  EXPECT_EQ(out_.str(), "[script] line 2: no object at Nowhere\n");

  out_.str("");
  options_.scene = 99;
  EXPECT_EQ(Run("scene\n"), 2);
  EXPECT_NE(out_.str().find("[script] no scene 99 in the build list"), std::string::npos);

  out_.str("");
  options_.script = (dir_ / "missing.hhs").string();
  // Called directly because Run would create the script. Scene 99 is still set, yet only the
  // unreadable script is reported, so that failure comes first.
  EXPECT_EQ(RunHeadless(options_, out_), 2);
  EXPECT_EQ(out_.str(), "[script] cannot read " + options_.script + "\n");
}

}  // namespace
}  // namespace hh::app
