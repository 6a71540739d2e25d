// The route of the real mission scene through the scenario player: the chosen mission's objects, the
// trailerless missions, the markers, the log count in the trailer, the gate, and a mission finished
// end to end from the park button to the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "app/scenario_player.h"
#include "app/script.h"
#include "content/mission/mission_layout.h"
#include "content/mission/mission_route.h"
#include "content/mission/mission_terrain.h"
#include "content/mission/road_network.h"
#include "content/scenes.h"
#include "content/testdrive_fixture.h"
#include "platform/core/world.h"
#include "shell/canvas_control.h"
#include "shell/log_attechment_next_mis_info.h"
#include "shell/pref_keys.h"

namespace hh::test {
namespace {

// Loads the game's scenes into one world, drives them with short text scripts, then reads objects,
// texts and preferences back to see what the mission did. Start stores the chosen mission and
// loads scene 1, so tests of a running mission call it first; the tests of routes and start poses
// skip it and ask the world's layout directly. Play runs every script of a test through the same
// player and world, so each script carries on from where the last one left the scene.
// ParkTrailerAt sets truck and trailer down in a zone without driving there, and the frames played
// afterwards let the zone react.
class MissionRouteScene : public ::testing::Test {
 protected:
  MissionRouteScene()
      : world(WorldOptions{.prefsPath = "", .seed = 5, .echoLog = false, .captureLog = true}) {
    // Scene indices come from this list: 1 is the mission that Start loads and 0 the menu that a
    // finished run returns to, so reordering it breaks both.
    world.SetBuildList(GameScenes());
    prefkeys::Write(world.prefs(), prefkeys::kSavedFuel, 44.0f);
    prefkeys::Write(world.prefs(), prefkeys::kFuelGet, 1);
  }
  // The preference has to be written before the load, because the scene takes its mission from it;
  // changing it afterwards would not be what these tests check.
  void Start(int mission) {
    prefkeys::Write(world.prefs(), prefkeys::kSelectedMission, mission);
    world.LoadSceneNow(1);
  }
  int Play(std::string_view script) { return player.Run(app::ParseScript(script)); }
  // A missing object fails the test here as well as returning false, so EXPECT_FALSE(Shown(path))
  // cannot pass just because the path is misspelt or the object was renamed.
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
  // Moves the truck and its trailer together so the trailer's middle stands on the ground at `at`.
  std::string ParkTrailerAt(Vector3 at) {
    // Both objects must exist, as neither lookup is checked; use this only in missions that have
    // the trailer.
    const Vector3 truck = world.FindByPath("Truck")->transform().position();
    const Vector3 trailer = world.FindByPath("Trailer")->transform().position();
    const float ground = content::GroundGrid::Of(world).HeightAt(at.x, at.z);
    // One shift serves both vehicles, so their distance and the hitch between them stay as they
    // were. The target's own height is ignored: with the trailer at (10, 2, 5), a target at x 30,
    // z 45 and ground at 8, the shift is (20, 7.05, 40), leaving the trailer's origin 1.05 above
    // the ground.
    const Vector3 shift{at.x - trailer.x, ground + 1.05f - trailer.y, at.z - trailer.z};
    auto v = [](Vector3 p) {
      return "\"(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")\"";
    };
    // Only the two moves are scripted. The caller appends the frames, since nothing notices the
    // new position until the world ticks.
    return "set Truck Transform.position " + v(truck + shift) + "\nset Trailer Transform.position " +
           v(trailer + shift) + "\n";
  }

  // The order of these members matters: host and player hold on to the world, and the player to
  // the output stream too, so both must be built before them and destroyed after them.
  World world;
  TickHost host{world};
  std::ostringstream out;
  app::ScenarioPlayer player{world, host, out};
};

TEST_F(MissionRouteScene, TheChosenMissionIsOnAndItsLoadingMarkerShows) {
  Start(1);
  ASSERT_EQ(Play("frames 3\n"), 0) << out.str();
  // Goes through the whole list of missions, so it also catches a second mission left on beside
  // the chosen one.
  for (int i = 0; i < content::kMissionCount; ++i)
    EXPECT_EQ(Shown("Missions/Mission" + std::to_string(i)), i == 1) << i;
  EXPECT_TRUE(Shown("Trailer"));
  EXPECT_TRUE(Shown("Markers/RiverClearing")) << "mission 1 loads at the river clearing";
  EXPECT_FALSE(Shown("Markers/BuildersYard")) << "and delivers to the builders' yard";
  EXPECT_FALSE(Shown("Markers/ForestYard")) << "mission 0's camp is not lit";
  EXPECT_NE(TextOf("Canvas/ControlPanel/InfoPanel/InfoImage/Text"), "");
  EXPECT_TRUE(Shown("Canvas/ControlPanel/InfoPanel/InfoImage"));
  // The click is followed by a frame so that the panel has folded before it is looked at.
  ASSERT_EQ(Play("click Canvas/ControlPanel/InfoPanel/CloseButton\nframes 1\n"), 0) << out.str();
  EXPECT_FALSE(Shown("Canvas/ControlPanel/InfoPanel/InfoImage"));
  EXPECT_TRUE(Shown("Canvas/ControlPanel/InfoPanel/OpenButton"));
}

// Thirteen missions, thirteen places to load at (or work) and to finish at; every transport route runs
// on the roads from its depot through its camp's gate to its delivery, and the long ones pass a pump.
TEST_F(MissionRouteScene, EveryMissionHasItsOwnPlacesAndARouteOnTheRoads) {
  // insert(...).second is false when the name is already in the set, which is how a place shared
  // by two missions shows up.
  std::set<std::string> loading, finish;
  for (int i = 0; i < content::kMissionCount; ++i) {
    SCOPED_TRACE(i);
    const content::MissionPlan plan = content::PlanOf(i);
    ASSERT_NE(content::mission_layout::FindPlace(plan.start), nullptr);
    ASSERT_NE(content::mission_layout::FindPlace(plan.loading), nullptr);
    ASSERT_NE(content::mission_layout::FindPlace(plan.finish), nullptr);
    EXPECT_TRUE(loading.insert(plan.loading).second) << plan.loading << " is another mission's";
    // Machine jobs still need three known places and a loading place of their own, but they have
    // no haul, so the finish, path and length checks are skipped.
    if (content::IsMachineJob(i)) continue;
    EXPECT_TRUE(finish.insert(plan.finish).second) << plan.finish << " is another mission's";
    const std::vector<Vector3> path = content::RoutePathOf(world, i);
    ASSERT_GT(path.size(), 10u) << "the places are joined by roads";
    const float metres = content::RouteLengthOf(world, i);
    EXPECT_GT(metres, 700.0f);
    // Measures on the map, leaving height out, and only to the path's points, not to the lines
    // between them; the limits of 30 and 40 m therefore have to allow for the spacing of the
    // points.
    auto passes = [&](Vector3 at, float within) {
      for (const Vector3& p : path)
        if (Vector2::Distance({p.x, p.z}, {at.x, at.z}) < within) return true;
      return false;
    };
    EXPECT_TRUE(passes(content::LoadingSpotOf(world, i), 30)) << "through the camp";
    EXPECT_TRUE(passes(content::FinishSpotOf(world, i), 30)) << "to the delivery";
    // Only hauls above 2600 m must pass a pump. One station within 40 m of the path is enough, and
    // the mouth is a map point, so its y is the world's z.
    if (metres > 2600) {
      bool pump = false;
      for (const content::mission_layout::PlaceDef& place : content::mission_layout::Places())
        pump |= place.kind == content::mission_layout::PlaceKind::FuelStation &&
                passes({place.mouth.x, 0, place.mouth.y}, 40);
      EXPECT_TRUE(pump) << "a " << metres << " m haul passes a fuel station";
    }
  }
}

TEST_F(MissionRouteScene, TheInfoPanelFoldsAndOpensByKey) {
  Start(0);
  ASSERT_EQ(Play("frames 3\n"), 0) << out.str();
  for (const char* key : {"Tab"}) {
    SCOPED_TRACE(key);
    // The release gets a frame of its own, so that the second run of this script counts as a new
    // press and not as the same key still held.
    const std::string press = std::string("key down ") + key + "\nframes 1\nkey up " + key + "\nframes 1\n";
    ASSERT_EQ(Play(press), 0) << out.str();
    EXPECT_FALSE(Shown("Canvas/ControlPanel/InfoPanel/InfoImage")) << "one press folds it, and only that";
    EXPECT_TRUE(Shown("Canvas/ControlPanel/InfoPanel/OpenButton"));
    ASSERT_EQ(Play(press), 0) << out.str();
    EXPECT_TRUE(Shown("Canvas/ControlPanel/InfoPanel/InfoImage"));
    EXPECT_FALSE(Shown("Canvas/ControlPanel/InfoPanel/OpenButton"));
  }
}

// Where a run begins the truck and its trailer stand on a pad, off the lanes the traffic drives.
TEST_F(MissionRouteScene, EveryMissionStartsClearOfTheTrafficLanes) {
  const content::RoadNetwork& network = content::RoadNetwork::Of(world);
  for (int i = 0; i < content::kMissionCount; ++i) {
    const art::Pose start = content::StartPoseOf(world, i);
    // Checks the start point and the points 8 and 16 m behind it along the pose's own axis, which
    // covers the trailer's length as well as the truck.
    for (float back : {0.0f, 8.0f, 16.0f}) {
      const Vector3 p = start.Apply({0, 0, -back});
      int road = -1;
      const float d = network.DistanceToRoad({p.x, p.z}, &road);
      // The distance is to the nearest road, whose index comes back through the last argument.
      // Standing close to a road without traffic is allowed, so only traffic roads are held to the
      // 12 m.
      if (network.roads()[size_t(road)].carriesTraffic) {
        EXPECT_GT(d, 12.0f) << "mission " << i << ", " << back << " m back";
      }
    }
  }
}

TEST_F(MissionRouteScene, TrailerlessMissionsStartWithoutTheTrailer) {
  Start(4);
  ASSERT_EQ(Play("frames 3\n"), 0) << out.str();
  // Looked up directly because Shown would fail the test on a missing object, while here a trailer
  // that is absent is as good as one that is switched off.
  const GameObject* trailer = world.FindByPath("Trailer");
  EXPECT_TRUE(!trailer || !trailer->activeInHierarchy());
  EXPECT_TRUE(Shown("Missions/Mission4"));
  EXPECT_TRUE(Shown("Excavator")) << "the job's machine is the vehicle";
}

TEST_F(MissionRouteScene, FourLogsLaidInTheTrailerMoveTheMarkersToTheDeliveryPlace) {
  Start(0);
  ASSERT_EQ(Play("frames 30\n"), 0) << out.str();
  const Transform& zone = world.FindByPath("Trailer/LoadZone")->transform();
  std::string script;
  for (int i = 0; i < 4; ++i) {
    // The logs go in a row along the trailer, at -3, -1, 1 and 3 in the zone's own z, so they do
    // not overlap when physics takes over.
    const Vector3 at = zone.TransformPoint({0, 0.3f, -3.0f + 2.0f * float(i)});
    // Objects of the same name are told apart by a number from the second on, so the loop writes
    // Log, Log#2, Log#3 and Log#4.
    script += "set Log" + std::string(i ? "#" + std::to_string(i + 1) : "") + " Transform.position \"(" +
              std::to_string(at.x) + ", " + std::to_string(at.y) + ", " + std::to_string(at.z) + ")\"\n";
  }
  ASSERT_EQ(Play(script + "frames 30\n"), 0) << out.str();
  auto* counter = world.FindByPath("Trailer/LoadZone")->GetComponent<LogAttechmentNextMisInfo>();
  EXPECT_EQ(counter->count, 4);
  EXPECT_TRUE(counter->isDOne);
  EXPECT_FALSE(Shown("Markers/ForestYard"));
  EXPECT_TRUE(Shown("Markers/Sawmill"));
}

TEST_F(MissionRouteScene, DrivingTruckAndTrailerIntoTheGateZoneSwingsTheGateHalfRound) {
  Start(0);
  ASSERT_EQ(Play("frames 30\n"), 0) << out.str();
  // Taken as a copy before the truck arrives; the turn is measured against this pose, whatever
  // angle the hinge is built at.
  const Quaternion closed = world.FindByPath("Missions/Mission0/Gate/Hinge")->transform().localRotation();
  const Vector3 zone = world.FindByPath("Missions/Mission0/Gate/GateZone")->transform().position();
  ASSERT_EQ(Play(ParkTrailerAt(zone) + "frames 10\n"), 0) << out.str();
  const Quaternion now = world.FindByPath("Missions/Mission0/Gate/Hinge")->transform().localRotation();
  // Multiplying on the right turns about the hinge's own Z axis. Two turns of -90 make -180; a
  // gate that reacted to one vehicle only would be 90 degrees off.
  EXPECT_LT(Quaternion::Angle(now, closed * Quaternion::Euler(0, 0, -180)), 0.5f)
      << "truck and trailer each turn it by -90";
}

TEST_F(MissionRouteScene, ParkingTheTrailerInTheFinishPaysUnlocksAndContinuesToTheMenu) {
  Start(0);
  // A starting score above zero shows that the pay is added to what the player had, and does not
  // replace it.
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
  // The results are shown over the mission scene; the menu must not load until the second press.
  EXPECT_EQ(world.activeScene().buildIndex(), 1);
  const int price = content::MissionRouteDataOf(world).info->missionPrice[0];
  EXPECT_EQ(prefkeys::Read(world.prefs(), prefkeys::kGameScore), 100 + price);
  EXPECT_EQ(prefkeys::Read(world.prefs(), prefkeys::kCurrentLevelUnlocked), 1);
  EXPECT_EQ(TextOf("Canvas/FinishPanel/Card/Time/Value"), "00:00") << "under a second into the run";
  EXPECT_NE(TextOf("Canvas/FinishPanel/Card/Fuel/Value").find(" liter"), std::string::npos);
  // The pay row slides in and its number counts up to the pay.
  ASSERT_EQ(Play("wait 0.8\n"), 0) << out.str();
  // Reads the number while it is still counting, so it must lie strictly between nothing and the
  // full pay.
  const int shown = std::stoi(TextOf("Canvas/FinishPanel/Card/Pay/Value"));
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, price);
  // Whole seconds by integer division, plus one to spare: a price of 2500 gives 2 + 1 = 3 seconds,
  // enough as long as the number climbs by at least 1000 a second.
  ASSERT_EQ(Play("wait " + std::to_string(price / 1000 + 1) + "\n"), 0) << out.str();
  EXPECT_EQ(TextOf("Canvas/FinishPanel/Card/Pay/Value"), std::to_string(price));
  // The run's time is the mission's first best time, well under par: three stars.
  EXPECT_GT(world.prefs().GetFloat(prefkeys::BestTimeKey(1)), 0.0f);
  // The best time and the stars are stored under numbers counted from one, so mission 0 is found
  // under 1.
  EXPECT_EQ(world.prefs().GetInt(prefkeys::LevelStarKey(1)), 3);
  ASSERT_EQ(Play("key down Return\nframes 1\nkey up Return\nframes 2\n"), 0) << out.str();
  EXPECT_EQ(world.activeScene().buildIndex(), 0) << "Enter continues";
}

TEST_F(MissionRouteScene, AStoredMissionOutsideTheListFallsBackToMissionZero) {
  // One value past the end of the list and one below zero, so both bounds are covered. The second
  // pass loads over the first one's scene in the same world.
  for (int stored : {100, -3}) {
    SCOPED_TRACE(stored);
    // Cleared before the load, because the error is logged from there on; otherwise the count
    // below could include messages of the previous pass.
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
  // Carries on in the scene left by the last pass, where -3 was stored. Finishing mission 0 must
  // unlock 1, counted from the mission really played.
  const Vector3 finish = world.FindByPath("Missions/Mission0/FinishZone")->transform().position();
  ASSERT_EQ(Play(ParkTrailerAt(finish) + "frames 10\nclick Canvas/ParkButton\nframes 2\n"), 0) << out.str();
  EXPECT_EQ(prefkeys::Read(world.prefs(), prefkeys::kCurrentLevelUnlocked), 1) << "not 100";
}

}  // namespace
}  // namespace hh::test
