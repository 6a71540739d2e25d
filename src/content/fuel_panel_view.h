#pragma once
// The refuel panel's widgets, one look for the mission HUD and the menu: a dimmed screen with a card
// holding the fill-level slider (0 to a full tank), the litres and price to pay, BUY and CLOSE, and a
// "not enough money" line (hidden).
#include <string>

namespace hh {
class GameObject;
class Transform;
class World;
namespace ui {
class Button;
class Slider;
class Text;
}  // namespace ui
}  // namespace hh

namespace hh::content {

struct FuelPanelView {
  GameObject* root = nullptr;  // starts hidden
  ui::Slider* slider = nullptr;
  ui::Text* litres = nullptr;
  ui::Text* price = nullptr;
  ui::Button* buy = nullptr;
  ui::Button* close = nullptr;
  GameObject* notEnoughMoney = nullptr;
};

FuelPanelView BuildFuelPanelView(World& world, Transform& parent, std::string name);

}  // namespace hh::content
