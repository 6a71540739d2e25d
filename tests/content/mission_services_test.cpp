// The mission scene's advertising played as a player would: the free-fuel button beside the gauge and
// the interstitial shown on the way out of the mission.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "app/scenario_player.h"
#include "app/script.h"
#include "content/scenes.h"
#include "content/testdrive_fixture.h"
#include "platform/ads/mobile_ads.h"
#include "shell/canvas_control.h"
#include "shell/pref_keys.h"

namespace hh::test {
namespace {

// Plays short scripts against a freshly loaded mission and reads the outcome from the HUD, the ad
// card, the truck's tank and the saved prefs. The constructor writes the fuel prefs before it
// loads scene 1, so the scene starts with them in place. A script that runs through returns 0;
// otherwise the assertion prints what the player wrote to the stream.
class MissionServices : public ::testing::Test {
 protected:
  MissionServices() : world(WorldOptions{.prefsPath = "", .seed = 5, .echoLog = false, .captureLog = true}) {
    world.SetBuildList(GameScenes());
    prefkeys::Write(world.prefs(), prefkeys::kSavedFuel, 44.0f);
    prefkeys::Write(world.prefs(), prefkeys::kFuelGet, 1);
    world.LoadSceneNow(1);
  }
  int Play(std::string_view script) { return player.Run(app::ParseScript(script)); }
  CanvasControl& run() { return *world.FindObjectOfType<CanvasControl>(); }
  // A path that matches nothing fails the test here as well as returning false, so a check that
  // something is hidden cannot pass on a misspelt path.
  bool Shown(std::string_view path) {
    GameObject* o = world.FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->activeInHierarchy();
  }
  ads::MobileAds& net() { return *world.GetSystem<ads::MobileAds>(); }

  // Declaration order matters: the host is built from the world, and the player from the world,
  // the host and the stream.
  World world;
  TickHost host{world};
  std::ostringstream out;
  app::ScenarioPlayer player{world, host, out};
};

constexpr const char* kFreeFuel = "Canvas/Gauges/FreeFuel";

TEST_F(MissionServices, FreeFuelIsOfferedOnceTheTankIsDryAndFillsTheTruckAndTheSavedTank) {
  ASSERT_EQ(Play("frames 60\n"), 0) << out.str();
  EXPECT_FALSE(Shown(kFreeFuel));
  run().fuelModule->amount = 0;
  ASSERT_EQ(Play("frames 2\n"), 0) << out.str();
  ASSERT_TRUE(Shown(kFreeFuel));
  ASSERT_EQ(Play(std::string("click ") + kFreeFuel + "\nframes 2\n"), 0) << out.str();
  EXPECT_TRUE(net().cardShowing());
  ASSERT_EQ(Play("wait 5.5\n"), 0) << out.str();
  EXPECT_FALSE(net().cardShowing());
  // The save began at 44, so reading 50 shows that the reward was written.
  EXPECT_FLOAT_EQ(prefkeys::Read(world.prefs(), prefkeys::kSavedFuel), 50);
  EXPECT_FLOAT_EQ(run().fuelModule->amount, 50) << "the running truck is filled too";
  ASSERT_EQ(Play("frames 1\n"), 0) << out.str();
  EXPECT_FALSE(Shown(kFreeFuel));
  // Leaving through the pause panel must not put an older fuel value over the reward.
  ASSERT_EQ(Play("click Canvas/ControlPanel/PauseButton\nclick Canvas/StopPanel/Card/MainMenu\nframes 2\n"),
            0)
      << out.str();
  EXPECT_FLOAT_EQ(prefkeys::Read(world.prefs(), prefkeys::kSavedFuel), 50) << "leaving keeps the reward";
}

TEST_F(MissionServices, TheGameOverPanelOffersTheRewardAndClosesWhenItIsPaid) {
  ASSERT_EQ(Play("frames 60\n"), 0) << out.str();
  run().fuelModule->amount = -0.01f;
  // The panel is looked for after 3.5 s, whereas the gauge's button above is expected within two
  // frames.
  ASSERT_EQ(Play("wait 3.5\n"), 0) << out.str();
  ASSERT_TRUE(Shown("Canvas/GameOverPanel"));
  ASSERT_EQ(Play("click Canvas/GameOverPanel/Card/FreeFuel\nwait 5.5\nframes 2\n"), 0) << out.str();
  EXPECT_FALSE(Shown("Canvas/GameOverPanel"));
  EXPECT_FLOAT_EQ(run().fuelModule->amount, 50);
  run().fuelModule->amount = -0.01f;  // dry again: the panel comes back
  ASSERT_EQ(Play("wait 3.5\n"), 0) << out.str();
  EXPECT_TRUE(Shown("Canvas/GameOverPanel"));
}

TEST_F(MissionServices, LeavingForTheMenuShowsAnInterstitialThatStaysUpInTheMenu) {
  ASSERT_EQ(Play("frames 60\nclick Canvas/ControlPanel/PauseButton\nframes 1\n"
                 "click Canvas/StopPanel/Card/MainMenu\nframes 3\n"),
            0)
      << out.str();
  // The menu is already the active scene here, so the card checked next has outlived the
  // mission's.
  EXPECT_EQ(world.activeScene().buildIndex(), 0);
  EXPECT_TRUE(net().cardShowing());
  EXPECT_TRUE(Shown("AdOverlay"));
  ASSERT_EQ(Play("wait 3.2\n"), 0) << out.str();
  EXPECT_FALSE(net().cardShowing());
}

}  // namespace
}  // namespace hh::test
