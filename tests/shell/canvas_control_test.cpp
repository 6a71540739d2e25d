// The mission run on a small stand-in scene: a truck tagged "Vehicle" with its tank, a horn, and the
// HUD's panels; scene 0 stands for the menu.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "shell/canvas_control.h"
#include "shell/clsoe_stop_audio.h"
#include "shell/pref_keys.h"

namespace hh::test {
namespace {

// Sixty ticks make one second of game time while the time scale is 1; the frame counts below rest
// on this.
constexpr double kFrame = 1.0 / 60;

AudioClipPtr HornClip() {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "horn";
  clip->samples.assign(4410, 0.25f);
  return clip;
}

// Leaving the mission loads build index 0, so that scene only has to exist; it holds no truck,
// canvas or run.
void BuildMenuStandIn(World& world) {
  world.CreateObject("MenuRoot");
}

// Without the truck there is no tank and no horn either, and the run's audio source stays unset.
void BuildMissionStandIn(World& world, bool withTruck) {
  if (withTruck) {
    GameObject& truck = world.CreateObject("Truck");
    truck.SetTag("Vehicle");
    truck.AddComponent<FuelModule>();
    AudioSource& horn = world.CreateObject("Horn", &truck.transform()).AddComponent<AudioSource>();
    horn.playOnAwake = false;
    horn.loop = true;
    horn.clip = HornClip();
  }
  GameObject& canvas = world.CreateObject("Canvas");
  for (const char* panel : {"ControlPanel", "StopPanel", "FinishPanel", "GameOverPanel", "ParkButton"}) {
    GameObject& p = world.CreateObject(panel, &canvas.transform());
    // Only the control panel starts visible, which is the state the pause and park tests begin
    // from.
    p.SetActive(std::string(panel) == "ControlPanel");
  }
  CanvasControl& run = canvas.AddComponent<CanvasControl>();
  // Looks panels up by path, inactive ones included, so they must be created before the references
  // are bound.
  auto at = [&](const char* name) {
    return Ref<GameObject>(world.FindByPath(std::string("Canvas/") + name));
  };
  run.ControlPanel = at("ControlPanel");
  run.StopPanel = at("StopPanel");
  run.FinishPanel = at("FinishPanel");
  run.GameOverPanel = at("GameOverPanel");
  run.ParkButton = at("ParkButton");
  if (withTruck)
    run.audiosource = Ref<AudioSource>(world.FindByPath("Truck/Horn")->GetComponent<AudioSource>());
  canvas.AddComponent<ClsoeStopAudio>();
  canvas.AddComponent<aa>();
}

class MissionRun : public ::testing::Test {
 protected:
  // A world on the store file `prefsPath` ("" keeps it in memory) whose mission scene (1) is loaded.
  void Open(std::string prefsPath = "", float savedFuel = 37.5f, bool withTruck = true) {
    // The new world is built before the assignment destroys the old one, so a test reopening the
    // same store file must reset world_ first.
    world_ = std::make_unique<World>(
        WorldOptions{.prefsPath = std::move(prefsPath), .seed = 3, .echoLog = false, .captureLog = true});
    world_->AddSystem<AudioSystem>();
    // Position in the list is the build index. The flag is captured by value because a restart
    // builds the mission again long after Open() has returned.
    world_->SetBuildList({{"Menu", BuildMenuStandIn},
                          {"Mission", [withTruck](World& w) { BuildMissionStandIn(w, withTruck); }}});
    // A negative amount leaves the store as it is; zero is still written as an empty tank.
    if (savedFuel >= 0) prefkeys::Write(prefs(), prefkeys::kSavedFuel, savedFuel);
    world_->LoadSceneNow(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_->Tick(kFrame);
  }
  World& world() { return *world_; }
  PrefsStore& prefs() { return world_->prefs(); }
  // Looks the run up afresh on each call, because a scene load replaces it. Use it only while the
  // mission scene is loaded, and do not keep the reference across a load.
  CanvasControl& run() { return *world_->FindObjectOfType<CanvasControl>(); }
  FuelModule* tank() {
    GameObject* truck = world_->FindWithTag("Vehicle");
    return truck ? truck->GetComponent<FuelModule>() : nullptr;
  }
  // Reports real visibility: a panel under an inactive canvas would count as hidden.
  bool Shown(const char* panel) {
    return world_->FindByPath(std::string("Canvas/") + panel)->activeInHierarchy();
  }
  bool Logged(LogLevel level, std::string_view part) const {
    for (const LogEntry& e : world_->log.Captured())
      if (e.level == level && e.text.find(part) != std::string::npos) return true;
    return false;
  }
  float SavedFuel() { return prefkeys::Read(prefs(), prefkeys::kSavedFuel); }

  std::unique_ptr<World> world_;
};

TEST_F(MissionRun, TheSavedFuelGoesIntoTheTruckJustAfterTheStartAndIsLogged) {
  Open("", 37.5f);
  ASSERT_NE(tank(), nullptr);
  // 50 is the tank's own starting amount; the stored 37.5 arrives with the first tick, not with
  // the scene load.
  EXPECT_EQ(tank()->amount, 50) << "nothing is bound before the first frame";
  Frames(1);
  EXPECT_EQ(tank()->amount, 37.5f);
  EXPECT_EQ(run().fuelModule.get(), tank());
  EXPECT_TRUE(Logged(LogLevel::Info, "FUELLLLL 37.5"));
  EXPECT_EQ(world().time.targetFrameRate, aa::kMissionFrameRate);
}

TEST_F(MissionRun, PauseStopsTimeAndTheClockAndResumeRunsThemAgain) {
  Open();
  Frames(60);
  // The tolerance is a little over one frame (0.0167 s), so the clock may start a frame early or
  // late.
  EXPECT_NEAR(run().startTime, 1.0f, 0.02f);
  run().StopButton();
  EXPECT_FALSE(Shown("ControlPanel"));
  EXPECT_TRUE(Shown("StopPanel"));
  // The flag runs against its name: it is false while paused and true after resuming.
  EXPECT_FALSE(run().isStopped);
  EXPECT_EQ(world().time.timeScale, 0);
  const float paused = run().startTime;
  Frames(120);
  // Exact equality holds because two seconds of ticks at time scale 0 add nothing to the clock.
  EXPECT_EQ(run().startTime, paused);

  run().ResumeButton();
  EXPECT_TRUE(Shown("ControlPanel"));
  EXPECT_FALSE(Shown("StopPanel"));
  EXPECT_TRUE(run().isStopped);
  EXPECT_EQ(world().time.timeScale, 1);
  Frames(30);
  EXPECT_NEAR(run().startTime, paused + 0.5f, 0.02f);
}

struct ExitCase {
  const char* name;
  // A member function pointer lets one loop drive all three exits.
  void (CanvasControl::*leave)();
  int scene;
};

TEST_F(MissionRun, EveryWayOutSavesTheTankFirstAndRunsTimeAgain) {
  const ExitCase cases[] = {{"MainMenu", &CanvasControl::MainMenu, 0},
                            {"NextOpen", &CanvasControl::NextOpen, 0},
                            {"Restart", &CanvasControl::Restart, 1}};
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh in-memory store, so fuel saved by one exit cannot satisfy the next.
    Open("", 40);
    prefkeys::Write(prefs(), prefkeys::kSelectedMission, 6);
    Frames(90);
    tank()->amount = 12.25f;
    // Pausing sets the time scale to 0, so the exit has to put it back to 1 or the next scene
    // would stand still.
    run().StopButton();  // leaving from the pause panel, as a player does
    (run().*c.leave)();
    // Checked before the next tick, because the fuel must be stored while the old scene and its
    // tank still exist.
    EXPECT_EQ(SavedFuel(), 12.25f);
    EXPECT_EQ(world().time.timeScale, 1);
    Frames(1);
    EXPECT_EQ(world().activeScene().buildIndex(), c.scene);
    EXPECT_EQ(prefkeys::Read(prefs(), prefkeys::kSelectedMission), 6) << "the mission choice is kept";
  }
}

TEST_F(MissionRun, RestartStartsTheClockAtZeroWithTheFuelLeft) {
  Open("", 40);
  Frames(120);
  // Differs from both the stored 40 and the tank's default 50, so 22 afterwards can only have come
  // through the save on restart.
  tank()->amount = 22;
  run().Restart();
  Frames(1);
  EXPECT_EQ(world().activeScene().buildIndex(), 1);
  EXPECT_LT(run().startTime, 0.05f);
  EXPECT_EQ(tank()->amount, 22) << "the new run starts with the fuel the old one ended with";
}

TEST_F(MissionRun, QuittingMidMissionRestoresExactlyThatFuelOnTheNextStart) {
  // A writable array, because mkstemp fills in the X's in place. The file itself is removed again
  // so that the store creates its own under that unique name.
  char path[] = "/tmp/hh_mission_run_XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  std::remove(path);
  Open(path, 50);
  Frames(10);
  tank()->amount = 17.123f;
  // No exit button is pressed here: the shutdown itself has to save the tank, and the float must
  // come back without rounding.
  world().Shutdown();
  world_.reset();

  Open(path, -1);  // keep what the last run stored
  Frames(1);
  EXPECT_EQ(tank()->amount, 17.123f);
  world_.reset();
  // The store can leave SQLite's write-ahead log and shared-memory files beside the database, so
  // they are removed too.
  for (const char* suffix : {"", "-wal", "-shm"}) std::remove((std::string(path) + suffix).c_str());
}

TEST_F(MissionRun, WithoutATaggedTruckNothingIsBoundAndTheSavedFuelSurvivesLeaving) {
  Open("", 33, /*withTruck=*/false);
  Frames(2);
  EXPECT_TRUE(Logged(LogLevel::Error, "Vehicle"));
  EXPECT_EQ(run().fuelModule.get(), nullptr);
  // Leaving must cope with the unbound tank and skip the save, so the 33 written by Open()
  // remains.
  run().MainMenu();
  EXPECT_EQ(SavedFuel(), 33) << "no tank to read: the stored fuel is not overwritten";
}

TEST_F(MissionRun, HornParkButtonAndGameOverPanel) {
  Open();
  Frames(1);
  AudioSource& horn = *run().audiosource;
  // The horn clip loops, so it keeps sounding until StopHorn() ends it.
  run().Horn();
  EXPECT_TRUE(horn.isPlaying());
  run().StopHorn();
  EXPECT_FALSE(horn.isPlaying());

  EXPECT_FALSE(Shown("ParkButton"));
  run().ParkEtsinMi();
  EXPECT_TRUE(Shown("ParkButton"));
  run().ParkEtmeDursun();
  EXPECT_FALSE(Shown("ParkButton"));

  run().OpenGameOverPanel();
  EXPECT_TRUE(Shown("GameOverPanel"));
}

// Collection takes enabled sources, sounding or not: the horn never plays here and is still
// counted. Muting switches off the objects that carry them, and unmuting switches those same
// objects on again.
TEST_F(MissionRun, TheResultsSilenceOnlySourcesThatPlayedInTheFirstTwoSeconds) {
  Open();
  GameObject& early = world().CreateObject("Early");
  early.AddComponent<AudioSource>().loop = true;
  GameObject& quiet = world().CreateObject("SwitchedOff");
  quiet.AddComponent<AudioSource>().SetEnabled(false);
  Frames(60);
  ClsoeStopAudio& audio = *world().FindObjectOfType<ClsoeStopAudio>();
  EXPECT_TRUE(audio.a_source.empty()) << "collected at 2 s, not before";
  // Brings the total to 130 frames, about 2.17 s, just past the moment of collection.
  Frames(70);
  EXPECT_EQ(audio.a_source.size(), 2u) << "the horn and the early source; not the disabled one";
  // Created after the collection, so muting must leave it active.
  GameObject& late = world().CreateObject("Late");
  late.AddComponent<AudioSource>();

  audio.MuteAudio();
  EXPECT_FALSE(early.activeSelf());
  EXPECT_FALSE(world().FindByPath("Truck/Horn")->activeSelf());
  EXPECT_TRUE(world().FindByPath("Truck")->activeSelf()) << "only the object carrying the source";
  EXPECT_TRUE(late.activeSelf());
  EXPECT_TRUE(quiet.activeSelf());
  audio.UnMuteAudio();
  EXPECT_TRUE(early.activeSelf());
  EXPECT_TRUE(world().FindByPath("Truck/Horn")->activeSelf());
}

}  // namespace
}  // namespace hh::test
