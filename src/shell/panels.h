#pragma once
// The panel numbers the menu's buttons pass to MainMenu::CurrentPanel.
namespace hh {

enum class Panels { MainMenu = 0, SelectVehicle = 1, Settings = 3, SelectLevelsnow = 5, customizepanel = 6 };

}  // namespace hh
