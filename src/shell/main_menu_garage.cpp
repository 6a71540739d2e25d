// Panels and the truck garage: browsing, buying, the truck in use, the turntable.
#include <algorithm>
#include <cstdio>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "shell/main_menu.h"
#include "shell/pref_keys.h"

namespace hh {

namespace {

// Assigns only on change, so an unchanged label costs no copy.
void SetText(const Ref<ui::Text>& label, std::string_view value) {
  ui::Text* t = label.get();
  if (t && t->text != value) t->text.assign(value);
}

void SetSlider(const Ref<ui::Slider>& slider, float value) {
  if (ui::Slider* s = slider.get()) s->SetValue(value);
}

}  // namespace

// Gives an index to show, falling back to 0. The 0 also comes back for an empty list, where it is
// no valid index, so callers check for trucks first.
int MainMenu::StoredVehicle() {
  const int stored = prefkeys::Read(prefs(), prefkeys::kCurrentVehicle);
  if (stored >= 0 && stored < int(vehicleSetting.size())) return stored;
  if (!vehicleSetting.empty())
    log().Error("MainMenu: stored CurrentVehicle " + std::to_string(stored) +
                " is not a truck of the list; using 0");
  return 0;
}

// Changes just what is on show. The stored truck in use is written by ShowTruckTexts, and there
// only for an owned truck.
void MainMenu::ShowTruck(int truck) {
  currentVehicleNumber = truck;
  for (size_t i = 0; i < vehicleSetting.size(); ++i)
    if (GameObject* model = vehicleSetting[i].vehicle.get()) model->SetActive(int(i) == truck);
}

// Ends a browse that stopped on an unowned truck. With truck 0 in use and unowned truck 2 on show,
// the stored index is still 0, so changing panel brings truck 0 back.
void MainMenu::RestoreTruckInUse() {
  if (vehicleSetting.empty()) return;
  const int inUse = StoredVehicle();
  if (currentVehicleNumber != inUse) ShowTruck(inUse);
}

void MainMenu::CurrentPanel(int panel) {
  activePanel = Panels(panel);
  RestoreTruckInUse();
  ShowPanels(activePanel);
}

// Panels do not hide one another, so a case has to switch off the others by itself. A value
// without a case here changes no panel, though CurrentPanel has already recorded it as active.
void MainMenu::ShowPanels(Panels panel) {
  const MenuPanels& p = menuPanels;
  switch (panel) {
    case Panels::MainMenu:
      SetShown(p.MainMenu, true);
      SetShown(p.SelectLevelsnow, false), SetShown(p.SelectVehicle, false), SetShown(p.Settings, false);
      // A visible wheel marker makes the rings the target of the next colour pick.
      if (ui::Image* marker = menuGUI.wheelColor.get()) marker->gameObject().SetActive(true);
      break;
    case Panels::SelectVehicle:
      SetShown(p.SelectVehicle, true);
      SetShown(p.MainMenu, false), SetShown(p.SelectLevelsnow, false), SetShown(p.Settings, false);
      break;
    case Panels::Settings:
      SetShown(p.Settings, true);
      SetShown(p.MainMenu, false), SetShown(p.SelectVehicle, false), SetShown(p.SelectLevelsnow, false);
      ShowStoredSensitivity();
      break;
    case Panels::SelectLevelsnow:
      SetShown(p.SelectLevelsnow, true);
      SetShown(p.MainMenu, false), SetShown(p.SelectVehicle, false), SetShown(p.Settings, false);
      break;
    case Panels::customizepanel:
      SetShown(p.customizePanel, true);
      SetShown(p.MainMenu, false), SetShown(p.SelectVehicle, false), SetShown(p.Settings, false);
      SetShown(p.SelectLevelsnow, false);
      break;
  }
}

// Takes the index to show, not a step from the present truck.
void MainMenu::NextVehicle(int truck) {
  HideMarker(menuGUI.wheelColor);
  const int count = int(vehicleSetting.size());
  if (count == 0) return;
  // The remainder of a negative number is negative in C++, hence the added count. With 4 trucks,
  // -1 gives -1 + 4 = 3, the last one, and 4 gives 0, the first.
  ShowTruck(((truck % count) + count) % count);
}

void MainMenu::PreviousVehicle() {
  NextVehicle(currentVehicleNumber - 1);
}

void MainMenu::BuyVehicle() {
  VehicleSetting* truck = currentVehicle();
  if (!truck) return;
  const int money = prefkeys::Read(prefs(), prefkeys::kGameScore);
  if (money < truck->price || truck->Bought) {
    SetShown(menuPanels.EnoughMoney, true);
    return;
  }
  // Ownership is stored by position in vehicleSetting, so reordering that list would hand saved
  // purchases to other trucks.
  prefs().SetInt(prefkeys::BoughtVehicleKey(currentVehicleNumber), 1);
  // A purchase leaves at least 1: paying 500 out of 500 stores 1, not 0.
  prefkeys::Write(prefs(), prefkeys::kGameScore, std::max(1, money - truck->price));
  truck->Bought = true;
}

void MainMenu::ShowTruckTexts() {
  const VehicleSetting* truck = currentVehicle();
  if (truck) {
    // The ratings are written as parts of 100, so a speed of 80 sets the slider to 0.8.
    SetSlider(menuGUI.VehicleSpeed, truck->vehiclePower.speed / 100.0f);
    SetSlider(menuGUI.VehicleBraking, truck->vehiclePower.braking / 100.0f);
    SetSlider(menuGUI.VehicleNitro, truck->vehiclePower.nitro / 100.0f);
  }
  // Sixteen characters are enough for both uses: the longest price text, "$-2147483648", takes 12
  // and the closing zero.
  char digits[16];
  // A save damaged by an older overflow may hold a negative sum; the balance shown never goes below 0.
  std::snprintf(digits, sizeof digits, "%d", std::max(0, int(prefkeys::Read(prefs(), prefkeys::kGameScore))));
  SetText(menuGUI.GameScore, digits);
  if (!truck) return;
  SetShown(menuGUI.customizeVehicle, truck->Bought);
  SetShown(menuGUI.buyNewVehicle, !truck->Bought);
  SetText(menuGUI.VehicleName, truck->name);
  if (truck->Bought) {
    SetText(menuGUI.VehiclePrice, "BOUGHT");
    // An owned truck left on show is the truck in use.
    prefkeys::Write(prefs(), prefkeys::kCurrentVehicle, currentVehicleNumber);
  } else {
    std::snprintf(digits, sizeof digits, "$%d", truck->price);
    SetText(menuGUI.VehiclePrice, digits);
  }
}

void MainMenu::TurnTable() {
  const float dt = time().deltaTime;
  Camera* camera = MainCamera(world());
  // While one of these panels is active, a finger on the screen counts as no touch and the
  // turntable goes on with its idle drift.
  const bool panelHoldsFinger = int(activePanel) >= 3 && int(activePanel) <= 6;
  if (input().touchCount() == 1 && !panelHoldsFinger) {
    const Touch& touch = input().GetTouch(0);
    // A finger held still changes neither x nor the view, so the table keeps turning at the last
    // step.
    if (touch.phase == TouchPhase::Moved) {
      // x moves part of the way to its target each time, which smooths starts and stops. With
      // speed 5 and a drag of 2 or more the target is 10; at a frame time of 0.1 the share is 0.3,
      // so x goes from 0 to 3. Limiting the share to 1 keeps a long frame from overshooting.
      x += (cameraRotateSpeed * math::Clamp(touch.deltaPosition.x, -2.0f, 2.0f) - x) * math::Clamp01(3 * dt);
      if (camera) {
        camera->fieldOfView = math::Clamp(camera->fieldOfView, 50.0f, 60.0f);
        camera->fieldOfView += (50 - camera->fieldOfView) * math::Clamp01(dt);
      }
    }
  } else {
    // Without a drag the target is a slow drift, 0.1 degrees a frame at the default speed of 5,
    // while the view widens back towards 60.
    x += (cameraRotateSpeed * 0.02f - x) * math::Clamp01(3 * dt);
    if (camera) camera->fieldOfView += (60 - camera->fieldOfView) * math::Clamp01(dt);
  }
  if (Transform* centre = vehicleRoot.get()) transform().RotateAround(centre->position(), Vector3::up(), x);
}

}  // namespace hh
