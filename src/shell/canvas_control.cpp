/*
 * Carries one mission run from start to exit. Start schedules the binding of the truck's tank, and
 * Update then advances the clock and refreshes the fuel display each frame. While the scene runs,
 * the tank's amount is the live fuel value; the prefs hold the copy that outlasts the scene, so
 * the exits call SaveFuel before they load another one. Pausing works through the global time
 * scale, which the exits set back to 1.
 */
#include "shell/canvas_control.h"

#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "shell/finish_canvas.h"
#include "shell/pref_keys.h"

namespace hh {

HH_BIND(CanvasControl) {
  b.field("finCanvas", &CanvasControl::finCanvas);
  b.field("ParkButton", &CanvasControl::ParkButton);
  b.field("ControlPanel", &CanvasControl::ControlPanel);
  b.field("StopPanel", &CanvasControl::StopPanel);
  b.field("FinishPanel", &CanvasControl::FinishPanel);
  b.field("GameOverPanel", &CanvasControl::GameOverPanel);
  b.field("audiosource", &CanvasControl::audiosource);
  b.field("startTime", &CanvasControl::startTime);
  b.field("isStopped", &CanvasControl::isStopped);
  b.field("fuelModule", &CanvasControl::fuelModule);
  b.field("fuelBarImage", &CanvasControl::fuelBarImage);
  b.field("outofFuel", &CanvasControl::outofFuel);
  b.field("fuelButton", &CanvasControl::fuelButton);
  b.field("FuelPanel", &CanvasControl::FuelPanel);
  b.field("fuelCountSlider", &CanvasControl::fuelCountSlider);
  b.field("fuelLiters", &CanvasControl::fuelLiters);
  b.field("fuelFiyat", &CanvasControl::fuelFiyat);
  b.field("firstFuel", &CanvasControl::firstFuel);
  b.field("lastFuel", &CanvasControl::lastFuel);
  b.field("isFuelOpen", &CanvasControl::isFuelOpen);
  // Start passes this same string to Invoke, so the two have to be changed together.
  b.method("BannerCagır", &CanvasControl::BannerCagır);
  b.method("StopButton", &CanvasControl::StopButton);
  b.method("ResumeButton", &CanvasControl::ResumeButton);
  b.method("Restart", &CanvasControl::Restart);
  b.method("MainMenu", &CanvasControl::MainMenu);
  b.method("NextOpen", &CanvasControl::NextOpen);
  b.method("Horn", &CanvasControl::Horn);
  b.method("StopHorn", &CanvasControl::StopHorn);
  b.method("OpenGameOverPanel", &CanvasControl::OpenGameOverPanel);
  b.method("ParkEtsinMi", &CanvasControl::ParkEtsinMi);
  b.method("ParkEtmeDursun", &CanvasControl::ParkEtmeDursun);
  b.method("FillFinishValues", &CanvasControl::FillFinishValues);
  b.method("fuelPanelButton", &CanvasControl::fuelPanelButton);
  b.method("fuelPanelButtonClose", &CanvasControl::fuelPanelButtonClose);
  b.method("FuelPanelAc", &CanvasControl::FuelPanelAc);
  b.method("FuelPanelKapat", &CanvasControl::FuelPanelKapat);
  b.method("buyFuelButton", &CanvasControl::buyFuelButton);
}

namespace {

constexpr int kMenuScene = 0;

}  // namespace

// Runs once shortly after the start step, not inside it, so the truck has set itself up first.
void CanvasControl::Start() {
  Invoke("BannerCagır", 0);
}

// Finds the truck by its tag, then the tank on it. If either is absent, fuelModule is left as it
// was; while that is empty, UpdateFuel and SaveFuel do nothing and the stored fuel is not
// overwritten.
void CanvasControl::BannerCagır() {
  GameObject* truck = world().FindWithTag("Vehicle");
  FuelModule* module = truck ? truck->GetComponent<FuelModule>() : nullptr;
  if (!module) {
    log().Error("CanvasControl: no truck tagged \"Vehicle\" with a fuel module; the fuel is not bound");
    return;
  }
  fuelModule = Ref<FuelModule>(module);
  // The saved litres replace whatever amount the truck came with.
  module->amount = prefkeys::Read(prefs(), prefkeys::kSavedFuel);
  log().Info("FUELLLLL " + FormatFloat(module->amount));
}

void CanvasControl::Update() {
  if (isStopped) startTime += time().deltaTime;
  // Kept outside the clock's test, so the gauge and an open refuel panel still follow the tank and
  // slider while the clock is held.
  UpdateFuel();
}

void CanvasControl::OnApplicationQuit() {
  SaveFuel();
}

// The panels and the time scale are set from the argument, but the clock flag is flipped from its
// last value. Pause and resume calls therefore have to alternate: the first pause takes isStopped
// from true to false, and the resume takes it back to true.
void CanvasControl::TogglePause(bool paused) {
  SetShown(ControlPanel, !paused);
  SetShown(StopPanel, paused);
  isStopped = !isStopped;
  time().timeScale = paused ? 0.0f : 1.0f;
}

void CanvasControl::StopButton() {
  TogglePause(true);
}

void CanvasControl::ResumeButton() {
  TogglePause(false);
}

void CanvasControl::MainMenu() {
  SaveFuel();
  // Leaving from the pause panel would otherwise carry the scale of 0 along.
  time().timeScale = 1;
  world().LoadScene(kMenuScene);
}

void CanvasControl::NextOpen() {
  SaveFuel();
  world().LoadScene(kMenuScene);
  time().timeScale = 1;
}

void CanvasControl::Restart() {
  // The reloaded scene reads this value back in BannerCagır, so a restart does not refill the
  // tank: a run begun with 80 litres and restarted at 65 begins again with 65.
  SaveFuel();
  world().LoadScene(world().activeScene().buildIndex());
  time().timeScale = 1;
}

// Before the start bound it there is no tank to read: the saved value stays as it is.
void CanvasControl::SaveFuel() {
  if (FuelModule* module = fuelModule.get()) prefkeys::Write(prefs(), prefkeys::kSavedFuel, module->amount);
}

void CanvasControl::Horn() {
  if (AudioSource* horn = audiosource.get()) horn->Play();
}

void CanvasControl::StopHorn() {
  if (AudioSource* horn = audiosource.get()) horn->Stop();
}

void CanvasControl::OpenGameOverPanel() {
  SetShown(GameOverPanel, true);
}

void CanvasControl::ParkEtsinMi() {
  SetShown(ParkButton, true);
}

void CanvasControl::ParkEtmeDursun() {
  SetShown(ParkButton, false);
}

}  // namespace hh
