// The log crane at the first mission's loading place, worked through the scenario player as a player
// would: its panel follows the truck in and out, the held keys move its joints within their limits,
// the grab lifts a log off the pile, and a log let go over the trailer is counted in it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "app/scenario_player.h"
#include "app/script.h"
#include "content/scenes.h"
#include "content/testdrive_fixture.h"
#include "driving/crane_control.h"
#include "shell/log_attechment_next_mis_info.h"
#include "shell/pref_keys.h"

namespace hh::test {
namespace {

constexpr std::string_view kCrane = "Machines/LogCrane";
constexpr std::string_view kGrab = "Machines/LogCrane/turret/boom/jib/rotator/GrabZone";

// Truck and trailer heading east with the trailer on the sawmill yard's loading place.
constexpr std::string_view kParkAtTheLoader =
    "set Truck Transform.eulerAngles \"(0, 90, 0)\"\n"
    "set Truck Transform.position \"(94, 1, 10)\"\n"
    "set Trailer Transform.eulerAngles \"(0, 90, 0)\"\n"
    "set Trailer Transform.position \"(86, 1, 10)\"\n"
    "frames 30\n";

class MissionLoader : public ::testing::Test {
 protected:
  MissionLoader() : world(WorldOptions{.prefsPath = "", .seed = 5, .echoLog = false, .captureLog = true}) {
    world.SetBuildList(GameScenes());
    prefkeys::Write(world.prefs(), prefkeys::kSavedFuel, 44.0f);
    prefkeys::Write(world.prefs(), prefkeys::kFuelGet, 1);
    prefkeys::Write(world.prefs(), prefkeys::kSelectedMission, 0);
    world.LoadSceneNow(1);
  }
  int Play(std::string_view script) { return player.Run(app::ParseScript(script)); }
  // Holds a key for some frames and lets it go.
  int Hold(std::string_view keys, int frames) {
    std::string s;
    for (size_t at = 0; at < keys.size(); at += 2) s += "key down " + std::string(keys.substr(at, 1)) + "\n";
    s += "frames " + std::to_string(frames) + "\n";
    for (size_t at = 0; at < keys.size(); at += 2) s += "key up " + std::string(keys.substr(at, 1)) + "\n";
    return Play(s + "frames 1\n");
  }
  bool PanelShown() {
    GameObject* panel = world.FindByPath("Canvas/ControlPanel/MachinePanel");
    EXPECT_NE(panel, nullptr);
    return panel && panel->activeInHierarchy();
  }
  CraneControl& crane() { return *world.FindByPath(kCrane)->GetComponent<CraneControl>(); }
  Transform& grab() { return world.FindByPath(kGrab)->transform(); }
  LogAttechmentNextMisInfo& counter() {
    return *world.FindByPath("Trailer/LoadZone")->GetComponent<LogAttechmentNextMisInfo>();
  }
  int LogsInGrab() {
    int n = 0;
    for (Transform* child : grab().children()) n += child->gameObject().CompareTag("wood");
    return n;
  }

  World world;
  TickHost host{world};
  std::ostringstream out;
  app::ScenarioPlayer player{world, host, out};
};

TEST_F(MissionLoader, ThePanelShowsWhileTheTruckStandsAtTheLoaderAndHidesWhenItLeaves) {
  ASSERT_EQ(Play("frames 10\n"), 0);
  EXPECT_FALSE(PanelShown()) << "the truck starts far from the loading place";
  ASSERT_EQ(Play(kParkAtTheLoader), 0) << out.str();
  EXPECT_TRUE(PanelShown());
  ASSERT_EQ(Play("set Truck Transform.position \"(94, 1, 60)\"\n"
                 "set Trailer Transform.position \"(86, 1, 60)\"\nframes 10\n"),
            0);
  EXPECT_FALSE(PanelShown());
}

// Each lever's keys: held, its joint turns at the scene's rate per frame up to its limit; let go, the
// lever springs back and the joint stays.
struct KeyCase {
  const char* name;
  const char* key;
  float CraneControl::*angle;
  float CraneControl::*rate;
  float CraneControl::*limit;
  float sign;  // the key's lever direction
};

class LoaderKeys : public MissionLoader, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(LoaderKeys, HeldKeyTurnsItsJointAtTheRatePerFrameUntilTheLimit) {
  const KeyCase& k = GetParam();
  ASSERT_EQ(Play(kParkAtTheLoader), 0) << out.str();
  const float start = crane().*k.angle;
  ASSERT_EQ(Hold(k.key, 20), 0) << out.str();
  const float moved = crane().*k.angle - start;
  EXPECT_NEAR(moved, k.sign * 20 * (crane().*k.rate), 1e-3f);
  ASSERT_EQ(Play("frames 10\n"), 0);
  EXPECT_NEAR(crane().*k.angle - start, moved, 1e-4f) << "let go, the joint stays";
  const float span = std::abs(crane().*k.limit - start);
  ASSERT_EQ(Hold(k.key, int(span / crane().*k.rate) + 30), 0) << out.str();
  EXPECT_FLOAT_EQ(crane().*k.angle, crane().*k.limit);
}

INSTANTIATE_TEST_SUITE_P(
    Levers, LoaderKeys,
    ::testing::Values(KeyCase{"SlewRight", "L", &CraneControl::basePlatformArmXRot,
                              &CraneControl::basePlatformTurnRate, &CraneControl::basePlatformXRotMax, 1},
                      KeyCase{"SlewLeft", "J", &CraneControl::basePlatformArmXRot,
                              &CraneControl::basePlatformTurnRate, &CraneControl::basePlatformXRotMin, -1},
                      KeyCase{"BoomDown", "K", &CraneControl::ilKolXRot,
                              &CraneControl::grayderyukarıPlatformTurnRate, &CraneControl::ilKolXRotMax, 1},
                      KeyCase{"BoomUp", "I", &CraneControl::ilKolXRot,
                              &CraneControl::grayderyukarıPlatformTurnRate, &CraneControl::ilKolXRotMin, -1},
                      KeyCase{"JibUp", "T", &CraneControl::ikinciKolXRot, &CraneControl::ikinciKolTurnRate,
                              &CraneControl::ikinciKolXRotMax, 1},
                      KeyCase{"JibDown", "G", &CraneControl::ikinciKolXRot, &CraneControl::ikinciKolTurnRate,
                              &CraneControl::ikinciKolXRotMin, -1},
                      KeyCase{"TurnRight", "O", &CraneControl::kancaRotateXRot,
                              &CraneControl::grayderyukarıPlatformTurnRate, &CraneControl::kancaRotateRotMax,
                              1},
                      KeyCase{"TurnLeft", "U", &CraneControl::kancaRotateXRot,
                              &CraneControl::grayderyukarıPlatformTurnRate, &CraneControl::kancaRotateRotMin,
                              -1}),
    [](const auto& info) { return info.param.name; });

TEST_F(MissionLoader, TheGrabLiftsALogOffThePile) {
  ASSERT_EQ(Play(kParkAtTheLoader), 0) << out.str();
  ASSERT_EQ(Hold("L", int(175 / crane().basePlatformTurnRate) + 5), 0);              // round to the pile
  ASSERT_EQ(Play("click Canvas/ControlPanel/MachinePanel/Grab\n"), 0) << out.str();  // jaws apart
  ASSERT_EQ(Hold("K T", 148), 0);  // boom down, jib kept level
  EXPECT_LT(grab().position().y, 0.5f) << "the open jaws stand round a log on the ground";
  ASSERT_EQ(Play("click Canvas/ControlPanel/MachinePanel/Grab\nframes 100\n"), 0);  // jaws shut round it
  const int gripped = LogsInGrab();
  EXPECT_GE(gripped, 1) << "wide open, the jaws may shut round a neighbour as well";
  ASSERT_EQ(Hold("I G", 140), 0);
  EXPECT_GT(grab().position().y, 2.5f);
  EXPECT_EQ(LogsInGrab(), gripped) << "they came up with the grab";
  for (Transform* log : grab().children()) EXPECT_GT(log->position().y, 2.0f) << log->gameObject().name();
}

TEST_F(MissionLoader, ALogCarriedFromThePileAndLetGoOverTheTrailerIsCounted) {
  ASSERT_EQ(Play(kParkAtTheLoader), 0) << out.str();
  const int before = counter().count;
  const int slew = int(175 / crane().basePlatformTurnRate) + 5;
  ASSERT_EQ(Hold("L", slew), 0);                                                     // round to the pile
  ASSERT_EQ(Play("click Canvas/ControlPanel/MachinePanel/Grab\n"), 0) << out.str();  // jaws apart
  ASSERT_EQ(Hold("K T", 148), 0);
  ASSERT_EQ(Play("click Canvas/ControlPanel/MachinePanel/Grab\nframes 100\n"), 0);  // shut round a log
  ASSERT_GE(LogsInGrab(), 1);
  ASSERT_EQ(Hold("I G", 170), 0);  // up, clear of the stakes
  ASSERT_EQ(Hold("J", slew), 0);   // and round over the trailer: the log stays in the jaws
  ASSERT_GE(LogsInGrab(), 1) << "the shut jaws hold the log through the swing";
  ASSERT_EQ(Play("key down N\nframes 1\nkey up N\nframes 150\n"), 0) << out.str();
  EXPECT_EQ(LogsInGrab(), 0);
  EXPECT_GT(counter().count, before) << "the log landed in the trailer";
  EXPECT_GE(world.FindByPath("Trailer/LoadZone")->transform().childCount(), 1) << "and rides on it";
}

TEST_F(MissionLoader, ALogLetGoOverTheTrailerLandsInItAndIsCounted) {
  ASSERT_EQ(Play(kParkAtTheLoader), 0) << out.str();
  ASSERT_EQ(Play("click Canvas/ControlPanel/MachinePanel/Reset\nframes 30\n"), 0) << out.str();
  ASSERT_EQ(Hold("I G", 40), 0);  // a little higher, clear of the stakes
  const Vector3 over = grab().position();
  ASSERT_NEAR(over.z, 10, 1.0f) << "at rest the grab hangs over the trailer's middle";
  const int before = counter().count;
  char set[160];
  std::snprintf(set, sizeof set, "set PileLog Transform.position \"(%g, %g, %g)\"\n", over.x, over.y + 0.1f,
                over.z);
  ASSERT_EQ(Play(std::string("set PileLog Transform.eulerAngles \"(0, 90, 0)\"\n") + set + "frames 40\n"), 0)
      << out.str();
  ASSERT_EQ(LogsInGrab(), 1) << "the closed jaws hold it";
  EXPECT_EQ(counter().count, before) << "not yet in the trailer";
  ASSERT_EQ(Play("key down N\nframes 1\nkey up N\nframes 120\n"), 0) << out.str();
  EXPECT_EQ(LogsInGrab(), 0);
  EXPECT_EQ(counter().count, before + 1);
  EXPECT_EQ(world.FindByPath("Trailer/LoadZone")->transform().childCount(), 1) << "it rides on the trailer";
}

}  // namespace
}  // namespace hh::test
