// The menu's table, its start sequence and its frame.
#include "shell/main_menu.h"

#include "platform/audio/audio_listener.h"
#include "platform/core/format.h"
#include "platform/core/world.h"
#include "shell/player_prefs_x.h"
#include "shell/pref_keys.h"

namespace hh {

HH_BIND(MainMenu) {
  b.field("gameScore", &MainMenu::gameScore);
  b.field("isReach", &MainMenu::isReach);
  b.field("cameraRotateSpeed", &MainMenu::cameraRotateSpeed);
  b.field("isUpgrade", &MainMenu::isUpgrade);
  b.field("menuMusic", &MainMenu::menuMusic);
  b.field("vehicleRoot", &MainMenu::vehicleRoot);
  b.field("allRestMaterials", &MainMenu::allRestMaterials);
  b.field("menuPanels", &MainMenu::menuPanels);
  b.field("menuGUI", &MainMenu::menuGUI);
  b.field("vehicleSetting", &MainMenu::vehicleSetting);
  b.field("fuelImage", &MainMenu::fuelImage);
  b.field("fuelPercentText", &MainMenu::fuelPercentText);
  b.enumeration("activePanel", &MainMenu::activePanel,
                {{"MainMenu", Panels::MainMenu},
                 {"SelectVehicle", Panels::SelectVehicle},
                 {"Settings", Panels::Settings},
                 {"SelectLevelsnow", Panels::SelectLevelsnow},
                 {"customizepanel", Panels::customizepanel}});
  b.field("x", &MainMenu::x);
  // Hands out a copy, or a default VehicleSetting when the number picks no truck, so a reader
  // never meets the null pointer.
  b.readonly("currentVehicle",
             [](const MainMenu& m) { return m.currentVehicle() ? *m.currentVehicle() : VehicleSetting{}; });
  b.field("currentVehicleNumber", &MainMenu::currentVehicleNumber);
  b.field("mainColor", &MainMenu::mainColor);
  b.field("levelSetting", &MainMenu::levelSetting);
  b.field("loadingEnter", &MainMenu::loadingEnter);
  b.field("FadeBackGround", &MainMenu::FadeBackGround);
  b.field("currentLevelNumber", &MainMenu::currentLevelNumber);
  b.field("startingGame", &MainMenu::startingGame);
  b.field("isLoadLevel", &MainMenu::isLoadLevel);
  b.field("sayı", &MainMenu::sayı);
  b.field("loadCounts", &MainMenu::loadCounts);
  b.field("cicrcle1", &MainMenu::cicrcle1);
  b.field("cicrcle2", &MainMenu::cicrcle2);

  b.method("CurrentPanel", &MainMenu::CurrentPanel);
  b.method("NextVehicle", &MainMenu::NextVehicle);
  b.method("PreviousVehicle", &MainMenu::PreviousVehicle);
  b.method("BuyVehicle", &MainMenu::BuyVehicle);
  b.method("ActiveWheelColor", &MainMenu::ActiveWheelColor);
  b.method("ActiveSmokeColor", &MainMenu::ActiveSmokeColor);
  b.method("ActiveCurrentColor", &MainMenu::ActiveCurrentColor);
  b.method("RandomColor", &MainMenu::RandomColor);
  b.method("OutCustomizeVehicle", &MainMenu::OutCustomizeVehicle);
  b.method("ControlModeButtons", &MainMenu::ControlModeButtons);
  b.method("ControlModeAccel", &MainMenu::ControlModeAccel);
  b.method("ControlModeStr", &MainMenu::ControlModeStr);
  b.method("QualitySetting", &MainMenu::QualitySetting);
  b.method("EditSensitivity", &MainMenu::EditSensitivity);
  b.method("DisableAudioButton", &MainMenu::DisableAudioButton);
  b.method("DisableMusicButton", &MainMenu::DisableMusicButton);
  b.method("DisableVibration", &MainMenu::DisableVibration);
  b.method("SettingActive", &MainMenu::SettingActive);
  b.method("EraseSave", &MainMenu::EraseSave);
  b.method("ClickExitButton", &MainMenu::ClickExitButton);
  b.method("ReklamGoster", &MainMenu::ReklamGoster);
  b.method("StartGame", &MainMenu::StartGame);
  b.method("currentLevel", &MainMenu::currentLevel);
}

// Null when the number lies outside the list, which includes an empty list, so callers must check
// before using the result. The pointer goes into vehicleSetting and does not outlive a resize of
// it.
VehicleSetting* MainMenu::currentVehicle() {
  const int n = int(vehicleSetting.size());
  return currentVehicleNumber >= 0 && currentVehicleNumber < n ? &vehicleSetting[size_t(currentVehicleNumber)]
                                                               : nullptr;
}

// Shares the range check with the overload above; casting const away is harmless here because the
// lookup changes nothing.
const VehicleSetting* MainMenu::currentVehicle() const {
  return const_cast<MainMenu*>(this)->currentVehicle();
}

// The order matters in several places: money, ownership of the first truck and the current truck
// number must all be settled before RestoreTrucks, which reads the three of them.
void MainMenu::Awake() {
  StartCoroutine(EnterRoutine());
  SetListenerPaused(world(), false);
  time().timeScale = 1;
  time().targetFrameRate = kMenuFrameRate;
  // With isReach set, the stored money is overwritten on every Awake, and RestoreTrucks then picks
  // up the new amount.
  if (isReach) prefkeys::Write(prefs(), prefkeys::kGameScore, kReachMoney);
  CurrentPanel(int(Panels::MainMenu));
  RepairQuality();
  // Zero stands for "not set", so a sensitivity stored as 0 is also replaced by the default.
  if (prefkeys::Read(prefs(), prefkeys::kSensitivity) == 0.0f)
    prefkeys::Write(prefs(), prefkeys::kSensitivity, prefkeys::kDefaultSensitivity);
  RestoreControlMode();
  PrepareLevelList();
  // RestoreControlMode has already shown an empty mode as kControlStr; this stores the same
  // choice, so switch and store agree.
  if (prefkeys::Read(prefs(), prefkeys::kControlMode).empty())
    prefkeys::Write(prefs(), prefkeys::kControlMode, prefkeys::kControlStr);
  // The first truck is owned from the start. Written before RestoreTrucks, this flag also makes
  // sure its money step runs at least once when the list has a truck.
  prefs().SetInt(prefkeys::BoughtVehicleKey(0), 1);
  RestoreAudio();
  // Needed before RestoreTrucks, which shows only the model with this number.
  currentVehicleNumber = StoredVehicle();
  RestoreTrucks();
}

// The grant comes first so that a new player's gauge already shows the full tank.
void MainMenu::Start() {
  GrantFirstFuel();
  ShowFuel();
}

void MainMenu::Update() {
  RunLoadingDisplays();
  ShowTruckTexts();
  // An upgrade stops only the turntable; the loading displays and truck texts above keep running.
  if (isUpgrade) return;
  TurnTable();
}

void MainMenu::RepairQuality() {
  const int stored = prefkeys::Read(prefs(), prefkeys::kQualitySettings);
  // Keeps level - 1 inside the four marks below; a value outside 0 to 4 is left as stored and no
  // mark is chosen.
  if (stored < 0 || stored > 4) return;
  // A stored 0 is a fresh install: it counts as the low level and is rewritten as 1.
  const int level = stored == 0 ? 1 : stored;
  const Ref<GameObject>* marks[] = {&menuGUI.checkLow, &menuGUI.checkMed, &menuGUI.checkHigh,
                                    &menuGUI.checkUltra};
  // Levels count from 1 and the array from 0: a stored 3 picks marks[2], the checkHigh mark.
  menuGUI.activecheck = *marks[level - 1];
  QualitySetting(level);
}

void MainMenu::RestoreControlMode() {
  const std::string mode = prefkeys::Read(prefs(), prefkeys::kControlMode);
  // Stays null for an unknown mode or an unset toggle, and then no switch is touched.
  ui::Toggle* on = nullptr;
  if (mode.empty() || mode == prefkeys::kControlStr)
    on = menuGUI.StrMode.get();
  else if (mode == prefkeys::kControlButtons)
    on = menuGUI.ButtonMode.get();
  else if (mode == prefkeys::kControlAccel)
    on = menuGUI.AccelMode.get();
  if (on) on->SetIsOn(true);
}

// The stored audio, music and vibration values are "off" flags: 0 means on, which is why the
// toggles compare with 0. The volume and mute are set here directly, so they apply even when a
// toggle is absent.
void MainMenu::RestoreAudio() {
  const int audioOff = prefkeys::Read(prefs(), prefkeys::kAudioActive);
  if (ui::Toggle* t = menuGUI.audio.get()) t->SetIsOn(audioOff == 0);
  SetListenerVolume(world(), audioOff != 0 ? 0.0f : 1.0f);
  const int musicOff = prefkeys::Read(prefs(), prefkeys::kMusicActive);
  if (ui::Toggle* t = menuGUI.music.get()) t->SetIsOn(musicOff == 0);
  // Mutes the music source alone, while the listener volume above covers all sound.
  if (AudioSource* m = menuMusic.get()) m->mute = musicOff != 0;
  // The vibration switch shows the stored choice too (nothing else reads it in the menu).
  if (ui::Toggle* t = menuGUI.vibration.get())
    t->SetIsOnWithoutNotify(prefkeys::Read(prefs(), prefkeys::kVibrationActive) == 0);
}

// Brings each truck in line with the store: ring and smoke colours, ownership, and which model is
// visible. Bought is only ever raised here; a truck without a stored purchase keeps the value it
// was set up with.
void MainMenu::RestoreTrucks() {
  PlayerPrefsX colours(prefs(), log());
  for (size_t i = 0; i < vehicleSetting.size(); ++i) {
    VehicleSetting& truck = vehicleSetting[i];
    const int index = int(i);
    Color ring = colours.GetColor(prefkeys::VehicleWheelsColorKey(index));
    // The default replaces a missing colour for display only; it is not written to the store.
    if (IsNoColourStored(ring)) ring = prefkeys::kDefaultWheelsColor;
    if (truck.ringMat) truck.ringMat->SetColor("_DiffuseColor", ring);
    Color smoke = colours.GetColor(prefkeys::VehicleSmokeColorKey(index));
    if (IsNoColourStored(smoke)) smoke = prefkeys::kDefaultSmokeColor;
    if (truck.smokeMat) truck.smokeMat->SetColor("_TintColor", smoke);
    if (prefs().GetInt(prefkeys::BoughtVehicleKey(index)) == 1) {
      truck.Bought = true;
      const int money = prefkeys::Read(prefs(), prefkeys::kGameScore);
      // Stored money wins unless it is 0: with 500 stored, gameScore becomes 500; with 0 stored
      // and a gameScore of 2000, 2000 is written to the store. Further owned trucks repeat the
      // step without changing the outcome, since both sides are equal by then.
      if (money != 0)
        gameScore = money;
      else
        prefkeys::Write(prefs(), prefkeys::kGameScore, gameScore);
    }
    // Hides all the other models as well, so one truck at most stands on the table; a number
    // outside the list shows none.
    if (GameObject* model = truck.vehicle.get()) model->SetActive(index == currentVehicleNumber);
  }
}

// The kFuelGet flag makes this a single gift. Testing the fuel level instead would refill the tank
// each time a player came back with it empty.
void MainMenu::GrantFirstFuel() {
  if (prefkeys::Read(prefs(), prefkeys::kFuelGet) != 0) return;
  prefkeys::Write(prefs(), prefkeys::kSavedFuel, prefkeys::kFullTankLitres);
  prefkeys::Write(prefs(), prefkeys::kFuelGet, 1);
}

void MainMenu::ShowFuel() {
  const float litres = prefkeys::Read(prefs(), prefkeys::kSavedFuel);
  // The factor 2 / 100 fixes a full gauge at 50 litres, while the text below divides by
  // kFullTankLitres. Change the tank size in both, and in fuel::GaugeFill, or picture and
  // percentage drift apart.
  if (ui::Image* gauge = fuelImage.get()) gauge->SetFillAmount(litres * 2.0f / 100.0f);
  if (ui::Text* t = fuelPercentText.get())
    t->text = FormatFixed(litres * 100.0f / prefkeys::kFullTankLitres, 0) + "%";
}

}  // namespace hh
