// The settings screen: control scheme, quality, sensitivity, audio, music, vibration; erase and quit.
#include "platform/audio/audio_listener.h"
#include "platform/core/world.h"
#include "shell/main_menu.h"
#include "shell/pref_keys.h"

namespace hh {

// A call with false writes nothing, so a switch going off cannot wipe the scheme that another of
// the three has just stored.
void MainMenu::ControlModeButtons(bool on) {
  if (on) prefkeys::Write(prefs(), prefkeys::kControlMode, prefkeys::kControlButtons);
}

void MainMenu::ControlModeAccel(bool on) {
  if (on) prefkeys::Write(prefs(), prefkeys::kControlMode, prefkeys::kControlAccel);
}

void MainMenu::ControlModeStr(bool on) {
  if (on) prefkeys::Write(prefs(), prefkeys::kControlMode, prefkeys::kControlStr);
}

void MainMenu::QualitySetting(int level) {
  // Five quality levels share four marks: levels 0 and 1 both show checkLow.
  const Ref<GameObject>* marks[] = {&menuGUI.checkLow, &menuGUI.checkLow, &menuGUI.checkMed,
                                    &menuGUI.checkHigh, &menuGUI.checkUltra};
  if (level < 0 || level > 4) return;
  prefkeys::Write(prefs(), prefkeys::kQualitySettings, level);
  world().app.SetQualityLevel(level, true);
  // The old mark must be hidden before the new one is shown. Going from level 0 to 1 both are the
  // same object, and the other order would leave it hidden.
  if (GameObject* shown = menuGUI.activecheck.get()) shown->SetActive(false);
  const Ref<GameObject>& picked = *marks[level];
  if (GameObject* mark = picked.get()) mark->SetActive(true);
  menuGUI.activecheck = picked;
}

void MainMenu::EditSensitivity() {
  if (ui::Slider* s = menuGUI.sensitivity.get()) prefkeys::Write(prefs(), prefkeys::kSensitivity, s->value());
}

// Sets the slider without notifying, so showing the stored value is not taken for an edit by the
// player.
void MainMenu::ShowStoredSensitivity() {
  if (ui::Slider* s = menuGUI.sensitivity.get())
    s->SetValueWithoutNotify(prefkeys::Read(prefs(), prefkeys::kSensitivity));
}

// The stored flag runs opposite to the argument: true sets full volume and stores 0, false
// silences the listener and stores 1. Music and vibration are stored the same way, so readers must
// treat 0 as on.
void MainMenu::DisableAudioButton(bool on) {
  SetListenerVolume(world(), on ? 1.0f : 0.0f);
  prefkeys::Write(prefs(), prefkeys::kAudioActive, on ? 0 : 1);
}

void MainMenu::DisableMusicButton(bool on) {
  if (AudioSource* m = menuMusic.get()) m->mute = !on;
  prefkeys::Write(prefs(), prefkeys::kMusicActive, on ? 0 : 1);
}

void MainMenu::DisableVibration(bool on) {
  prefkeys::Write(prefs(), prefkeys::kVibrationActive, on ? 0 : 1);
}

void MainMenu::SettingActive(bool shown) {
  if (GameObject* panel = menuPanels.Settings.get()) panel->SetActive(shown);
  if (shown) ShowStoredSensitivity();
}

void MainMenu::EraseSave() {
  // Clears every stored preference, so money, bought trucks, level progress and settings go
  // together.
  prefs().DeleteAll();
  currentVehicleNumber = 0;
  world().LoadScene(0);
  // The reload happens after this frame; the shared materials keep this grey into the new menu.
  for (const MaterialPtr& m : allRestMaterials)
    if (m) m->SetColor("_Color", Color(0.7f, 0.7f, 0.7f, 1));
}

void MainMenu::ClickExitButton() {
  world().app.Quit();
}

// The tuning garage calls this where an advertisement would be shown; the menu shows none.
void MainMenu::ReklamGoster() {}

}  // namespace hh
