// The mission route on small stand-in scenes: the mission set-up, the guidance chain and its log
// count, the gate, the finish zone and the results. Vehicles and logs are kinematic boxes teleported
// in and out of real trigger zones.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "shell/ai_control.h"
#include "shell/canvas_control.h"
#include "shell/clsoe_stop_audio.h"
#include "shell/finish.h"
#include "shell/finish_canvas.h"
#include "shell/gate_control.h"
#include "shell/info_text_control.h"
#include "shell/location_next_mis_info.h"
#include "shell/log_attechment_next_mis_info.h"
#include "shell/open_next_location.h"
#include "shell/pass_info.h"
#include "shell/pref_keys.h"

namespace hh::test {
namespace {

constexpr double kFrame = 1.0 / 50;  // one physics step a frame
// Well outside the zones used here, which are centred on x = 0 and reach at most 4 to either side.
const Vector3 kAway{60, 0, 0};

// Thirteen missions whose values follow from the index, so expected results can be worked out:
// mission 2 pays 1000 + 200 = 1200 and has a par of 300 + 20 = 320 s. Distances, names and loads
// stay empty.
std::shared_ptr<const InfoTextSO> Info() {
  auto info = std::make_shared<InfoTextSO>();
  for (int i = 0; i < 13; ++i) {
    info->missionNumber.push_back(i + 1);
    info->missionPrice.push_back(1000 + 100 * i);
    info->missionAciklama.push_back("about mission " + std::to_string(i));
    info->parSeconds.push_back(300 + 10 * i);
  }
  return info;
}

class Route : public ::testing::Test {
 protected:
  // Starts a fresh world for the chosen mission. The choice is written before the scene loads, so
  // components find it when they start, and Physics is added before `build` creates any colliders
  // or bodies. The closing frame lets the scene start before the test looks at it.
  void Open(int mission, std::function<void(World&)> build) {
    world_ = std::make_unique<World>(WorldOptions{.seed = 1, .echoLog = false, .captureLog = true});
    prefkeys::Write(world_->prefs(), prefkeys::kSelectedMission, mission);
    world_->SetBuildList({{"Mission", [build](World& w) {
                             w.AddSystem<Physics>();
                             build(w);
                           }}});
    world_->LoadSceneNow(0);
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_->Tick(kFrame);
  }
  World& world() { return *world_; }
  PrefsStore& prefs() { return world_->prefs(); }
  // For objects the test knows to exist: a missing path is reported, but the result is
  // dereferenced all the same.
  GameObject& Find(const std::string& path) {
    GameObject* o = world_->FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // A kinematic vehicle part: one box per entry of `boxes`, all on one body.
  GameObject& Mover(const char* name, const char* tag, int boxes = 1) {
    GameObject& o = world_->CreateObject(name);
    o.SetTag(tag);
    for (int i = 0; i < boxes; ++i) {
      BoxCollider& box = o.AddComponent<BoxCollider>();
      box.size = {1, 1, 1};
      // Boxes one unit long stand 1.5 apart along z, so three of them reach from -0.5 to 3.5
      // around the object's position. The gaps let a zone hold some of the boxes and not others.
      box.center = {0, 0, 1.5f * float(i)};
    }
    o.AddComponent<Rigidbody>().isKinematic = true;
    // Starts outside every zone, so the first MoveTo into one is a real entry.
    o.transform().SetPosition(kAway);
    return o;
  }
  // A teleport alone tells the zones nothing; the two frames run the physics steps that report
  // what was entered or left.
  void MoveTo(GameObject& o, Vector3 at) {
    o.transform().SetPosition(at);
    Frames(2);
  }
  // Counts entries of any level whose whole text is equal, so tests can prove that something was
  // logged exactly once.
  int Logged(std::string_view text) const {
    int n = 0;
    for (const LogEntry& e : world_->log.Captured()) n += e.text == text;
    return n;
  }

  std::unique_ptr<World> world_;
};

// A trigger box centred on `at`. The default size reaches 3 units along x and z and 2 units up and
// down.
GameObject& Zone(World& w, const char* name, Vector3 at, Vector3 size = {6, 4, 6}) {
  GameObject& zone = w.CreateObject(name);
  zone.transform().SetPosition(at);
  BoxCollider& box = zone.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = size;
  return zone;
}

// ---- mission set-up ----

class SetUp : public Route, public ::testing::WithParamInterface<int> {};

TEST_P(SetUp, OnlyTheChosenMissionIsSwitchedOnAndTrailerlessOnesLeaveTheTrailer) {
  const int mission = GetParam();
  Open(mission, [](World& w) {
    GameObject& trailer = w.CreateObject("Trailer");
    GameObject& missions = w.CreateObject("Missions");
    AIControl& a = w.CreateObject("Route").AddComponent<AIControl>();
    for (int i = 0; i < 13; ++i) {
      GameObject& root = w.CreateObject("Mission" + std::to_string(i), &missions.transform());
      // Every mission starts switched off, so the one found active later must have been switched
      // on by AIControl.
      root.SetActive(false);
      a.Missions.emplace_back(&root);
    }
    a.vagon1 = Ref<GameObject>(&trailer);
  });
  // Written out by hand so that IsTrailerless is checked against a separate list and not against
  // itself.
  const bool trailerless = mission == 4 || mission == 5 || mission == 7 || mission == 11 || mission == 12;
  EXPECT_EQ(Find("Trailer").activeSelf(), !trailerless);
  EXPECT_EQ(AIControl::IsTrailerless(mission), trailerless);
  for (int i = 0; i < 13; ++i)
    EXPECT_EQ(Find("Missions/Mission" + std::to_string(i)).activeSelf(), i == mission) << i;
  // The shared static has to point at this scene's controller, since other code reaches it through
  // there.
  EXPECT_EQ(AIControl::statics(world()).manage.get(), world().FindObjectOfType<AIControl>());
}

// Range leaves out its end, so this runs missions 0 to 12.
INSTANTIATE_TEST_SUITE_P(EveryMission, SetUp, ::testing::Range(0, 13));

TEST_F(Route, AMissionBeyondTheListIsLoggedAndSwitchesNothingOn) {
  // The list holds a single mission, so index 20 lies past its end.
  Open(20, [](World& w) {
    GameObject& root = w.CreateObject("Mission0");
    root.SetActive(false);
    w.CreateObject("Route").AddComponent<AIControl>().Missions.emplace_back(&root);
  });
  EXPECT_FALSE(Find("Mission0").activeSelf());
  EXPECT_EQ(Logged("AIControl: no mission object for mission 20"), 1);
}

// ---- the guidance chain ----

// An info panel, the markers of missions 0 and 1, the loading place and the trailer's counting zone.
void BuildGuidance(World& w) {
  GameObject& panel = w.CreateObject("InfoPanel");
  InfoTextControl& info = panel.AddComponent<InfoTextControl>();
  info.infoText = Ref<ui::Text>(&w.CreateObject("Text", &panel.transform()).AddComponent<ui::Text>());
  info.infoTextImage = Ref<GameObject>(&w.CreateObject("Image", &panel.transform()));
  info.openButton = Ref<GameObject>(&w.CreateObject("Open", &panel.transform()));
  info.closeButton = Ref<GameObject>(&w.CreateObject("Close", &panel.transform()));
  info.info_sc_object = Info();
  PassInfo& pass = panel.AddComponent<PassInfo>();
  pass.infoTextControl = Ref<InfoTextControl>(&info);
  // The entries are used by index: the tests expect entry 1 on arrival at the loading place and
  // entry 2 once four logs are loaded.
  pass.missionSCO = std::make_shared<const MissionSCO>(MissionSCO{{"start", "at the yard", "loaded"}});

  OpenNextLocation& markers = w.CreateObject("Route").AddComponent<OpenNextLocation>();
  for (const char* name : {"Load0", "Drop0", "Load1"}) w.CreateObject(name);
  // Outer index is the mission, inner index the step: first the loading marker, then the drop
  // marker.
  markers.nextPosition.push_back(
      {Ref<GameObject>(w.FindByPath("Load0")), Ref<GameObject>(w.FindByPath("Drop0"))});
  // Mission 1 has an empty reference as its second marker.
  markers.nextPosition.push_back({Ref<GameObject>(w.FindByPath("Load1")), {}});

  GameObject& loading = Zone(w, "LoadingZone", {0, 0, 0});
  LocationNextMisInfo& arrival = loading.AddComponent<LocationNextMisInfo>();
  arrival.passInfo = Ref<PassInfo>(&pass);
  arrival.ok = Ref<GameObject>(&w.CreateObject("Ok"));

  // Covers z from 27 to 33, clear of the loading zone's -3 to 3, so an arrival there and a log
  // here never mix.
  GameObject& load = Zone(w, "LoadZone", {0, 0, 30});
  load.SetTag("Trailer");
  LogAttechmentNextMisInfo& counter = load.AddComponent<LogAttechmentNextMisInfo>();
  counter.passInfo = Ref<PassInfo>(&pass);
  counter.openNextLoc = Ref<OpenNextLocation>(&markers);
}

// Runs the Route fixture on the guidance scene, with mission 0 unless a test asks for another.
class Guidance : public Route {
 protected:
  void Open(int mission = 0) { Route::Open(mission, BuildGuidance); }
  // Returns a reference so that a test can overwrite the text and later see whether the guidance
  // wrote it again.
  std::string& InfoText() { return Find("InfoPanel/Text").GetComponent<ui::Text>()->text; }
  LogAttechmentNextMisInfo& Counter() { return *Find("LoadZone").GetComponent<LogAttechmentNextMisInfo>(); }
  // A log needs both the "wood" tag and LogProperties, whose flag is checked when a log leaves the
  // zone.
  GameObject& NewLog(const std::string& name) {
    GameObject& log = Mover(name.c_str(), "wood");
    log.AddComponent<LogProperties>();
    return log;
  }
  // The centre of the counting zone, not the position of a trailer object.
  const Vector3 kInTrailer{0, 0, 30};
};

TEST_F(Guidance, TheStartShowsTheChosenMissionsDescriptionAndTheLoadingMarker) {
  Open(1);
  EXPECT_EQ(InfoText(), "about mission 1");
  EXPECT_EQ(Find("InfoPanel").GetComponent<InfoTextControl>()->infoNum, 1);
  EXPECT_TRUE(Find("Load1").activeSelf());
  EXPECT_TRUE(Find("Drop0").activeSelf()) << "another mission's markers keep their authored state";
}

TEST_F(Guidance, TheTrailerAtTheLoadingPlaceShowsGuidanceOneOnceAndHidesTheSign) {
  Open();
  GameObject& trailer = Mover("Trailer", "Trailer", 3);
  GameObject& truck = Mover("Truck", "Vehicle");
  // The panel is closed first, so finding it open later proves that the arrival opened it.
  Find("InfoPanel").GetComponent<InfoTextControl>()->CloseInfoImage();
  MoveTo(truck, {0, 0, 0});
  EXPECT_EQ(InfoText(), "about mission 0") << "the truck alone changes nothing";
  EXPECT_TRUE(Find("Ok").activeSelf());
  // At z = -1 the three boxes span -1.5 to 2.5, all within the zone's -3 to 3.
  MoveTo(trailer, {0, 0, -1});
  EXPECT_EQ(InfoText(), "at the yard");
  EXPECT_TRUE(Find("InfoPanel/Image").activeSelf()) << "the panel opens";
  EXPECT_FALSE(Find("InfoPanel/Open").activeSelf());
  EXPECT_FALSE(Find("Ok").activeSelf());
  // At least one entry each for truck and trailer. The bound is open because the trailer brings
  // three colliders.
  EXPECT_GE(Logged("LOCATION NEXT MISSION INFO"), 2) << "every entry is logged";
  MoveTo(trailer, kAway);
  EXPECT_TRUE(Find("Ok").activeSelf());
}

// Driving in again, before the loading is done or after it, leaves the guidance where it is.
TEST_F(Guidance, ComingBackToTheLoadingPlaceNeitherRepeatsNorUndoesTheGuidance) {
  Open();
  GameObject& trailer = Mover("Trailer", "Trailer", 3);
  InfoTextControl& panel = *Find("InfoPanel").GetComponent<InfoTextControl>();
  MoveTo(trailer, {0, 0, -1});
  ASSERT_EQ(InfoText(), "at the yard");
  panel.CloseInfoImage();
  MoveTo(trailer, kAway);
  MoveTo(trailer, {0, 0, -1});
  EXPECT_FALSE(Find("InfoPanel/Image").activeSelf()) << "a closed panel stays closed";
  EXPECT_FALSE(Find("Ok").activeSelf()) << "the sign still goes while the trailer is there";
  // Counts four logs by hand, which finishes the loading without moving any.
  for (int i = 0; i < 4; ++i) Counter().ChangeInfo();
  ASSERT_EQ(InfoText(), "loaded");
  MoveTo(trailer, kAway);
  EXPECT_TRUE(Find("Ok").activeSelf());
  MoveTo(trailer, {0, 0, -1});
  EXPECT_EQ(InfoText(), "loaded") << "the loading is done: its text does not come back";
  // The trailer has driven in three times by now, so a repeat that changes nothing still leaves
  // its line.
  EXPECT_GE(Logged("LOCATION NEXT MISSION INFO"), 3) << "every entry is still logged";
}

TEST_F(Guidance, ThreeLogsChangeNothingTheFourthAdvancesOnceAndAFifthChangesNothing) {
  Open();
  std::vector<GameObject*> logs;
  for (int i = 0; i < 5; ++i) logs.push_back(&NewLog("Log" + std::to_string(i)));
  Frames(1);
  // The logs are set down at z = 30, 31 and 32, all inside the zone, which ends at 33.
  for (int i = 0; i < 3; ++i) MoveTo(*logs[size_t(i)], kInTrailer + Vector3{0, 0, float(i)});
  EXPECT_EQ(Counter().count, 3);
  EXPECT_FALSE(Counter().isDOne);
  EXPECT_TRUE(Find("Load0").activeSelf());
  EXPECT_FALSE(Find("Drop0").activeSelf());
  MoveTo(*logs[3], kInTrailer);
  EXPECT_EQ(Counter().count, 4);
  EXPECT_TRUE(Counter().isDOne);
  EXPECT_EQ(InfoText(), "loaded");
  EXPECT_FALSE(Find("Load0").activeSelf());
  EXPECT_TRUE(Find("Drop0").activeSelf());
  // The message ends with the value of the flag as text, and exactly one such line shows that the
  // step ran once.
  EXPECT_EQ(Logged("LOGG NEXT MISSION INFOXXXXXXXXXXXXXXXXXXXXXXXXXXXXXTrue"), 1);
  // A marker text: if the fifth log advanced the guidance again, "loaded" would replace it.
  InfoText() = "read";
  MoveTo(*logs[4], kInTrailer);
  EXPECT_EQ(Counter().count, 5);
  EXPECT_EQ(InfoText(), "read") << "the guidance advanced once only";
}

TEST_F(Guidance, ALogSlidingOutAndBackCountsOnceAndTheGuidanceDoesNotRepeat) {
  Open();
  std::vector<GameObject*> logs;
  for (int i = 0; i < 4; ++i) logs.push_back(&NewLog("Log" + std::to_string(i)));
  Frames(1);
  for (GameObject* log : logs) MoveTo(*log, kInTrailer);
  ASSERT_TRUE(Counter().isDOne);
  // Half a unit up and one along is still inside the zone, so there is no exit and no new entry.
  MoveTo(*logs[0], kInTrailer + Vector3{0, 0.5f, 1});
  EXPECT_EQ(Counter().count, 4) << "moving about inside does not count again";
  InfoText() = "read";
  MoveTo(*logs[0], kAway);
  EXPECT_EQ(Counter().count, 3);
  // Leaving sets the log's flag again, which goes with its being counted once more when it returns
  // below.
  EXPECT_TRUE(logs[0]->GetComponent<LogProperties>()->isenabled);
  EXPECT_EQ(Logged("WOOOD NEXT MISSION INFO -------"), 1);
  MoveTo(*logs[0], kInTrailer);
  EXPECT_EQ(Counter().count, 4);
  EXPECT_EQ(InfoText(), "read") << "3 -> 4 again does not advance the guidance";
  for (GameObject* log : logs) MoveTo(*log, kAway);
  EXPECT_EQ(Counter().count, 0);
  // One more reduction at zero, by hand, as no log is left inside to leave.
  Counter().ReduceCount();
  EXPECT_EQ(Counter().count, 0) << "never below zero";
}

TEST_F(Guidance, CountingByHandRunsTheSameStep) {
  Open();
  // No physics is involved: the fourth call alone marks the loading done and swaps the markers, as
  // the fourth real log does.
  for (int i = 0; i < 4; ++i) Counter().ChangeInfo();
  EXPECT_TRUE(Counter().isDOne);
  EXPECT_TRUE(Find("Drop0").activeSelf());
  Counter().ReduceCount();
  EXPECT_EQ(Counter().count, 3);
}

// ---- the gate ----

TEST_F(Route, EveryArrivalOfTruckOrTrailerTurnsTheGateAFurtherQuarter) {
  Open(0, [](World& w) {
    GameObject& gate = w.CreateObject("Hinge");
    // The hinge starts out tilted, so its turns have to be measured from this pose and not from
    // zero.
    gate.transform().SetLocalRotation(Quaternion::Euler(-90, 0, 0));
    Zone(w, "GateZone", {0, 0, 0}).AddComponent<GateControl>().gate = Ref<GameObject>(&gate);
  });
  Transform& hinge = Find("Hinge").transform();
  const Quaternion closed = hinge.localRotation();
  // Compares whole rotations and allows a tenth of a degree for rounding. The expected turn is
  // multiplied on the right of the closed pose, which makes it a turn about the gate's own z axis.
  auto turnedBy = [&](float degrees) {
    return Quaternion::Angle(hinge.localRotation(), closed * Quaternion::Euler(0, 0, degrees)) < 0.1f;
  };
  GameObject& truck = Mover("Truck", "Vehicle", 2);
  GameObject& trailer = Mover("Trailer", "Trailer", 3);
  GameObject& log = Mover("Log", "wood");
  MoveTo(log, {0, 0, 0});
  EXPECT_TRUE(turnedBy(0)) << "a log is no vehicle";
  MoveTo(truck, {0, 0, -1});
  EXPECT_TRUE(turnedBy(-90)) << "one turn for the truck, however many colliders it has";
  MoveTo(trailer, {0, 0, -1});
  EXPECT_TRUE(turnedBy(-180));
  // Leaving must not turn the gate: the total goes from -180 to -270 over this exit and the next
  // entry together.
  MoveTo(truck, kAway);
  MoveTo(truck, {0, 0, -1});
  EXPECT_TRUE(turnedBy(-270)) << "no memory of an earlier opening";
  // Truck, trailer and truck again make three; the log and the extra colliders add nothing.
  EXPECT_EQ(Logged("Gate"), 3);
}

// ---- the finish and the results ----

// The HUD's panels, the result filler, a truck tank and a finish zone.
void BuildFinish(World& w) {
  // Carries the "Vehicle" tag and the fuel tank, but no collider, so it cannot set off the finish
  // zone.
  GameObject& truck = w.CreateObject("TruckTank");
  truck.SetTag("Vehicle");
  truck.AddComponent<FuelModule>();
  GameObject& canvas = w.CreateObject("Canvas");
  for (const char* name : {"ControlPanel", "FinishPanel", "ParkButton"}) {
    GameObject& p = w.CreateObject(name, &canvas.transform());
    // Only the driving panel starts visible, as during a run; the finish panel and the park button
    // have to be switched on.
    p.SetActive(std::string(name) == "ControlPanel");
  }
  CanvasControl& run = canvas.AddComponent<CanvasControl>();
  canvas.AddComponent<ClsoeStopAudio>();
  run.ControlPanel = Ref<GameObject>(w.FindByPath("Canvas/ControlPanel"));
  run.FinishPanel = Ref<GameObject>(w.FindByPath("Canvas/FinishPanel"));
  run.ParkButton = Ref<GameObject>(w.FindByPath("Canvas/ParkButton"));
  FınıshCanvas& filler = canvas.AddComponent<FınıshCanvas>();
  for (const char* name : {"Hour", "Min", "Sec", "Fuel", "Money"}) {
    ui::Text& t = w.CreateObject(name, &canvas.transform()).AddComponent<ui::Text>();
    // Gives each text a recognisable start value, so a test can tell a text that was left alone
    // from one that was filled.
    t.text = std::string("authored ") + name;
  }
  auto text = [&](const char* name) {
    return Ref<ui::Text>(w.FindByPath(std::string("Canvas/") + name)->GetComponent<ui::Text>());
  };
  filler.hourTimeText = text("Hour");
  filler.minTimeText = text("Min");
  filler.secondTimeText = text("Sec");
  filler.fuelText = text("Fuel");
  filler.moneyText = text("Money");
  filler.info_sc_object = Info();
  filler.cvControl = Ref<CanvasControl>(&run);
  run.finCanvas = Ref<FınıshCanvas>(&filler);
  // Reaches 4 units from its centre along x and z, a little more than the default zone.
  Zone(w, "FinishZone", {0, 0, 0}, {8, 4, 8}).AddComponent<Finish>();
}

class Results : public Route {
 protected:
  void Open(int mission, float savedFuel = 40) {
    // Drops a previous world before the next one is built, so two never exist side by side.
    world_ = nullptr;
    Route::Open(mission, [savedFuel](World& w) {
      // Written before BuildFinish creates the components, so the saved fuel is in place when they
      // first read it.
      prefkeys::Write(w.prefs(), prefkeys::kSavedFuel, savedFuel);
      BuildFinish(w);
    });
  }
  CanvasControl& Run() { return *world().FindObjectOfType<CanvasControl>(); }
  std::string Text(const char* name) {
    return Find(std::string("Canvas/") + name).GetComponent<ui::Text>()->text;
  }
  bool Shown(const char* name) { return Find(std::string("Canvas/") + name).activeSelf(); }
};

TEST_F(Results, OnlyTheTrailerInTheZoneShowsTheParkButton) {
  Open(0);
  GameObject& truck = Mover("Truck", "Vehicle");
  GameObject& trailer = Mover("Trailer", "Trailer", 3);
  MoveTo(truck, {0, 0, 0});
  EXPECT_FALSE(Shown("ParkButton")) << "the truck alone does not show it";
  MoveTo(trailer, {0, 0, -1});
  EXPECT_TRUE(Shown("ParkButton"));
  // The boxes now span 2 to 3, 3.5 to 4.5 and 5 to 6, and the zone ends at 4, so the trailer is
  // only partly inside. The button must stay until the last collider has left.
  MoveTo(trailer, {0, 0, 2.5f});  // its first box leaves, the others stay
  EXPECT_TRUE(Shown("ParkButton")) << "still partly inside";
  MoveTo(trailer, kAway);
  EXPECT_FALSE(Shown("ParkButton"));
}

// One row: the mission finished, and the unlocked index in the preferences before and after it.
struct UnlockCase {
  int mission;
  int unlockedBefore;
  int unlockedAfter;
};

class Unlock : public Results, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(Unlock, FinishingRaisesTheUnlockedIndexButNeverLowersIt) {
  const UnlockCase c = GetParam();
  Open(c.mission);
  // Preferences are set after Open because each Open makes a new world with its own store.
  prefkeys::Write(prefs(), prefkeys::kCurrentLevelUnlocked, c.unlockedBefore);
  prefkeys::Write(prefs(), prefkeys::kGameScore, 50);
  Run().ParkEtsinMi();
  Run().FillFinishValues();
  EXPECT_EQ(prefkeys::Read(prefs(), prefkeys::kCurrentLevelUnlocked), c.unlockedAfter);
  // The reward is added to the money already there: mission 2 ends with 50 + 1200 = 1250.
  EXPECT_EQ(prefkeys::Read(prefs(), prefkeys::kGameScore), 50 + 1000 + 100 * c.mission);
  EXPECT_EQ(Text("Money"), std::to_string(1000 + 100 * c.mission));
  EXPECT_TRUE(Shown("FinishPanel"));
  EXPECT_FALSE(Shown("ParkButton"));
  EXPECT_FALSE(Shown("ControlPanel"));
}

// Finishing mission n unlocks n + 1, if that is higher than the stored index: 6 raises 3 to 7,
// while 0 would give 1 and so leaves 3 alone.
INSTANTIATE_TEST_SUITE_P(Table, Unlock,
                         ::testing::Values(UnlockCase{2, 2, 3}, UnlockCase{0, 3, 3}, UnlockCase{6, 3, 7},
                                           UnlockCase{0, 0, 1}));

TEST_F(Results, APressAfterTheResultsAreUpPaysNothingMore) {
  Open(1);
  Run().FillFinishValues();
  const int paid = prefkeys::Read(prefs(), prefkeys::kGameScore);
  // Mission 1 pays 1000 + 100; the fixed number makes sure that a reward was paid before the
  // second press is tried.
  EXPECT_EQ(paid, 1100);
  Run().ParkEtsinMi();  // the trailer rolls back into the zone
  Run().FillFinishValues();
  EXPECT_EQ(prefkeys::Read(prefs(), prefkeys::kGameScore), paid);
}

struct TimeCase {
  float seconds;
  const char* hour;
  const char* minutes;
  // Total minutes and seconds, as "mm:ss".
  const char* clock;
};

class TimeText : public Results, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TimeText, TheMissionTimeFillsOnlyTheTextsWhoseValueIsNotZero) {
  const TimeCase c = GetParam();
  Open(0);
  // Holds the elapsed seconds of the run, set directly so that no frames have to pass.
  Run().startTime = c.seconds;
  Run().isStopped = false;  // hold the clock
  Run().FillFinishValues();
  EXPECT_EQ(Text("Hour"), c.hour);
  EXPECT_EQ(Text("Min"), c.minutes);
  EXPECT_EQ(Text("Sec"), c.clock);
}

// Fractions are cut off, so 59.9 s reads 00:59, and its zero hours and minutes leave those texts
// as authored. 3725 s is one hour, but the minutes are not reduced by it: 3725 / 60 gives 62, with
// 5 s left over.
INSTANTIATE_TEST_SUITE_P(Table, TimeText,
                         ::testing::Values(TimeCase{59.9f, "authored Hour", "authored Min", "00:59"},
                                           TimeCase{95, "authored Hour", "1:", "01:35"},
                                           TimeCase{3725, "1:", "62:", "62:05"}));

struct BestCase {
  float storedBest;  // 0: none yet
  int storedStars;
  float seconds;
  float bestAfter;
  int starsAfter;
};

class BestTime : public Results, public ::testing::WithParamInterface<BestCase> {};

// Mission 2's par is 320 s: three stars up to it, two up to 480 s, one beyond.
TEST_P(BestTime, AFasterRunReplacesTheBestTimeAndItsStarsASlowerOneLeavesThem) {
  const BestCase c = GetParam();
  Open(2);
  // Zero leaves both keys unwritten, so the run meets a mission that has never been finished.
  if (c.storedBest > 0) {
    // These keys count missions from 1, so index 2 is stored under 3. Key 2, checked at the end,
    // belongs to the mission before it.
    prefs().SetFloat(prefkeys::BestTimeKey(3), c.storedBest);
    prefs().SetInt(prefkeys::LevelStarKey(3), c.storedStars);
  }
  Run().startTime = c.seconds;
  Run().isStopped = false;
  Run().FillFinishValues();
  EXPECT_FLOAT_EQ(prefs().GetFloat(prefkeys::BestTimeKey(3)), c.bestAfter);
  EXPECT_EQ(prefs().GetInt(prefkeys::LevelStarKey(3)), c.starsAfter);
  EXPECT_FALSE(prefs().HasKey(prefkeys::BestTimeKey(2))) << "the entry of mission 1 is untouched";
}

// The limits are inclusive: 320 s still earns three stars and 480 s, one and a half times par,
// still earns two. An equal time of 400 s changes nothing, and 310 s does not replace 300 s
// although it would earn three stars as well.
INSTANTIATE_TEST_SUITE_P(Table, BestTime,
                         ::testing::Values(BestCase{0, 0, 320, 320, 3}, BestCase{0, 0, 320.5f, 320.5f, 2},
                                           BestCase{0, 0, 480, 480, 2}, BestCase{0, 0, 480.5f, 480.5f, 1},
                                           BestCase{300, 3, 310, 300, 3}, BestCase{400, 2, 400, 400, 2},
                                           BestCase{500, 1, 400, 400, 2}, BestCase{330, 2, 95, 95, 3}));

TEST_F(Results, TheFuelTextIsTheDifferenceFromTheStartEitherWay) {
  Open(0, 40);
  // The start value comes from the saved fuel, which Open wrote as 40.
  EXPECT_EQ(world().FindObjectOfType<FınıshCanvas>()->startfuel, 40);
  // BuildFinish does not set this reference, so it must have been found while the scene started.
  ASSERT_NE(Run().fuelModule.get(), nullptr);
  // 40 at the start less 32.5 left gives 7.5 used.
  Run().fuelModule->amount = 32.5f;
  Run().FillFinishValues();
  EXPECT_EQ(Text("Fuel"), "7.5 liter");
  // Now the tank holds more than at the start, 32.5 against 20, and the text shows 12.5 without a
  // minus sign.
  world().FindObjectOfType<FınıshCanvas>()->startfuel = 20;
  // Goes straight to the filler, because the results are already up and only the text is to be
  // worked out again.
  world().FindObjectOfType<FınıshCanvas>()->fillFinishedValues();
  EXPECT_EQ(Text("Fuel"), "12.5 liter") << "fuel bought on the way is not taken off";
}

}  // namespace
}  // namespace hh::test
