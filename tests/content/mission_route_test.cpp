// The route of the real mission scene through the scenario player: the chosen mission's objects, the
// trailerless missions, the markers, the log count in the trailer, the gate, and a mission finished
// end to end from the park button to the menu.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "app/scenario_player.h"
#include "app/script.h"
#include "content/mission/mission_route.h"
#include "content/scenes.h"
#include "content/testdrive_fixture.h"
#include "platform/core/world.h"
#include "shell/canvas_control.h"
#include "shell/log_attechment_next_mis_info.h"
#include "shell/pref_keys.h"

namespace hh::test {
namespace {

class MissionRouteScene : public ::testing::Test {
 protected:
  MissionRouteScene()
      : world(WorldOptions{.prefsPath = "", .seed = 5, .echoLog = false, .captureLog = true}) {
    world.SetBuildList(GameScenes());
    prefkeys::Write(world.prefs(), prefkeys::kSavedFuel, 44.0f);
    prefkeys::Write(world.prefs(), prefkeys::kFuelGet, 1);
  }
  void Start(int mission) {
    prefkeys::Write(world.prefs(), prefkeys::kSelectedMission, mission);
    world.LoadSceneNow(1);
  }
  int Play(std::string_view script) { return player.Run(app::ParseScript(script)); }
  bool Shown(std::string_view path) {
    GameObject* o = world.FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->activeInHierarchy();
  }
  std::string TextOf(std::string_view path) {
    GameObject* o = world.FindByPath(path);
    ui::Text* t = o ? o->GetComponent<ui::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  // Moves the truck and its trailer together so the trailer's middle stands at `at`.
  std::string ParkTrailerAt(Vector3 at) {
    const Vector3 truck = world.FindByPath("Truck")->transform().position();
    const Vector3 trailer = world.FindByPath("Trailer")->transform().position();
    const Vector3 shift{at.x - trailer.x, 0, at.z - trailer.z};
    auto v = [](Vector3 p) {
      return "\"(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")\"";
    };
    return "set Truck Transform.position " + v(truck + shift) + "\nset Trailer Transform.position " +
           v(trailer + shift) + "\n";
  }

  World world;
  TickHost host{world};
  std::ostringstream out;
  app::ScenarioPlayer player{world, host, out};
};

TEST_F(MissionRouteScene, TheChosenMissionIsOnAndItsLoadingMarkerShows) {
  Start(1);
  ASSERT_EQ(Play("frames 3\n"), 0) << out.str();
  for (int i = 0; i < content::kMissionCount; ++i)
    EXPECT_EQ(Shown("Missions/Mission" + std::to_string(i)), i == 1) << i;
  EXPECT_TRUE(Shown("Trailer"));
  EXPECT_TRUE(Shown("Markers/DeliveryPlace")) << "mission 1 loads at the warehouse";
  EXPECT_FALSE(Shown("Markers/LoadingPlace")) << "and delivers to the sawmill";
  EXPECT_NE(TextOf("Canvas/ControlPanel/InfoPanel/InfoImage/Text"), "");
  EXPECT_TRUE(Shown("Canvas/ControlPanel/InfoPanel/InfoImage"));
  ASSERT_EQ(Play("click Canvas/ControlPanel/InfoPanel/CloseButton\nframes 1\n"), 0) << out.str();
  EXPECT_FALSE(Shown("Canvas/ControlPanel/InfoPanel/InfoImage"));
  EXPECT_TRUE(Shown("Canvas/ControlPanel/InfoPanel/OpenButton"));
}

TEST_F(MissionRouteScene, TheFirstMissionsRunBetweenDifferentPlaces) {
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b) {
      const content::MissionRoute ra = content::RouteOf(a), rb = content::RouteOf(b);
      EXPECT_FALSE(ra.loading == rb.loading && ra.finish == rb.finish) << a << " and " << b;
    }
}

TEST_F(MissionRouteScene, TrailerlessMissionsStartWithoutTheTrailer) {
  Start(4);
  ASSERT_EQ(Play("frames 3\n"), 0) << out.str();
  EXPECT_FALSE(Shown("Trailer"));
  EXPECT_TRUE(Shown("Missions/Mission4"));
  EXPECT_TRUE(Shown("Truck"));
}

TEST_F(MissionRouteScene, FourLogsLaidInTheTrailerMoveTheMarkersToTheDeliveryPlace) {
  Start(0);
  ASSERT_EQ(Play("frames 30\n"), 0) << out.str();
  const Transform& zone = world.FindByPath("Trailer/LoadZone")->transform();
  std::string script;
  for (int i = 0; i < 4; ++i) {
    const Vector3 at = zone.TransformPoint({0, 0.3f, -3.0f + 2.0f * float(i)});
    script += "set Log" + std::string(i ? "#" + std::to_string(i + 1) : "") + " Transform.position \"(" +
              std::to_string(at.x) + ", " + std::to_string(at.y) + ", " + std::to_string(at.z) + ")\"\n";
  }
  ASSERT_EQ(Play(script + "frames 30\n"), 0) << out.str();
  auto* counter = world.FindByPath("Trailer/LoadZone")->GetComponent<LogAttechmentNextMisInfo>();
  EXPECT_EQ(counter->count, 4);
  EXPECT_TRUE(counter->isDOne);
  EXPECT_FALSE(Shown("Markers/LoadingPlace"));
  EXPECT_TRUE(Shown("Markers/DeliveryPlace"));
}

TEST_F(MissionRouteScene, DrivingTruckAndTrailerIntoTheGateZoneSwingsTheGateHalfRound) {
  Start(0);
  ASSERT_EQ(Play("frames 30\n"), 0) << out.str();
  const Quaternion closed = world.FindByPath("Gate/Hinge")->transform().localRotation();
  const Vector3 zone = world.FindByPath("Gate/GateZone")->transform().position();
  ASSERT_EQ(Play(ParkTrailerAt({zone.x, 0, zone.z - 2}) + "frames 10\n"), 0) << out.str();
  const Quaternion now = world.FindByPath("Gate/Hinge")->transform().localRotation();
  EXPECT_LT(Quaternion::Angle(now, closed * Quaternion::Euler(0, 0, -180)), 0.5f)
      << "truck and trailer each turn it by -90";
}

TEST_F(MissionRouteScene, ParkingTheTrailerInTheFinishPaysUnlocksAndContinuesToTheMenu) {
  Start(0);
  prefkeys::Write(world.prefs(), prefkeys::kGameScore, 100);
  ASSERT_EQ(Play("frames 30\n"), 0) << out.str();
  EXPECT_FALSE(Shown("Canvas/ParkButton"));
  const Vector3 finish = world.FindByPath("Missions/Mission0/FinishZone")->transform().position();
  ASSERT_EQ(Play(ParkTrailerAt(finish) + "frames 10\n"), 0) << out.str();
  ASSERT_TRUE(Shown("Canvas/ParkButton"));
  // Enter parks; the same press does not also continue past the results.
  ASSERT_EQ(Play("key down Return\nframes 1\nkey up Return\nframes 2\n"), 0) << out.str();
  EXPECT_TRUE(Shown("Canvas/FinishPanel"));
  EXPECT_FALSE(Shown("Canvas/ControlPanel"));
  EXPECT_EQ(world.activeScene().buildIndex(), 1);
  const int price = content::MissionRouteDataOf(world).info->missionPrice[0];
  EXPECT_EQ(prefkeys::Read(world.prefs(), prefkeys::kGameScore), 100 + price);
  EXPECT_EQ(prefkeys::Read(world.prefs(), prefkeys::kCurrentLevelUnlocked), 1);
  EXPECT_EQ(TextOf("Canvas/FinishPanel/Card/Time/Value"), "00:00") << "under a second into the run";
  EXPECT_NE(TextOf("Canvas/FinishPanel/Card/Fuel/Value").find(" liter"), std::string::npos);
  // The pay row slides in and its number counts up to the pay.
  ASSERT_EQ(Play("wait 0.8\n"), 0) << out.str();
  const int shown = std::stoi(TextOf("Canvas/FinishPanel/Card/Pay/Value"));
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, price);
  ASSERT_EQ(Play("wait " + std::to_string(price / 1000 + 1) + "\n"), 0) << out.str();
  EXPECT_EQ(TextOf("Canvas/FinishPanel/Card/Pay/Value"), std::to_string(price));
  // The run's time is the mission's first best time, well under par: three stars.
  EXPECT_GT(world.prefs().GetFloat(prefkeys::BestTimeKey(1)), 0.0f);
  EXPECT_EQ(world.prefs().GetInt(prefkeys::LevelStarKey(1)), 3);
  ASSERT_EQ(Play("key down Return\nframes 1\nkey up Return\nframes 2\n"), 0) << out.str();
  EXPECT_EQ(world.activeScene().buildIndex(), 0) << "Enter continues";
}

TEST_F(MissionRouteScene, AStoredMissionOutsideTheListFallsBackToMissionZero) {
  for (int stored : {100, -3}) {
    SCOPED_TRACE(stored);
    world.log.ClearCaptured();
    Start(stored);
    ASSERT_EQ(Play("frames 3\n"), 0) << out.str();
    EXPECT_EQ(prefkeys::Read(world.prefs(), prefkeys::kSelectedMission), 0);
    EXPECT_TRUE(Shown("Missions/Mission0"));
    EXPECT_TRUE(Shown("Trailer"));
    int errors = 0;
    for (const LogEntry& e : world.log.Captured())
      errors +=
          e.level == LogLevel::Error && e.text == "SelectedMission " + std::to_string(stored) +
                                                      " is not one of the 13 missions; mission 0 is played";
    EXPECT_EQ(errors, 1);
  }
  const Vector3 finish = world.FindByPath("Missions/Mission0/FinishZone")->transform().position();
  ASSERT_EQ(Play(ParkTrailerAt(finish) + "frames 10\nclick Canvas/ParkButton\nframes 2\n"), 0) << out.str();
  EXPECT_EQ(prefkeys::Read(world.prefs(), prefkeys::kCurrentLevelUnlocked), 1) << "not 100";
}

}  // namespace
}  // namespace hh::test
