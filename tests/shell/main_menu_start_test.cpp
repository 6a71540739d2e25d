// The menu start: first-start repair, the fuel grant, money and fuel shown, and stored choices shown.
#include <utility>

#include "menu_fixture.h"
#include "platform/audio/audio_listener.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace hh::test {
namespace {

using namespace prefkeys;

// Checks what the menu does with the store when it starts: absent values get defaults, some bad
// values are repaired, and the result is shown in the widgets. Each test seeds the store before
// the scene is built, since the start reads it only then. Toggles, check marks and repaired keys
// are read straight after the build in several tests, whereas the money and fuel displays are read
// after one frame. Not every odd value is repaired: a truck number that does not fit goes back to
// 0, but an unknown control scheme or a quality beyond the known levels stays stored.
TEST_F(MenuTest, FreshInstallStartsWithTruckZeroFuelAndDefaults) {
  Open();
  Frames(1);
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(Read(prefs(), kSavedFuel), kFullTankLitres);
  // Marks the free tank as given, so that later starts leave the fuel alone.
  EXPECT_EQ(Read(prefs(), kFuelGet), 1);
  EXPECT_EQ(prefs().GetInt(BoughtVehicleKey(0)), 1);
  EXPECT_EQ(Read(prefs(), kCurrentVehicle), 0);
  EXPECT_EQ(Read(prefs(), kControlMode), kControlStr);
  EXPECT_EQ(Read(prefs(), kSensitivity), kDefaultSensitivity);
  EXPECT_EQ(Read(prefs(), kQualitySettings), 1);
  // Zero means switched on for audio and music, which is why both toggles are expected on below.
  EXPECT_EQ(Read(prefs(), kAudioActive), 0);
  EXPECT_EQ(Read(prefs(), kMusicActive), 0);
  EXPECT_EQ(Read(prefs(), kSelectedMission), 0);
  EXPECT_EQ(Read(prefs(), kCurrentLevelUnlocked), 0);

  EXPECT_EQ(Get<ui::Text>("Canvas/TopBar/Money/GameScore").text, "0");
  EXPECT_EQ(Get<ui::Text>("Canvas/TopBar/Fuel/FuelPercent").text, "100%");
  EXPECT_FLOAT_EQ(Get<ui::Image>("Canvas/TopBar/Fuel/FuelGauge").fillAmount(), 1.0f);
  EXPECT_TRUE(menu().menuGUI.StrMode->isOn());
  EXPECT_FALSE(menu().menuGUI.ButtonMode->isOn());
  EXPECT_TRUE(menu().menuGUI.audio->isOn());
  EXPECT_TRUE(menu().menuGUI.music->isOn());
  EXPECT_EQ(menu().menuGUI.activecheck.get(), menu().menuGUI.checkLow.get());
  EXPECT_TRUE(menu().menuGUI.checkLow->activeSelf());
  EXPECT_EQ(world().app.qualityLevel, 1);
  EXPECT_EQ(world().time.targetFrameRate, MainMenu::kMenuFrameRate);
  EXPECT_EQ(menu().currentVehicleNumber, 0);
  EXPECT_TRUE(menu().vehicleSetting[0].vehicle->activeSelf());
  EXPECT_FALSE(menu().vehicleSetting[1].vehicle->activeSelf());
  EXPECT_TRUE(Shown("Canvas/Panels/MainMenu"));
  EXPECT_FALSE(Shown("Canvas/Panels/Settings"));
}

// The flag is already set, so 12.5 litres must survive the start. They show as 25%, which makes a
// full tank 50 litres.
TEST_F(MenuTest, FuelGrantIsMadeOncePerInstall) {
  Open([](PrefsStore& p) {
    Write(p, kFuelGet, 1);
    Write(p, kSavedFuel, 12.5f);
  });
  Frames(1);
  EXPECT_EQ(Read(prefs(), kSavedFuel), 12.5f);
  EXPECT_EQ(Get<ui::Text>("Canvas/TopBar/Fuel/FuelPercent").text, "25%");
  EXPECT_FLOAT_EQ(Get<ui::Image>("Canvas/TopBar/Fuel/FuelGauge").fillAmount(), 0.25f);
}

// One stored quality value with the level and the check mark it should lead to.
struct QualityCase {
  int stored;
  int level;  // 0: the step is skipped
  int check;  // index into low, medium, high, ultra
};

// Joins the menu fixture with a parameter, so that each case runs on a world of its own.
class MenuQualityTest : public MenuTest, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(MenuQualityTest, StoredQualityIsRepairedAndChecked) {
  const QualityCase c = GetParam();
  Open([&](PrefsStore& p) { Write(p, kQualitySettings, c.stored); });
  const MenuGUI& gui = menu().menuGUI;
  // The order must match the `check` index of the cases: low, medium, high, ultra.
  const Ref<GameObject> marks[] = {gui.checkLow, gui.checkMed, gui.checkHigh, gui.checkUltra};
  // A value that is skipped stays in the store as it was and no mark lights up. Returning here
  // keeps the checks below to values that were accepted.
  if (c.level == 0) {
    EXPECT_EQ(Read(prefs(), kQualitySettings), c.stored);
    for (const Ref<GameObject>& m : marks) EXPECT_FALSE(m->activeSelf());
    return;
  }
  EXPECT_EQ(Read(prefs(), kQualitySettings), c.level);
  EXPECT_EQ(world().app.qualityLevel, c.level);
  // Exactly one mark may be active, so the loop checks the three that must be off as well.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(marks[i]->activeSelf(), i == c.check) << i;
  EXPECT_EQ(gui.activecheck.get(), marks[c.check].get());
}

// 0 is raised to level 1, and levels 1 to 4 light the mark one below their number. 7 and -1 lie
// outside on either side and are left alone.
INSTANTIATE_TEST_SUITE_P(Levels, MenuQualityTest,
                         ::testing::Values(QualityCase{0, 1, 0}, QualityCase{1, 1, 0}, QualityCase{2, 2, 1},
                                           QualityCase{3, 3, 2}, QualityCase{4, 4, 3}, QualityCase{7, 0, 0},
                                           QualityCase{-1, 0, 0}));

// A stored scheme, what the store holds after the start, and which toggle should be on.
struct ControlCase {
  const char* stored;
  const char* after;
  int on;  // 0 buttons, 1 accel, 2 str, -1 none
};

class MenuControlTest : public MenuTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(MenuControlTest, StoredControlSchemeTurnsItsToggleOn) {
  const ControlCase c = GetParam();
  Open([&](PrefsStore& p) { Write(p, kControlMode, c.stored); });
  const MenuGUI& gui = menu().menuGUI;
  // The order must match the numbering of `on`: buttons, accel, str.
  const ui::Toggle* toggles[] = {gui.ButtonMode.get(), gui.AccelMode.get(), gui.StrMode.get()};
  // An `on` of -1 equals no index, so all three toggles are then expected to be off.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(toggles[i]->isOn(), i == c.on) << i;
  EXPECT_EQ(Read(prefs(), kControlMode), c.after);
}

// Joystick is a name that no toggle stands for: it stays stored and nothing is switched on.
INSTANTIATE_TEST_SUITE_P(Schemes, MenuControlTest,
                         ::testing::Values(ControlCase{"", "Str", 2}, ControlCase{"Str", "Str", 2},
                                           ControlCase{"Buttons", "Buttons", 0},
                                           ControlCase{"Accel", "Accel", 1},
                                           ControlCase{"Joystick", "Joystick", -1}));

TEST_F(MenuTest, StoredSwitchesAreShownAndApplied) {
  Open([](PrefsStore& p) {
    Write(p, kAudioActive, 1);
    Write(p, kMusicActive, 1);
    Write(p, kVibrationActive, 1);
    Write(p, kSensitivity, 1.5f);
  });
  const MenuGUI& gui = menu().menuGUI;
  EXPECT_FALSE(gui.audio->isOn());
  EXPECT_FALSE(gui.music->isOn());
  EXPECT_FALSE(gui.vibration->isOn());
  // The stored switches must act at the start and not merely show in the toggles: audio silences
  // the listener, and music mutes its source.
  EXPECT_EQ(ListenerVolume(world()), 0.0f);
  EXPECT_TRUE(menu().menuMusic->mute);
  EXPECT_EQ(Read(prefs(), kSensitivity), 1.5f);
}

TEST_F(MenuTest, ReachSwitchGrantsMoneyAtEveryStart) {
  // The switch is set through the tweak because it has to be in place before the menu starts.
  Open([](PrefsStore& p) { Write(p, kGameScore, 5); }, [](MainMenu& m) { m.isReach = true; });
  Frames(1);
  // The result is exactly kReachMoney, so the seeded 5 is replaced and not added to.
  EXPECT_EQ(Money(), MainMenu::kReachMoney);
  EXPECT_EQ(menu().gameScore, MainMenu::kReachMoney);
}

TEST_F(MenuTest, StoredMoneyIsMirroredAndShown) {
  Open([](PrefsStore& p) { Write(p, kGameScore, 4321); });
  Frames(1);
  // The menu keeps its own copy of the stored money, and the text must agree with both.
  EXPECT_EQ(menu().gameScore, 4321);
  EXPECT_EQ(Get<ui::Text>("Canvas/TopBar/Money/GameScore").text, "4321");
}

// 99 is beyond the list of trucks and -3 lies below zero. Each goes back to 0 in the menu and in
// the store, and the log keeps the rejected value.
TEST_F(MenuTest, IndicesThatDoNotFitFallBackAndAreLogged) {
  Open([](PrefsStore& p) {
    Write(p, kCurrentVehicle, 99);
    Write(p, kCurrentLevelNumber, -3);
  });
  Frames(1);
  EXPECT_EQ(menu().currentVehicleNumber, 0);
  EXPECT_EQ(menu().currentLevelNumber, 0);
  EXPECT_EQ(Read(prefs(), kCurrentVehicle), 0);
  EXPECT_EQ(Read(prefs(), kCurrentLevelNumber), 0);
  EXPECT_TRUE(Logged(LogLevel::Error, "stored CurrentVehicle 99"));
  EXPECT_TRUE(Logged(LogLevel::Error, "stored CurrentLevelNumber -3"));
}

}  // namespace
}  // namespace hh::test
