/*
 * Runs the refuel panel from opening to purchase. Opening copies the saved fuel into firstFuel and
 * lastFuel; while the panel is open, Update hands the slider to fuel::FollowSlider, which writes
 * the texts and moves lastFuel. Buying prices the slider's value against firstFuel, takes the
 * money and stores lastFuel as the new level.
 */
#include "shell/fuel_buy_script.h"

#include "platform/core/format.h"
#include "platform/core/prefs_store.h"
#include "shell/fuel_panel.h"
#include "shell/pref_keys.h"

namespace hh {

HH_BIND(FuelBuyScript) {
  b.field("FuelPanel", &FuelBuyScript::FuelPanel);
  b.field("fuelCountSlider", &FuelBuyScript::fuelCountSlider);
  b.field("fuelLiters", &FuelBuyScript::fuelLiters);
  b.field("fuelFiyat", &FuelBuyScript::fuelFiyat);
  b.field("fuelImage", &FuelBuyScript::fuelImage);
  b.field("fuelPercentText", &FuelBuyScript::fuelPercentText);
  b.field("notEnoughMoney", &FuelBuyScript::notEnoughMoney);
  b.field("firstFuel", &FuelBuyScript::firstFuel);
  b.field("lastFuel", &FuelBuyScript::lastFuel);
  b.field("isFuelOpen", &FuelBuyScript::isFuelOpen);
  b.method("FuelPanelAc", &FuelBuyScript::FuelPanelAc);
  b.method("FuelPanelKapat", &FuelBuyScript::FuelPanelKapat);
  b.method("buyFuelButton", &FuelBuyScript::buyFuelButton);
}

void FuelBuyScript::Update() {
  if (!isFuelOpen) return;
  if (ui::Slider* slider = fuelCountSlider.get())
    fuel::FollowSlider(*slider, firstFuel, fuelLiters.get(), fuelFiyat.get(), lastFuel);
}

void FuelBuyScript::FuelPanelAc() {
  const float saved = prefkeys::Read(prefs(), prefkeys::kSavedFuel);
  firstFuel = saved;
  // A buy before the panel's first frame must not fill to a value left from an earlier visit.
  lastFuel = saved;
  isFuelOpen = true;
  // Litres to buy are counted from firstFuel, so a slider starting there has nothing chosen yet.
  if (ui::Slider* slider = fuelCountSlider.get()) slider->SetValue(saved);
  SetShown(notEnoughMoney, false);
  SetShown(FuelPanel, true);
}

void FuelBuyScript::FuelPanelKapat() {
  isFuelOpen = false;
  SetShown(FuelPanel, false);
}

void FuelBuyScript::buyFuelButton() {
  ui::Slider* slider = fuelCountSlider.get();
  if (!slider) return;
  const int money = prefkeys::Read(prefs(), prefkeys::kGameScore);
  const int cost = fuel::Cost(slider->value(), firstFuel);
  // The price must stay below the money: with 100 $, 19 litres (95 $) are sold and 20 litres (100
  // $) are refused. A refusal leaves the panel open and the store unchanged.
  if (cost >= money) {
    SetShown(notEnoughMoney, true);
    return;
  }
  FuelPanelKapat();
  prefkeys::Write(prefs(), prefkeys::kGameScore, money - cost);
  prefkeys::Write(prefs(), prefkeys::kSavedFuel, lastFuel);
  // Has to follow the writes, because ShowGauge reads the level back from the store.
  ShowGauge();
}

void FuelBuyScript::ShowGauge() {
  const float saved = prefkeys::Read(prefs(), prefkeys::kSavedFuel);
  // 25 litres fill half the gauge: 25 * 2 / 100 = 0.5.
  if (ui::Image* gauge = fuelImage.get()) gauge->SetFillAmount(fuel::GaugeFill(saved));
  if (ui::Text* t = fuelPercentText.get())
    t->text = FormatFixed(saved * 100.0f / prefkeys::kFullTankLitres, 0) + "%";
}

}  // namespace hh
