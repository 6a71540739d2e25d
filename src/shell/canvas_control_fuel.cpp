// The mission HUD's fuel: gauge and out-of-fuel sign every frame, and the refuel panel a fuel station
// offers. A purchase goes into the truck and straight into the saved fuel.
#include "platform/core/prefs_store.h"
#include "shell/canvas_control.h"
#include "shell/fuel_panel.h"
#include "shell/pref_keys.h"

namespace hh {

void CanvasControl::UpdateFuel() {
  FuelModule* module = fuelModule.get();
  if (!module) return;
  if (ui::Image* gauge = fuelBarImage.get()) gauge->SetFillAmount(fuel::GaugeFill(module->amount));
  // Strictly below zero: a tank at exactly 0 shows no sign.
  SetShown(outofFuel, module->amount < 0);
  if (!isFuelOpen) return;
  if (ui::Slider* slider = fuelCountSlider.get())
    fuel::FollowSlider(*slider, firstFuel, fuelLiters.get(), fuelFiyat.get(), lastFuel);
}

void CanvasControl::fuelPanelButton() {
  SetShown(fuelButton, true);
}

void CanvasControl::fuelPanelButtonClose() {
  SetShown(fuelButton, false);
}

void CanvasControl::FuelPanelAc() {
  FuelModule* module = fuelModule.get();
  if (!module) return;
  isFuelOpen = true;
  SetShown(FuelPanel, true);
  firstFuel = module->amount;
  // A buy before the panel's first frame must not fill to a value left from an earlier visit.
  lastFuel = module->amount;
  if (ui::Slider* slider = fuelCountSlider.get()) slider->SetValue(module->amount);
}

void CanvasControl::FuelPanelKapat() {
  isFuelOpen = false;
  SetShown(FuelPanel, false);
}

// Refused in silence when the money would not leave at least 1 $.
void CanvasControl::buyFuelButton() {
  FuelModule* module = fuelModule.get();
  ui::Slider* slider = fuelCountSlider.get();
  if (!module || !slider) return;
  const int money = prefkeys::Read(prefs(), prefkeys::kGameScore);
  const int cost = fuel::Cost(slider->value(), firstFuel);
  if (cost >= money) return;
  prefkeys::Write(prefs(), prefkeys::kGameScore, money - cost);
  module->amount = lastFuel;
  firstFuel = lastFuel;
  FuelPanelKapat();
  prefkeys::Write(prefs(), prefkeys::kSavedFuel, module->amount);
}

}  // namespace hh
