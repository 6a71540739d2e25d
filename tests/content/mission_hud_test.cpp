// The mission scene's own panels played through the scenario player as a player would: the pause
// button and its key, the pause panel's ways out, the horn button, and the game-over panel of a dry tank.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "app/scenario_player.h"
#include "app/script.h"
#include "content/scenes.h"
#include "content/testdrive_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/navigation.h"
#include "shell/bidon_control.h"
#include "shell/canvas_control.h"
#include "shell/pref_keys.h"

namespace hh::test {
namespace {

// Plays scene 1 in a world made afresh for each test, working it by short text scripts as a player
// would with clicks, keys and sliders. Play parses a script and runs it through the fixture's one
// ScenarioPlayer, and 0 means that every step went through; the player's text gathers in `out`,
// which most checks print on failure. Between scripts the tests reach into the scene directly,
// setting the fuel amount to get to a state quickly and reading panels, time scale, prefs and the
// active scene to judge the result.
class MissionHud : public ::testing::Test {
 protected:
  MissionHud() : world(WorldOptions{.prefsPath = "", .seed = 5, .echoLog = false, .captureLog = true}) {
    world.SetBuildList(GameScenes());
    // Prefs go in before the load, so whatever the scene reads as it starts finds them.
    prefkeys::Write(world.prefs(), prefkeys::kSavedFuel, 44.0f);
    prefkeys::Write(world.prefs(), prefkeys::kFuelGet, 1);  // not a first start: the menu grants nothing
    world.LoadSceneNow(1);
  }
  int Play(std::string_view script) { return player.Run(app::ParseScript(script)); }
  // Looked up on every call because loading a scene replaces the object; the result is
  // dereferenced, so the active scene must hold one.
  CanvasControl& run() { return *world.FindObjectOfType<CanvasControl>(); }
  // A path that does not exist fails the test here as well as returning false, so a mistyped path
  // cannot satisfy an EXPECT_FALSE. A panel under an inactive parent counts as not shown.
  bool Shown(std::string_view path) {
    GameObject* o = world.FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->activeInHierarchy();
  }

  // Declared first because the host and the player are built on it; members are destroyed in
  // reverse, so the world outlives both.
  World world;
  TickHost host{world};
  std::ostringstream out;
  app::ScenarioPlayer player{world, host, out};  // one player keeps a pressed finger between scripts
};

TEST_F(MissionHud, ThePauseButtonAndEscapeOpenThePanelAndEscapeClosesIt) {
  ASSERT_EQ(Play("frames 10\nclick Canvas/ControlPanel/PauseButton\nframes 2\n"), 0) << out.str();
  EXPECT_TRUE(Shown("Canvas/StopPanel"));
  EXPECT_FALSE(Shown("Canvas/ControlPanel"));
  EXPECT_EQ(world.time.timeScale, 0);

  // The two frames after the release would show a second toggle, had the same press both closed
  // the panel and opened it again.
  ASSERT_EQ(Play("key down Escape\nframes 1\nkey up Escape\nframes 2\n"), 0) << out.str();
  EXPECT_FALSE(Shown("Canvas/StopPanel")) << "one press resumes, it does not pause again";
  EXPECT_EQ(world.time.timeScale, 1);
  ASSERT_EQ(Play("key down Escape\nframes 1\nkey up Escape\nframes 2\n"), 0) << out.str();
  EXPECT_TRUE(Shown("Canvas/StopPanel")) << "and one press pauses";
  // The flag stays false with the pause panel up, so it cannot be used to tell whether the game is
  // paused.
  EXPECT_FALSE(run().isStopped);
}

TEST_F(MissionHud, ThePausePanelLeavesForTheMenuWithTheFuelSaved) {
  ASSERT_EQ(Play("frames 10\nclick Canvas/ControlPanel/PauseButton\nframes 1\n"), 0) << out.str();
  // Differs from the 44 saved at the start, so the pref can only match if leaving writes the live
  // amount.
  run().fuelModule->amount = 31.5f;
  ASSERT_EQ(Play("click Canvas/StopPanel/Card/MainMenu\nframes 2\n"), 0) << out.str();
  EXPECT_EQ(world.activeScene().buildIndex(), 0);
  EXPECT_EQ(world.time.timeScale, 1);
  EXPECT_EQ(prefkeys::Read(world.prefs(), prefkeys::kSavedFuel), 31.5f);
}

TEST_F(MissionHud, TheHornSoundsWhileItsButtonOrKeyIsHeld) {
  ASSERT_EQ(Play("frames 10\n"), 0);
  AudioSource* horn = run().audiosource.get();
  ASSERT_NE(horn, nullptr);
  ASSERT_EQ(Play("press Canvas/ControlPanel/Horn\nframes 3\n"), 0) << out.str();
  EXPECT_TRUE(horn->isPlaying());
  ASSERT_EQ(Play("release Canvas/ControlPanel/Horn\nframes 2\n"), 0) << out.str();
  EXPECT_FALSE(horn->isPlaying());
  ASSERT_EQ(Play("key down H\nframes 3\n"), 0) << out.str();
  EXPECT_TRUE(horn->isPlaying());
  ASSERT_EQ(Play("key up H\nframes 2\n"), 0) << out.str();
  EXPECT_FALSE(horn->isPlaying());
}

TEST_F(MissionHud, ADryTankThatHasStoppedOpensTheGameOverPanel) {
  ASSERT_EQ(Play("frames 10\n"), 0);
  EXPECT_FALSE(Shown("Canvas/GameOverPanel"));
  run().fuelModule->amount = -0.01f;
  // The two equal waits bracket the delay: still closed after the first, open by the end of the
  // second.
  ASSERT_EQ(Play("wait 2\n"), 0);
  EXPECT_FALSE(Shown("Canvas/GameOverPanel")) << "it waits for the truck to stand a while";
  ASSERT_EQ(Play("wait 2\n"), 0);
  EXPECT_TRUE(Shown("Canvas/GameOverPanel"));
  ASSERT_EQ(Play("click Canvas/GameOverPanel/Card/Restart\nframes 2\n"), 0) << out.str();
  EXPECT_EQ(world.activeScene().buildIndex(), 1);
  EXPECT_FALSE(Shown("Canvas/GameOverPanel"));
}

TEST_F(MissionHud, TheFuelStationSellsFuelIntoTheTruck) {
  GameObject* zone = world.FindByPath("FuelStation/RefuelZone");
  ASSERT_NE(zone, nullptr);
  EXPECT_NE(zone->GetComponent<BidonControl>(), nullptr);
  prefkeys::Write(world.prefs(), prefkeys::kGameScore, 500);
  ASSERT_EQ(Play("frames 10\n"), 0);
  EXPECT_FALSE(Shown("Canvas/ControlPanel/FuelButton"));
  run().fuelModule->amount = 14;
  // The call brings up the fuel button without driving to the station.
  ASSERT_EQ(Play("call Canvas CanvasControl.fuelPanelButton\n"
                 "click Canvas/ControlPanel/FuelButton\n"
                 "slider Canvas/FuelPanel/Card/FuelSlider 50\n"
                 "frames 2\n"
                 "print-text Canvas/FuelPanel/Card/Price\n"
                 "click Canvas/FuelPanel/Card/Buy\n"),
            0)
      << out.str();
  EXPECT_NE(out.str().find("180 $"), std::string::npos) << out.str();
  EXPECT_FALSE(Shown("Canvas/FuelPanel"));
  // The slider sets the level to fill up to, not the amount to add: from 14 to 50 is 36 units,
  // which at 180 comes to 5 each, and the tank ends at 50, not 64.
  EXPECT_NEAR(run().fuelModule->amount, 50, 0.01f);
  EXPECT_EQ(prefkeys::Read(world.prefs(), prefkeys::kGameScore), 500 - 180);
  // Buying saves the new level at once, without leaving the scene.
  EXPECT_NEAR(prefkeys::Read(world.prefs(), prefkeys::kSavedFuel), 50, 0.01f);
}

// Keys move between a panel's buttons only while one is up; driving keeps its arrows and Enter.
TEST_F(MissionHud, PanelsAreWorkedByKeysWhileDrivingKeepsThem) {
  // Down for one frame and up for one, so that repeated presses of the same key count separately.
  const auto press = [&](const char* key) {
    return Play(std::string("key down ") + key + "\nframes 1\nkey up " + key + "\nframes 1\n");
  };
  ui::Navigation* nav = world.FindByPath("Canvas")->GetComponent<ui::Navigation>();
  ASSERT_NE(nav, nullptr);
  // After this call Enter can park the truck, which gives the later Enter on the pause panel
  // something wrong to set off.
  ASSERT_EQ(Play("frames 10\ncall Canvas CanvasControl.ParkEtsinMi\n"), 0) << out.str();
  for (const char* key : {"Down", "Left", "Pad B"}) ASSERT_EQ(press(key), 0);
  EXPECT_EQ(nav->focused(), nullptr);
  EXPECT_EQ(world.time.timeScale, 1);

  ASSERT_EQ(press("Escape"), 0);
  ASSERT_TRUE(Shown("Canvas/StopPanel"));
  // With nothing focused, the first Down lands on RESUME and the second moves on to Restart; the
  // Up below goes back to RESUME.
  ASSERT_EQ(press("Down"), 0);
  ASSERT_EQ(press("Down"), 0);
  ASSERT_NE(nav->focused(), nullptr);
  EXPECT_EQ(world.PathOf(*nav->focused()), "Canvas/StopPanel/Card/Restart");
  ASSERT_EQ(press("Up"), 0);
  ASSERT_EQ(press("Return"), 0);  // RESUME; the park button under the panel stays unpressed
  EXPECT_FALSE(Shown("Canvas/StopPanel"));
  EXPECT_FALSE(Shown("Canvas/FinishPanel"));
  EXPECT_EQ(world.time.timeScale, 1);
  // Closing the panel drops the focus, leaving Enter free for driving again.
  EXPECT_EQ(nav->focused(), nullptr);

  ASSERT_EQ(press("Pad Start"), 0);
  ASSERT_TRUE(Shown("Canvas/StopPanel"));
  ASSERT_EQ(press("Pad B"), 0);
  EXPECT_FALSE(Shown("Canvas/StopPanel")) << "pad B goes back: resumes";

  ASSERT_EQ(press("Return"), 0);
  ASSERT_TRUE(Shown("Canvas/FinishPanel")) << "Enter parks while driving";
  ASSERT_EQ(press("Return"), 0);  // CONTINUE answers Enter by itself, once
  ASSERT_EQ(Play("frames 2\n"), 0);
  EXPECT_EQ(world.activeScene().buildIndex(), 0);
}

}  // namespace
}  // namespace hh::test
