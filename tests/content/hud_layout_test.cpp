// The mission HUD in each of its states, and the other scenes' screens, checked at the three screen shapes:
// no control over another, none off the screen, no key cap or banner over a control it does not label.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenario_player.h"
#include "app/script.h"
#include "content/scenes.h"
#include "content/testdrive_fixture.h"
#include "shell/pref_keys.h"
#include "support/layout_expect.h"

namespace hh::test {
namespace {

struct HudState {
  const char* name;
  const char* controlMode;  // the steering the player chose in the menu
  // Scenario lines played after the first frames, as a player (or the mission) would bring it up.
  const char* script;
  // Objects the mission switches on by itself in the course of a run, shown here at once.
  std::vector<const char*> show = {};
  int scene = 1;  // the mission; the test ground wears the same HUD
  int mission = 0;
};

// The banner comes with the ad stand-in's own delay; switching its object on asks for it at once. Every
// button a drive can bring up is shown together: park, fuel station, free fuel.
const HudState kStates[] = {
    {"driving with the wheel",
     "Str",
     "call Canvas CanvasControl.ParkEtsinMi\nwait 1\n",
     {"Ads/Banner", "Canvas/ControlPanel/FuelButton", "Canvas/Gauges/FreeFuel", "Canvas/Gauges/OutOfFuel"}},
    {"driving with steer buttons, info folded",
     "Buttons",
     "click Canvas/ControlPanel/InfoPanel/CloseButton\ncall Canvas CanvasControl.ParkEtsinMi\nwait 1\n",
     {"Ads/Banner", "Canvas/ControlPanel/FuelButton"}},
    {"on foot", "Str", "click Canvas/ControlPanel/GetOut\n", {"Ads/Banner"}},
    {"pause panel", "Str", "click Canvas/ControlPanel/PauseButton\n"},
    {"refuel panel", "Str", "call Canvas CanvasControl.FuelPanelAc\n"},
    {"results", "Str", "call Canvas CanvasControl.FillFinishValues\nwait 0.5\n"},
    {"game over", "Str", "call Canvas CanvasControl.OpenGameOverPanel\n"},
    {"test ground", "Buttons", "", {}, 2},
    {"test ground on foot", "Buttons", "click Canvas/ControlPanel/GetOut\n", {}, 2},
    {"showroom", "Str", "", {}, 3},  // reached from the garage; its bars and BACK
    // The machine jobs drive with the machine's lever panel up beside the driving controls, and park
    // with it up too.
    {"excavator levers", "Str", "", {"Ads/Banner"}, 1, 4},
    {"grader levers", "Buttons", "", {"Ads/Banner"}, 1, 7},
    {"log loader levers", "Str", "", {"Ads/Banner"}, 1, 11},
    {"tractor levers", "Buttons", "", {"Ads/Banner"}, 1, 12},
    {"excavator parking", "Str", "call Canvas CanvasControl.ParkEtsinMi\nwait 1\n", {"Ads/Banner"}, 1, 4},
    {"log loader parking, info folded",
     "Buttons",
     "click Canvas/ControlPanel/InfoPanel/CloseButton\ncall Canvas CanvasControl.ParkEtsinMi\nwait 1\n",
     {"Ads/Banner"},
     1,
     11},
    // The gravel run's excavator, walked to from the dump truck and taken: its levers and GET OUT.
    {"gravel run in the parked excavator",
     "Str",
     "click Canvas/ControlPanel/GetOut\nframes 2\nkey down A\nwait 0.8\nkey up A\nframes 5\n"
     "click Canvas/ControlPanel/ExcavatorGetIn\n",
     {"Ads/Banner"},
     1,
     5},
};

void PrintTo(const HudState& s, std::ostream* os) {
  *os << s.name;
}

class HudLayout : public ::testing::TestWithParam<HudState> {
 protected:
  HudLayout() : world(WorldOptions{.prefsPath = "", .seed = 5, .echoLog = false, .captureLog = true}) {
    world.SetBuildList(GameScenes());
    prefkeys::Write(world.prefs(), prefkeys::kSavedFuel, 44.0f);
    prefkeys::Write(world.prefs(), prefkeys::kFuelGet, 1);
    prefkeys::Write(world.prefs(), prefkeys::kControlMode, std::string(GetParam().controlMode));
    prefkeys::Write(world.prefs(), prefkeys::kSelectedMission, GetParam().mission);
    world.LoadSceneNow(GetParam().scene);
  }
  int Play(const std::string& script) { return player.Run(app::ParseScript(script)); }

  World world;
  TickHost host{world};
  std::ostringstream out;
  app::ScenarioPlayer player{world, host, out};
};

TEST_P(HudLayout, NothingOverlapsOrLeavesTheScreen) {
  ASSERT_EQ(Play("frames 10\n"), 0) << out.str();
  for (const char* path : GetParam().show) {
    GameObject* o = world.FindByPath(path);
    ASSERT_NE(o, nullptr) << path;
    o->SetActive(true);
  }
  ASSERT_EQ(Play(std::string(GetParam().script) + "frames 2\n"), 0) << out.str();
  ExpectCleanLayout(world, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(States, HudLayout, ::testing::ValuesIn(kStates),
                         [](const ::testing::TestParamInfo<HudState>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace
}  // namespace hh::test
