// The menu played with keys or a pad alone: the focus moves over the panel on show, Enter or A
// chooses, Esc or B goes back, every panel closes that way, and erasing the save asks first.
#include <gtest/gtest.h>

#include <string>

#include "menu_fixture.h"
#include "platform/ads/mobile_ads.h"
#include "platform/ui/navigation.h"
#include "shell/player_prefs_x.h"

namespace hh::test {
namespace {

using namespace prefkeys;

// The same play with either device.
struct Device {
  // Becomes part of the test name, so it may hold only letters, digits and underscores and must
  // differ between devices.
  const char* name;
  // This name and the five after it are handed to the input queue as they stand, so they must
  // match its key names exactly.
  const char* up;
  const char* down;
  const char* left;
  const char* right;
  const char* choose;
  const char* back;
};

const Device kKeyboard{"Keyboard", "Up", "Down", "Left", "Right", "Return", "Escape"};
// Mixes the pad's direction buttons with its left stick, so that one run covers both ways of
// moving the focus.
const Device kPad{"Pad",   "Pad Up", "Pad Left Stick Down", "Pad Left", "Pad Left Stick Right",
                  "Pad A", "Pad B"};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Device. Without
// it a failure would print the struct as raw bytes.
void PrintTo(const Device& d, std::ostream* os) {
  *os << d.name;
}

// Base for the tests played by key, whether they run once or once for each device.
class KeyedMenu : public MenuTest {
 protected:
  void OpenMenu(const std::function<void(PrefsStore&)>& seed = {}) {
    Open(seed);
    Run(3);  // past the entry panel
  }
  // Holds the key for one frame and releases it for another, so that pressing the same key twice
  // in a row counts as two presses.
  void Press(const char* key) {
    world().input.QueueKey(key, true);
    Frames(1);
    world().input.QueueKey(key, false);
    Frames(1);
  }
};

class MenuKeys : public KeyedMenu, public ::testing::WithParamInterface<Device> {
 protected:
  // Returns whichever device the test runs with, the keyboard included.
  const Device& pad() const { return GetParam(); }
  // Gives a path as text, or "none" without a focus, so a wrong focus shows up as a readable
  // mismatch.
  std::string Focused() {
    GameObject* f = Get<ui::Navigation>("Canvas").focused();
    return f ? world().PathOf(*f) : "none";
  }
};

TEST_P(MenuKeys, FocusMovesOverThePanelEnterChoosesAndBackReturns) {
  OpenMenu();
  Press(pad().down);
  EXPECT_EQ(Focused(), "Canvas/Panels/MainMenu/Column/Play") << "the first press shows the focus";
  // The first press only made the focus visible on Play, so two more are needed to pass Garage and
  // reach Settings.
  Press(pad().down);
  Press(pad().down);
  EXPECT_EQ(Focused(), "Canvas/Panels/MainMenu/Column/Settings");
  Press(pad().choose);
  EXPECT_TRUE(Shown("Canvas/Panels/Settings"));
  EXPECT_FALSE(Shown("Canvas/Panels/MainMenu"));
  EXPECT_EQ(Focused(), "Canvas/Panels/Settings/Controls/Buttons");
  // The focus is already visible from the earlier presses, so this one acts at once on the first
  // control of the panel.
  Press(pad().choose);
  EXPECT_EQ(Read(prefs(), kControlMode), "Buttons") << "a toggle flips";
  Press(pad().back);
  EXPECT_TRUE(Shown("Canvas/Panels/MainMenu"));
  EXPECT_EQ(Focused(), "Canvas/Panels/MainMenu/Column/Settings") << "back where the player left";
  // From Settings, where the focus returned, two steps up lead over Garage to Play.
  Press(pad().up);
  Press(pad().up);
  Press(pad().choose);
  ASSERT_TRUE(Shown("Canvas/Panels/SelectLevelsnow"));
  EXPECT_EQ(Focused(), "Canvas/Panels/SelectLevelsnow/Cards/Card1/Play");
  Press(pad().right);
  EXPECT_EQ(Focused(), "Canvas/Panels/SelectLevelsnow/Cards/Card2/Play");
  Press(pad().back);
  EXPECT_TRUE(Shown("Canvas/Panels/MainMenu"));
}

// Opens each panel by its button and leaves it with the back key alone. Every round has to end on
// the main menu, because the next one starts from there.
TEST_P(MenuKeys, EveryPanelClosesWithBack) {
  OpenMenu([](PrefsStore& p) { Write(p, kGameScore, 100); });
  struct Case {
    const char* open;  // a button a player clicks, or presses with Enter
    const char* panel;
    bool ad = false;  // leaving it brings up the test interstitial
  };
  const Case cases[] = {
      {"Canvas/Panels/MainMenu/Column/Garage", "Canvas/Panels/SelectVehicle", true},
      {"Canvas/Panels/MainMenu/Column/Settings", "Canvas/Panels/Settings"},
      {"Canvas/Panels/MainMenu/Column/Play", "Canvas/Panels/SelectLevelsnow"},
      {"Canvas/TopBar/Fuel/BuyFuel", "Canvas/FuelPanel"},
      {"Canvas/TopBar/FreeCash", "Canvas/FreeCashPanel"},
  };
  for (const Case& c : cases) {
    Get<ui::Button>(c.open).Press();
    Frames(2);
    ASSERT_TRUE(Shown(c.panel)) << c.panel;
    Press(pad().back);
    EXPECT_FALSE(Shown(c.panel)) << c.panel;
    if (c.ad) {
      // Leaving the garage puts an ad card on top, so a second press is needed before the main
      // menu can be used.
      EXPECT_TRUE(ads::MobileAds::Of(world()).cardShowing()) << c.panel;
      Press(pad().back);  // the same key closes the ad
      EXPECT_FALSE(ads::MobileAds::Of(world()).cardShowing()) << c.panel;
    }
    EXPECT_TRUE(Shown("Canvas/Panels/MainMenu")) << c.panel;
  }
  EXPECT_EQ(Money(), 100) << "closing free cash pays nothing";

  // The owned truck's panels and the money message open from the garage; back leaves them for it.
  Get<ui::Button>("Canvas/Panels/MainMenu/Column/Garage").Press();
  // These rows reuse Case, but `open` is only the last part of the path; the loop puts the
  // Customize path in front.
  const Case garage[] = {{"Colours", "Canvas/Panels/customizePanel"},
                         {"Parts", "Canvas/Panels/Tuning"},
                         {"Paint", "Canvas/Panels/PaintShop"},
                         {"Stance", "Canvas/Panels/Stance"}};
  for (const Case& c : garage) {
    Get<ui::Button>(std::string("Canvas/Panels/SelectVehicle/Customize/") + c.open).Press();
    Frames(2);
    ASSERT_TRUE(Shown(c.panel)) << c.panel;
    Press(pad().back);
    EXPECT_FALSE(Shown(c.panel)) << c.panel;
    EXPECT_TRUE(Shown("Canvas/Panels/SelectVehicle")) << c.panel;
  }
  // The seed gives no second truck, so the next one is not owned. With only 100 in the store,
  // pressing Buy brings up the money message.
  menu().NextVehicle(1);
  Frames(1);  // the menu shows BUY for a truck not owned
  Get<ui::Button>("Canvas/Panels/SelectVehicle/Buy").Press();
  Frames(2);
  ASSERT_TRUE(Shown("Canvas/Panels/EnoughMoney"));
  Press(pad().back);
  EXPECT_FALSE(Shown("Canvas/Panels/EnoughMoney"));
  EXPECT_TRUE(Shown("Canvas/Panels/SelectVehicle"));
}

TEST_P(MenuKeys, FreeCashTakenWithEnter) {
  OpenMenu([](PrefsStore& p) { Write(p, kGameScore, 100); });
  // The panel is opened by the button itself and no key has been used yet, so the first choose
  // press only shows the focus.
  Get<ui::Button>("Canvas/TopBar/FreeCash").Press();
  Frames(2);
  Press(pad().choose);  // shows the focus on TAKE
  EXPECT_EQ(Focused(), "Canvas/FreeCashPanel/Card/Take");
  Press(pad().choose);
  EXPECT_FALSE(Shown("Canvas/FreeCashPanel"));
  // The 100 from the seed plus a gift of 500, which only the second press pays.
  EXPECT_EQ(Money(), 600);
}

// Names the runs after their device, so a failing test says which one was in use.
INSTANTIATE_TEST_SUITE_P(Devices, MenuKeys, ::testing::Values(kKeyboard, kPad),
                         [](const ::testing::TestParamInfo<Device>& info) { return info.param.name; });

// Covers the question asked before the save is erased, and each way of answering it.
class EraseConfirm : public KeyedMenu {
 protected:
  // Leaves the question open over a save with three kinds of progress: money, a bought truck and a
  // painted wheel colour. Each test then gives its own answer.
  void OpenWithProgress() {
    OpenMenu([](PrefsStore& p) {
      Write(p, kGameScore, 90000);
      Write(p, kFuelGet, 1);
      p.SetInt(BoughtVehicleKey(3), 1);
    });
    // Goes through PlayerPrefsX because a colour is not a plain number entry. It is written after
    // the start, straight into the live store.
    PlayerPrefsX(prefs(), world().log).SetColor(VehicleWheelsColorKey(0), Color(0.9f, 0.1f, 0.1f, 1));
    menu().CurrentPanel(int(Panels::Settings));
    Get<ui::Button>("Canvas/Panels/Settings/EraseSave").Press();
    Frames(1);
  }
  // All three kinds must still be there; for the colour the presence of its key is enough.
  bool ProgressKept() {
    return Money() == 90000 && prefs().GetInt(BoughtVehicleKey(3)) == 1 &&
           prefs().HasKey(VehicleWheelsColorKey(0));
  }
};

TEST_F(EraseConfirm, TheButtonOnlyAsksAndNoKeepsEverything) {
  OpenWithProgress();
  EXPECT_TRUE(Shown("Canvas/Panels/EraseConfirm"));
  // Checked while the question is still open, since the button alone must not erase anything.
  EXPECT_TRUE(ProgressKept());
  Get<ui::Button>("Canvas/Panels/EraseConfirm/Card/No").Press();
  Frames(2);
  EXPECT_FALSE(Shown("Canvas/Panels/EraseConfirm"));
  EXPECT_TRUE(Shown("Canvas/Panels/Settings"));
  EXPECT_TRUE(ProgressKept());
}

TEST_F(EraseConfirm, BackOrEnterOnTheQuestionKeepTheSave) {
  OpenWithProgress();
  Press("Escape");
  EXPECT_FALSE(Shown("Canvas/Panels/EraseConfirm"));
  EXPECT_TRUE(Shown("Canvas/Panels/Settings")) << "back closes the question, not the settings";
  // Asks again, this time to answer with Enter. The focus lands on NO, so pressing Enter
  // repeatedly cannot wipe the save.
  Get<ui::Button>("Canvas/Panels/Settings/EraseSave").Press();
  Press("Return");  // shows the focus: on NO
  Press("Return");
  EXPECT_FALSE(Shown("Canvas/Panels/EraseConfirm"));
  EXPECT_TRUE(ProgressKept());
}

TEST_F(EraseConfirm, YesErasesAndTheMenuStartsAfresh) {
  OpenWithProgress();
  Press("Left");  // the focus shows on NO
  // Moves from NO to the other answer; a single Left would only have shown the focus.
  Press("Left");
  Press("Return");
  Frames(2);
  EXPECT_EQ(Money(), 0);
  EXPECT_FALSE(prefs().HasKey(BoughtVehicleKey(3)));
  EXPECT_FALSE(prefs().HasKey(VehicleWheelsColorKey(0)));
  EXPECT_FALSE(Shown("Canvas/Panels/EraseConfirm"));
  // The new start shows the main panel, although the erase was asked for from the settings.
  EXPECT_TRUE(Shown("Canvas/Panels/MainMenu"));
}

}  // namespace
}  // namespace hh::test
