// Settings kept in the store, colours of the truck on show, and erasing the save.
#include "menu_fixture.h"
#include "platform/audio/audio_listener.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "shell/player_prefs_x.h"

namespace hh::test {
namespace {

using namespace prefkeys;

// Works the settings widgets, the colour tools and the erase action, and checks that each change
// reaches the preference store and takes effect at once. Colour tests follow the order the menu
// needs: pick a target, apply a swatch, then compare the material with the saved colour. Two tests
// load the scene again to see what a new start makes of the store. After such a load the menu must
// be fetched again through the fixture, because the earlier object has been replaced.
TEST_F(MenuTest, SettingsWidgetsStoreTheirValues) {
  Open();
  Frames(1);
  MainMenu& m = menu();
  m.CurrentPanel(int(Panels::Settings));
  m.menuGUI.ButtonMode->SetIsOn(true);
  EXPECT_EQ(Read(prefs(), kControlMode), kControlButtons);
  // Turning one control toggle on must turn the others off, so that the widgets agree with the
  // single stored scheme.
  EXPECT_FALSE(m.menuGUI.StrMode->isOn());
  m.menuGUI.AccelMode->SetIsOn(true);
  EXPECT_EQ(Read(prefs(), kControlMode), kControlAccel);
  m.menuGUI.sensitivity->SetValue(1.75f);
  EXPECT_EQ(Read(prefs(), kSensitivity), 1.75f);
  // The switch keys are inverted: 1 means off and 0 means on. Audio acts on the listener volume,
  // while music mutes its own source.
  m.menuGUI.audio->SetIsOn(false);
  EXPECT_EQ(Read(prefs(), kAudioActive), 1);
  EXPECT_EQ(ListenerVolume(world()), 0.0f);
  m.menuGUI.music->SetIsOn(false);
  EXPECT_EQ(Read(prefs(), kMusicActive), 1);
  EXPECT_TRUE(m.menuMusic->mute);
  m.menuGUI.vibration->SetIsOn(false);
  EXPECT_EQ(Read(prefs(), kVibrationActive), 1);
  Get<ui::Button>("Canvas/Panels/Settings/Quality/High").Press();
  // Quality levels count from one, so High is 3; its check mark replaces the one on Low.
  EXPECT_EQ(Read(prefs(), kQualitySettings), 3);
  EXPECT_TRUE(m.menuGUI.checkHigh->activeSelf());
  EXPECT_FALSE(m.menuGUI.checkLow->activeSelf());
  m.menuGUI.audio->SetIsOn(true);
  EXPECT_EQ(Read(prefs(), kAudioActive), 0);
  EXPECT_EQ(ListenerVolume(world()), 1.0f);
}

// When one toggle goes on, another goes off and reports false. That report must be ignored, or the
// scheme being left could overwrite the new one.
TEST_F(MenuTest, ControlTogglesTurnedOffStoreNothing) {
  Open();
  MainMenu& m = menu();
  m.ControlModeButtons(false);
  m.ControlModeAccel(false);
  EXPECT_EQ(Read(prefs(), kControlMode), kControlStr);
}

TEST_F(MenuTest, QualityOutsideTheLevelsChangesNothing) {
  Open();
  MainMenu& m = menu();
  // Levels run from 1 to 4, so 9 is refused and both the stored default and its check mark stay.
  m.QualitySetting(9);
  EXPECT_EQ(Read(prefs(), kQualitySettings), 1);
  EXPECT_EQ(m.menuGUI.activecheck.get(), m.menuGUI.checkLow.get());
}

TEST_F(MenuTest, SettingsSliderShowsTheStoredSensitivityWhenOpened) {
  Open([](PrefsStore& p) { Write(p, kSensitivity, 0.6f); });
  MainMenu& m = menu();
  m.CurrentPanel(int(Panels::Settings));
  EXPECT_FLOAT_EQ(m.menuGUI.sensitivity->value(), 0.6f);
  // Filling the slider from the store must not write a different value back.
  EXPECT_EQ(Read(prefs(), kSensitivity), 0.6f);
  m.SettingActive(false);
  EXPECT_FALSE(m.menuPanels.Settings->activeSelf());
}

TEST_F(MenuTest, SwatchPaintsTheChosenTargetAndSavesIt) {
  Open();
  MainMenu& m = menu();
  m.CurrentPanel(int(Panels::customizepanel));
  ui::Image& swatch = Get<ui::Image>("Canvas/Panels/customizePanel/Tools/Swatches/Swatch2");
  // The target comes first: it decides which material and which key the next swatch changes.
  m.ActiveWheelColor(m.menuGUI.wheelColor.get());
  m.ActiveCurrentColor(&swatch);
  PlayerPrefsX colours(prefs(), world().log);
  EXPECT_EQ(m.mainColor, swatch.color);
  EXPECT_EQ(m.vehicleSetting[0].ringMat->GetColor("_Color"), swatch.color);
  EXPECT_EQ(colours.GetColor(VehicleWheelsColorKey(0)), swatch.color);

  m.ActiveSmokeColor(Get<ui::Image>("Canvas/Panels/customizePanel/Tools/Smoke/Marker")
                         .gameObject()
                         .GetComponent<ui::Image>());
  // Choosing smoke as the target takes the marker off the wheels.
  EXPECT_FALSE(m.menuGUI.wheelColor->gameObject().activeSelf());
  m.ActiveCurrentColor(&swatch);
  // Smoke takes only red, green and blue from the swatch; its alpha stays at 0.2 so that it
  // remains see-through.
  const Color smoke{swatch.color.r, swatch.color.g, swatch.color.b, 0.2f};
  EXPECT_EQ(m.vehicleSetting[0].smokeMat->GetColor("_TintColor"), smoke);
  EXPECT_EQ(colours.GetColor(VehicleSmokeColorKey(0)), smoke);

  // Leaving the customize panel also clears the target, which is what makes the next swatch press
  // do nothing.
  m.OutCustomizeVehicle();
  const auto before = prefs().All().size();
  m.ActiveCurrentColor(&swatch);  // no target chosen: nothing painted or stored
  EXPECT_EQ(prefs().All().size(), before);
}

TEST_F(MenuTest, RandomColoursReachAboveOneAndAreRestoredNextStart) {
  Open();
  MainMenu& m = menu();
  float highest = 0;
  // Each round gives six channels, so 200 rounds give 1,200 samples, enough to expect some between
  // 1 and the upper limit of 1.1.
  for (int i = 0; i < 200; ++i) {
    m.RandomColor();
    const Color ring = m.vehicleSetting[0].ringMat->GetColor("_Color");
    const Color smoke = m.vehicleSetting[0].smokeMat->GetColor("_TintColor");
    for (float c : {ring.r, ring.g, ring.b, smoke.r, smoke.g, smoke.b}) {
      EXPECT_GE(c, 0.0f);
      EXPECT_LE(c, 1.1f);
      highest = std::max(highest, c);
    }
    EXPECT_EQ(ring.a, 1.0f);
    EXPECT_FLOAT_EQ(smoke.a, 0.2f);
  }
  EXPECT_GT(highest, 1.0f);
  EXPECT_FALSE(m.menuGUI.wheelColor->gameObject().activeSelf());
  PlayerPrefsX colours(prefs(), world().log);
  const Color ring = colours.GetColor(VehicleWheelsColorKey(0));
  EXPECT_EQ(ring, m.vehicleSetting[0].ringMat->GetColor("_Color"));
  world().LoadScene(0);
  Frames(1);
  // Painting is checked on _Color, but a new start applies the saved colour to _DiffuseColor.
  EXPECT_EQ(menu().vehicleSetting[0].ringMat->GetColor("_DiffuseColor"), ring);
  // Truck 1 was never painted, so it gets the defaults; colours are saved for each truck
  // separately.
  EXPECT_EQ(menu().vehicleSetting[1].ringMat->GetColor("_DiffuseColor"), kDefaultWheelsColor);
  EXPECT_EQ(menu().vehicleSetting[1].smokeMat->GetColor("_TintColor"), kDefaultSmokeColor);
}

TEST_F(MenuTest, EraseSaveWipesTheStoreAndTheNextStartIsAFreshInstall) {
  Open([](PrefsStore& p) {
    Write(p, kGameScore, 90000);
    // With this flag set a start would keep the 3 litres. Erasing removes the flag too, so the
    // tank is filled again.
    Write(p, kFuelGet, 1);
    Write(p, kSavedFuel, 3.0f);
    p.SetInt(BoughtVehicleKey(4), 1);
    Write(p, kCurrentVehicle, 4);
    Write(p, kControlMode, kControlAccel);
    p.SetInt(RewardPaidKey(1), 1);
  });
  Frames(1);
  MainMenu& m = menu();
  EXPECT_EQ(m.currentVehicleNumber, 4);
  // Holds the material itself, so it can still be read after the save is erased.
  const MaterialPtr ring = m.vehicleSetting[0].ringMat;
  m.EraseSave();
  // The store is empty right after the call; the defaults checked further down are written by the
  // next menu start.
  EXPECT_TRUE(prefs().All().empty());
  EXPECT_EQ(m.currentVehicleNumber, 0);
  EXPECT_EQ(ring->GetColor("_Color"), Color(0.7f, 0.7f, 0.7f, 1));
  // This frame brings in the new scene. From here on only the address of `m` is used, to show that
  // the menu was replaced.
  Frames(1);
  EXPECT_NE(&menu(), &m);
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(Read(prefs(), kSavedFuel), kFullTankLitres);
  EXPECT_EQ(prefs().GetInt(BoughtVehicleKey(0)), 1);
  EXPECT_EQ(prefs().GetInt(BoughtVehicleKey(4)), 0);
  EXPECT_EQ(Read(prefs(), kCurrentVehicle), 0);
  EXPECT_EQ(Read(prefs(), kControlMode), kControlStr);
  EXPECT_FALSE(prefs().HasKey(RewardPaidKey(1)));
  EXPECT_EQ(menu().currentVehicleNumber, 0);
}

// Pressing the button only records a request on the world, which lets the test look at it
// afterwards.
TEST_F(MenuTest, QuitButtonRequestsQuit) {
  Open();
  Get<ui::Button>("Canvas/Panels/MainMenu/Column/Quit").Press();
  EXPECT_TRUE(world().quitRequested());
}

}  // namespace
}  // namespace hh::test
