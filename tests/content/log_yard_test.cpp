// The log yard's rack lies where a player stops the loader: on the stance's marker, or a little short
// of it or past it, the forks are under the logs, so tilting the grapple back (its key) grips four or
// more, and the HUD's count beside the arrow says so. The loader is set down at each stop; the grip
// goes through the keys.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "app/scenario_player.h"
#include "app/script.h"
#include "content/mission/machine_job_sites.h"
#include "content/mission/machine_jobs.h"
#include "content/mission/mission_terrain.h"
#include "content/scenes.h"
#include "content/testdrive_fixture.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"
#include "shell/log_attechment_next_mis_info.h"
#include "shell/pref_keys.h"

namespace hh::test {
namespace {

struct Stop {
  const char* name;
  float past;  // metres past the marker (negative: short of it)
};

class LogYardStop : public ::testing::TestWithParam<Stop> {
 protected:
  LogYardStop() : world(WorldOptions{.prefsPath = "", .seed = 5, .echoLog = false, .captureLog = true}) {
    world.SetBuildList(GameScenes());
    prefkeys::Write(world.prefs(), prefkeys::kSavedFuel, 44.0f);
    prefkeys::Write(world.prefs(), prefkeys::kSelectedMission, content::kLogYardLift);
    world.LoadSceneNow(1);
  }
  int Play(std::string_view script) { return player.Run(app::ParseScript(script)); }
  // Sets the loader down standing `past` metres beyond the marker, facing the rack, and lets it settle.
  std::string StopAt(float past) {
    const art::Pose stance = content::WorkStanceOf(world, content::kLogYardLift);
    GameObject& loader = *world.FindWithTag("Vehicle");
    const Vector3 now = loader.transform().position();
    const content::GroundGrid& ground = content::GroundGrid::Of(world);
    const Vector3 at = stance.Apply({0, 0, past});
    const float lift = ground.HeightAt(at.x, at.z) - ground.HeightAt(now.x, now.z) + 0.05f;
    const Vector3 p{at.x, now.y + lift, at.z};
    const Vector3 facing = stance.rotation.eulerAngles();
    return "set LogLoader Transform.eulerAngles \"(0, " + std::to_string(facing.y) +
           ", 0)\"\nset LogLoader Transform.position \"(" + std::to_string(p.x) + ", " + std::to_string(p.y) +
           ", " + std::to_string(p.z) + ")\"\nkey down Space\nwait 1.5\nkey up Space\n";
  }
  std::string Gauge() {
    GameObject* o = world.FindByPath("Canvas/ControlPanel/JobGauge/Text");
    return o && o->activeInHierarchy() ? o->GetComponent<ui::Text>()->text : "<none>";
  }

  World world;
  TickHost host{world};
  std::ostringstream out;
  app::ScenarioPlayer player{world, host, out};
};

TEST_P(LogYardStop, TheGrappleTiltedBackHoldsFourLogs) {
  ASSERT_EQ(Play("frames 3\n"), 0) << out.str();
  EXPECT_EQ(Gauge(), "LOGS HELD 0 / 4");
  LogAttechmentNextMisInfo* counter = content::MissionCounterOf(world, content::kLogYardLift);
  ASSERT_NE(counter, nullptr);
  ASSERT_EQ(Play(StopAt(GetParam().past)), 0) << out.str();
  EXPECT_EQ(counter->count, 0) << "nothing is held before the grapple tilts";
  ASSERT_EQ(Play("key down U\nwait 1.2\nkey up U\nkey down I\nwait 1\nkey up I\nwait 0.5\n"), 0) << out.str();
  EXPECT_GE(counter->count, LogAttechmentNextMisInfo::kFullLoad);
  EXPECT_TRUE(counter->isDOne);
  EXPECT_EQ(Gauge(), "LOGS HELD " + std::to_string(counter->count) + " / 4");
}

const Stop kStops[] = {{"ShortOfTheMarker", -0.7f}, {"OnTheMarker", 0}, {"PastTheMarker", 1.0f}};

INSTANTIATE_TEST_SUITE_P(Stops, LogYardStop, ::testing::ValuesIn(kStops),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hh::test
