#pragma once
// The menu's refuel panel: buys litres into the saved fuel with the player's money and refreshes the
// menu's fuel gauge. Unlike the mission's panel it says so when the money does not suffice.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace hh {

class FuelBuyScript : public Behaviour {
  HH_CLASS(FuelBuyScript, Behaviour)

 public:
  Ref<GameObject> FuelPanel;
  Ref<ui::Slider> fuelCountSlider;  // the fill level to buy up to, litres
  Ref<ui::Text> fuelLiters;
  Ref<ui::Text> fuelFiyat;
  Ref<ui::Image> fuelImage;        // the menu's fuel gauge
  Ref<ui::Text> fuelPercentText;   // the menu's fuel percentage
  Ref<GameObject> notEnoughMoney;  // shown when a purchase is refused
  float firstFuel = 0;             // saved litres when the panel opened
  float lastFuel = 0;              // the slider's value as last shown
  bool isFuelOpen = false;

  void Update() override;
  void FuelPanelAc();
  void FuelPanelKapat();
  void buyFuelButton();

 private:
  void ShowGauge();
};

}  // namespace hh
