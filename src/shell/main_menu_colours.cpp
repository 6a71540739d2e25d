// Wheel-ring and smoke colours of the truck on show.
#include "platform/core/world.h"
#include "shell/main_menu.h"
#include "shell/player_prefs_x.h"
#include "shell/pref_keys.h"

namespace hh {

namespace {

// A swatch pick and a random pick both give the smoke this alpha, so a swatch's own alpha doesn't
// reach the smoke material.
constexpr float kSmokeAlpha = 0.2f;
// Random channels reach a little above 1 on purpose: the brightest picks glow.
constexpr float kRandomChannelMax = 1.1f;

}  // namespace

void MainMenu::HideMarker(const Ref<ui::Image>& marker) {
  if (ui::Image* m = marker.get()) m->gameObject().SetActive(false);
}

bool MainMenu::MarkerShown(const Ref<ui::Image>& marker) const {
  const ui::Image* m = marker.get();
  return m && m->gameObject().activeSelf();
}

// The marker left visible is the state ActiveCurrentColor reads to choose its target, so showing
// this one must go with hiding the smoke marker. The reference is kept so that later calls can
// hide it again.
void MainMenu::ActiveWheelColor(ui::Image* marker) {
  if (marker) marker->gameObject().SetActive(true);
  HideMarker(menuGUI.smokeColor);
  menuGUI.wheelColor = Ref<ui::Image>(marker);
}

void MainMenu::ActiveSmokeColor(ui::Image* marker) {
  if (marker) marker->gameObject().SetActive(true);
  HideMarker(menuGUI.wheelColor);
  menuGUI.smokeColor = Ref<ui::Image>(marker);
}

void MainMenu::ActiveCurrentColor(ui::Image* swatch) {
  if (!swatch) return;
  mainColor = swatch->color;
  VehicleSetting* truck = currentVehicle();
  if (!truck) return;
  PlayerPrefsX colours(prefs(), log());
  // The ring marker is tested first, so the rings win if both markers are shown. With neither
  // shown, the pick changes mainColor and nothing is painted or saved.
  if (MarkerShown(menuGUI.wheelColor)) {
    if (truck->ringMat) truck->ringMat->SetColor("_Color", mainColor);
    colours.SetColor(prefkeys::VehicleWheelsColorKey(currentVehicleNumber), mainColor);
  } else if (MarkerShown(menuGUI.smokeColor)) {
    const Color smoke{mainColor.r, mainColor.g, mainColor.b, kSmokeAlpha};
    if (truck->smokeMat) truck->smokeMat->SetColor("_TintColor", smoke);
    colours.SetColor(prefkeys::VehicleSmokeColorKey(currentVehicleNumber), smoke);
  }
}

void MainMenu::RandomColor() {
  HideMarker(menuGUI.wheelColor);
  HideMarker(menuGUI.smokeColor);
  Random& dice = random();
  auto channel = [&dice] { return dice.Range(0.0f, kRandomChannelMax); };
  // All six channels are drawn before the truck is checked, so a call uses up six random numbers
  // even when it paints nothing.
  const float rr = channel(), rg = channel(), rb = channel();
  const float sr = channel(), sg = channel(), sb = channel();
  VehicleSetting* truck = currentVehicle();
  if (!truck || !truck->ringMat || !truck->smokeMat) return;
  truck->ringMat->SetColor("_Color", Color(rr, rg, rb, 1));
  truck->smokeMat->SetColor("_TintColor", Color(sr, sg, sb, kSmokeAlpha));
  PlayerPrefsX colours(prefs(), log());
  // The saved colours are read back from the materials, so the stored values match what the truck
  // shows.
  colours.SetColor(prefkeys::VehicleWheelsColorKey(currentVehicleNumber), truck->ringMat->GetColor("_Color"));
  colours.SetColor(prefkeys::VehicleSmokeColorKey(currentVehicleNumber),
                   truck->smokeMat->GetColor("_TintColor"));
}

void MainMenu::OutCustomizeVehicle() {
  HideMarker(menuGUI.wheelColor);
  HideMarker(menuGUI.smokeColor);
}

}  // namespace hh
