/*
 * Drives the link, reward, screenshot and free-fuel components in a headless World, one fixed
 * frame at a time. A test creates an object, adds the component, calls the method a button would
 * call, and ticks the world so that delays and per-frame updates can run. Results are then read
 * from the stored preferences, the captured log, or the addresses that RecordingOpener collected.
 * Payments all end up in the same stored score, so expected amounts add up within a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/vehicle/fuel_module.h"
#include "services/get_free_cash.h"
#include "services/get_social_free.h"
#include "services/networking.h"
#include "services/open_free_fuel_panel.h"
#include "services/scren_shot_capture.h"
#include "services/service_settings.h"
#include "shell/canvas_control.h"
#include "shell/pref_keys.h"
#include "support/recording_opener.h"

namespace hh::test {
namespace {

struct LinksTest : ::testing::Test {
  static constexpr double kFrame = 1.0 / 60;
  // Declared before the world, so it is constructed first and destroyed last.
  RecordingOpener opener;
  World world{WorldOptions{.prefsPath = "", .seed = 1, .echoLog = false, .captureLog = true}};

  LinksTest() { world.app.urls.mode = UrlOpener::Mode::Desktop; }
  // What the desktop's opener was asked to open, once every run of it has ended.
  std::vector<std::string> Opened() {
    world.app.urls.Reap(true);
    return opener.Addresses();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }
  // Rounds to the nearest frame, since truncation would drop one when the division lands just
  // under a whole number. Run(4.9) is 294 frames.
  void Run(double seconds) { Frames(int(seconds / kFrame + 0.5)); }
  // Takes two frames: one with the key down and one with it up, so that a following call is a new
  // press and not a held key.
  void PressP() {
    world.input.QueueKey("P", true);
    Frames(1);
    world.input.QueueKey("P", false);
    Frames(1);
  }
  int Money() { return prefkeys::Read(world.prefs(), prefkeys::kGameScore); }
  int Paid(int network) { return world.prefs().GetInt(prefkeys::RewardPaidKey(network), 0); }
};

TEST_F(LinksTest, FreeCashPanelIsShownWhileWantedAndPaysEachPress) {
  GameObject& panel = world.CreateObject("Panel");
  panel.SetActive(false);
  GetFreeCash& cash = world.CreateObject("FreeCash").AddComponent<GetFreeCash>();
  cash.getfreecashPanel = Ref<GameObject>(&panel);
  cash.odulsayı = 300;
  Frames(2);
  EXPECT_FALSE(panel.activeSelf());
  cash.OpenPanel();
  Frames(1);
  EXPECT_TRUE(panel.activeSelf());
  panel.SetActive(false);  // something else closes it: it comes back while wanted
  Frames(1);
  EXPECT_TRUE(panel.activeSelf());
  // This reward has no paid flag, so the score goes 300, 600, 900. The panel is hidden by the
  // frame after GetButton, not checked before it, and is opened again so the next round has
  // something to hide.
  for (int press = 1; press <= 3; ++press) {
    cash.GetButton();
    Frames(1);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(cash.iswached);
    EXPECT_EQ(Money(), 300 * press);
    cash.OpenPanel();
    Frames(1);
  }
}

TEST_F(LinksTest, SocialBonusIsPaidFiveSecondsLaterAndOnlyOnce) {
  GetSocialFree& social = world.CreateObject("Links").AddComponent<GetSocialFree>();
  Frames(1);
  social.Openurl(1);
  EXPECT_EQ(Opened(), std::vector<std::string>{std::string(services::settings::kSocialPages[1])});
  // The two runs bracket the delay: 294 frames stop short of five seconds, and 12 more reach 5.1.
  Run(4.9);
  EXPECT_EQ(Money(), 0);
  Run(0.2);
  EXPECT_EQ(Money(), 500);
  EXPECT_EQ(Paid(1), 1);
  // Repeats the previous check with the literal key, so a change in RewardPaidKey cannot go
  // unnoticed.
  EXPECT_EQ(world.prefs().GetInt("1alındı", 0), 1);
  social.Openurl(1);
  Run(5.1);
  EXPECT_EQ(Money(), 500);
  // The second visit leaves the score at 500, and the log entry is the visible sign that the bonus
  // was already taken.
  EXPECT_EQ(world.log.Captured().back().text, "ALINDI1");
}

TEST_F(LinksTest, TwoPagesWithinFiveSecondsPayTheLastOneOnly) {
  GetSocialFree& social = world.CreateObject("Links").AddComponent<GetSocialFree>();
  Frames(1);
  social.Openurl(0);
  Run(1);
  social.Openurl(1);
  // By now seven seconds have passed since page 0 and six since page 1, so both delays are over,
  // yet the total is one bonus.
  Run(6);
  EXPECT_EQ(Money(), 500);
  EXPECT_EQ(Paid(0), 0);
  EXPECT_EQ(Paid(1), 1);
  EXPECT_EQ(world.log.Contains(LogLevel::Info, "ALINDI1"), true);
  // The overtaken network was not marked as paid, so a later visit to it still earns its 500.
  social.Openurl(0);
  Run(5.1);
  EXPECT_EQ(Money(), 1000);
  EXPECT_EQ(Paid(0), 1);
}

TEST_F(LinksTest, UnknownNetworkOpensNothingButChecksTheLastOne) {
  GetSocialFree& social = world.CreateObject("Links").AddComponent<GetSocialFree>();
  Frames(1);
  social.Openurl(3);
  // Numbers outside the list open nothing and leave sayı at 3. The three calls together pay a
  // single bonus, to network 3.
  social.Openurl(7);
  social.Openurl(-1);
  EXPECT_EQ(Opened(), std::vector<std::string>{std::string(services::settings::kSocialPages[3])});
  EXPECT_EQ(social.sayı, 3);
  Run(5.1);
  EXPECT_EQ(Money(), 500);
  EXPECT_EQ(Paid(3), 1);
}

TEST_F(LinksTest, SocialBonusLeavesWithItsScene) {
  world.SetBuildList({SceneDef{"A", [](World&) {}}, SceneDef{"B", [](World&) {}}});
  // The first scene is loaded before the object is created, so the component belongs to it and
  // goes when the scene is replaced. The change comes at two seconds, and the six that follow
  // carry the clock well past the delay.
  world.LoadSceneNow(0);
  GetSocialFree& social = world.CreateObject("Links").AddComponent<GetSocialFree>();
  Frames(1);
  social.Openurl(2);
  Run(2);
  world.LoadScene(1);
  Run(6);
  EXPECT_EQ(Money(), 0);
}

struct StoreCase {
  int num;
  bool opens;
};

class StorePages : public LinksTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StorePages, OpenOnlyPagesOfTheList) {
  Networking& links = world.CreateObject("Links").AddComponent<Networking>();
  links.Openurl(GetParam().num);
  const std::vector<std::string> opened = Opened();
  // Asserts the count before indexing, as opened[0] does not exist when a number is refused.
  ASSERT_EQ(opened.size(), GetParam().opens ? 1u : 0u);
  if (GetParam().opens) {
    EXPECT_EQ(opened[0], services::settings::kStorePages[GetParam().num]);
  }
}

INSTANTIATE_TEST_SUITE_P(Links, StorePages,
                         ::testing::Values(StoreCase{0, true}, StoreCase{5, true}, StoreCase{6, false},
                                           StoreCase{7, false}, StoreCase{8, false}, StoreCase{-1, false}));

TEST_F(LinksTest, LongerStoreListOpensUpToTheEighthButton) {
  Networking& links = world.CreateObject("Links").AddComponent<Networking>();
  // With ten entries, index 8 is inside the list and is still refused, so the upper limit does not
  // come from the list's length alone.
  links.url.assign(10, "https://example.org/game");
  links.Openurl(7);
  links.Openurl(8);
  EXPECT_EQ(Opened().size(), 1u);
}

TEST_F(LinksTest, RateAndMoreOpenTheirPages) {
  Networking& links = world.CreateObject("Links").AddComponent<Networking>();
  links.Rate();
  EXPECT_EQ(Opened(), std::vector<std::string>{std::string(services::settings::kRatePage)});
  links.More();
  // Reading the opened addresses does not clear them, so the earlier page is still in front.
  EXPECT_EQ(Opened(), (std::vector<std::string>{std::string(services::settings::kRatePage),
                                                std::string(services::settings::kStudioPage)}));
  EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
}

// Every address the game carries is one the desktop opens: no refusal for any of them.
TEST_F(LinksTest, EveryBuiltInAddressIsAWebAddress) {
  for (std::string_view a : services::settings::kSocialPages) EXPECT_EQ(UrlRefusal(a), "") << a;
  for (std::string_view a : services::settings::kStorePages) EXPECT_EQ(UrlRefusal(a), "") << a;
  EXPECT_EQ(UrlRefusal(services::settings::kRatePage), "");
  EXPECT_EQ(UrlRefusal(services::settings::kStudioPage), "");
}

TEST_F(LinksTest, AnEmptyOrForeignEntryIsRefusedAloud) {
  Networking& links = world.CreateObject("Links").AddComponent<Networking>();
  links.url = {"", "market://details?id=x"};
  // Both entries are valid indexes, so the refusal comes from the address itself, with one error
  // for each.
  links.Openurl(0);
  links.Openurl(1);
  EXPECT_TRUE(Opened().empty());
  EXPECT_EQ(world.log.Count(LogLevel::Error), 2);
}

// Shots are asked for beside the saved state at the scene's factor; a number already on disk (an
// earlier run's shot) is passed over instead of overwritten.
TEST_F(LinksTest, ScreenshotsAreNumberedFromZeroWithoutOverwriting) {
  const std::filesystem::path folder = opener.dir() / "data";
  std::filesystem::create_directories(folder);
  // Occupies number 1 in advance. The first press takes 0, the second finds 0 and 1 on disk and
  // takes 2, and the third takes 3.
  std::ofstream(folder / "ScrenShot1.png") << "an earlier shot";
  world.app.dataFolder = folder.string();
  // With a view present a press queues a request; the headless test below gets a warning instead.
  world.app.hasView = true;
  world.CreateObject("Shots").AddComponent<ScrenShotCapture>().superSize = 3;
  std::vector<std::string> asked;
  for (int i = 0; i < 3; ++i) {
    PressP();
    for (const ScreenshotRequest& r : world.app.screenshotRequests) {
      asked.push_back(std::filesystem::path(r.file).lexically_relative(folder).string());
      EXPECT_EQ(r.superSize, 3);
      std::ofstream(r.file) << "shot";  // what the window does at the end of the frame
    }
    // Emptied by hand so the next press does not count the same request twice.
    world.app.screenshotRequests.clear();
  }
  EXPECT_EQ(asked, (std::vector<std::string>{"ScrenShot0.png", "ScrenShot2.png", "ScrenShot3.png"}));
}

TEST_F(LinksTest, HeadlessScreenshotLogsOneWarningPerPress) {
  world.CreateObject("Shots").AddComponent<ScrenShotCapture>();
  PressP();
  PressP();
  EXPECT_TRUE(world.app.screenshotRequests.empty());
  EXPECT_EQ(world.log.Count(LogLevel::Warning), 2);
  EXPECT_NE(world.log.Captured().back().text.find("no window"), std::string::npos);
}

TEST_F(LinksTest, FreeFuelButtonIsHiddenEveryFrameWhileFuelRemains) {
  // The button's state depends on a chain of references: the watcher reads the canvas, and the
  // canvas leads to the tank.
  FuelModule& tank = world.CreateObject("Truck").AddComponent<FuelModule>();
  tank.amount = 10;
  CanvasControl& run = world.CreateObject("Run").AddComponent<CanvasControl>();
  run.fuelModule = Ref<FuelModule>(&tank);
  GameObject& button = world.CreateObject("FreeFuel");
  OpenFreeFuelPanel& watch = world.CreateObject("Watch").AddComponent<OpenFreeFuelPanel>();
  watch.cvControl = Ref<CanvasControl>(&run);
  watch.freeFuelButton = Ref<GameObject>(&button);
  Frames(1);
  EXPECT_FALSE(button.activeSelf());
  // Shown again without any change in fuel, so hiding must be repeated per frame and not happen
  // just once when the level changes.
  button.SetActive(true);
  Frames(1);
  EXPECT_FALSE(button.activeSelf());
  tank.amount = 0;
  button.SetActive(true);
  Frames(3);
  EXPECT_TRUE(button.activeSelf());  // at 0 the scene's other controls decide
  button.SetActive(false);
  Frames(1);
  EXPECT_FALSE(button.activeSelf());
}

}  // namespace
}  // namespace hh::test
