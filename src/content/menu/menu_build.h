#pragma once
// The state shared by the menu scene's builders: the menu behaviour's fields as they are filled, and
// the bindings that can only be made once the menu behaviour exists (it is added last, so every widget
// has had its creation call when the menu starts).
#include <functional>
#include <string>
#include <vector>

#include "cameras/switch_camera_position.h"
#include "content/menu/menu_assets.h"
#include "content/menu/menu_trucks.h"
#include "content/menu/menu_widgets.h"
#include "platform/core/class_info.h"
#include "shell/main_menu.h"

namespace hh::ui {
class Button;
}

namespace hh::content::menu {

struct MenuBuild {
  World& world;
  const MenuAssets& assets;
  Transform* canvas = nullptr;
  Transform* panels = nullptr;
  MainMenu draft;  // fields of the menu behaviour, copied onto the camera at the end
  std::vector<std::function<void(MainMenu&)>> wires;
  std::vector<GarageTruck> garageTrucks;  // the turntable's trucks, in the menu's order
  SwitchCameraPosition cameraDraft;       // the garage camera's viewpoints, added with the menu
  std::vector<std::function<void(GameObject& camera)>> cameraWires;

  // The button calls the menu's operation when clicked.
  void OnClick(ui::Button& button, std::string operation, Arg arg = Arg::None());
  void Wire(std::function<void(MainMenu&)> wire) { wires.push_back(std::move(wire)); }
  // Runs once the menu camera (garage camera, its screen effects) exists.
  void WireCamera(std::function<void(GameObject& camera)> wire) { cameraWires.push_back(std::move(wire)); }
};

void BuildTopBar(MenuBuild& b);
void BuildMainPanel(MenuBuild& b);
void BuildGaragePanel(MenuBuild& b);
void BuildCustomizePanel(MenuBuild& b);
void BuildEnoughMoneyPanel(MenuBuild& b);
void BuildFuelShop(MenuBuild& b);
void BuildSettingsPanel(MenuBuild& b);
void BuildLevelsPanel(MenuBuild& b);
void BuildOverlays(MenuBuild& b);
void BuildTurntable(MenuBuild& b);
void BuildGarageRoom(MenuBuild& b);
// Viewpoints of the garage camera: 0 home, 1..4 cycled by the VIEW button, then the close views of the
// seven part categories, the paint shop's and the stance panel's.
inline constexpr int kFirstCloseUp = 5;
inline constexpr int kPaintView = kFirstCloseUp + 7;
inline constexpr int kStanceView = kPaintView + 1;

// The garage camera's viewpoints: home, the four the VIEW button cycles, and the close views.
void BuildGarageViews(MenuBuild& b);
void BuildTuningPanel(MenuBuild& b);
void BuildPaintShop(MenuBuild& b);
void BuildStancePanel(MenuBuild& b);

}  // namespace hh::content::menu
