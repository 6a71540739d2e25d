/*
 * Creates the refuel panel's widgets under a given parent and returns pointers to the parts a
 * caller has to drive. Nothing here reacts to input: the caller connects the slider and buttons
 * and fills in the litres and price. The panel comes back hidden, so the caller can finish that
 * work before switching the root on.
 */
#include "content/fuel_panel_view.h"

#include "content/menu/menu_icons.h"
#include "content/menu/menu_widgets.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "shell/pref_keys.h"

namespace hh::content {

namespace M = menu;
namespace S = menu::style;

FuelPanelView BuildFuelPanelView(World& world, Transform& parent, std::string name) {
  FuelPanelView v;
  ui::Image& dim = M::Cover(world, parent, std::move(name), Color{0, 0, 0, 0.6f});
  // The card and all its widgets hang under the dim cover, so this one object shows or hides the
  // whole panel.
  v.root = &dim.gameObject();
  Transform& card = M::Box(world, dim.transform(), "Card", {{0, 0}, {860, 620}}, S::kPanel, true).transform();
  M::Label(world, card, "Title", "BUY FUEL", {{0, 230}, {800, 100}}, S::kTitleSize).fontStyle =
      ui::FontStyle::Bold;
  M::FuelCanIcon(world, card, "FuelIcon", {{-330, 230}, {70, 70}});
  M::Label(world, card, "Hint", "Slide to the level you want in the tank. 5 $ a litre.",
           {{0, 150}, {800, 50}}, S::kSmallSize, ui::TextAnchor::MiddleCenter, S::kDim);
  // The range ends at kFullTankLitres, so the slider's value is a level in litres.
  v.slider = &M::Bar(world, card, "FuelSlider", {{0, 70}, {660, 40}}, 0, prefkeys::kFullTankLitres, true);
  v.litres = &M::Label(world, card, "Litres", "0 lt", {{-170, -20}, {300, 70}}, S::kBodySize);
  v.price = &M::Label(world, card, "Price", "0 $", {{170, -20}, {300, 70}}, S::kBodySize,
                      ui::TextAnchor::MiddleCenter, S::kGold);
  v.litres->fontStyle = ui::FontStyle::Bold;
  v.price->fontStyle = ui::FontStyle::Bold;
  ui::Text& broke = M::Label(world, card, "NotEnoughMoney", "Not enough money", {{0, -95}, {700, 50}},
                             S::kSmallSize, ui::TextAnchor::MiddleCenter, Color{1, 0.45f, 0.4f, 1});
  v.notEnoughMoney = &broke.gameObject();
  // Hidden separately, since switching the root on would otherwise show the warning at the first
  // opening.
  v.notEnoughMoney->SetActive(false);
  v.buy = &M::MakeButton(world, card, "Buy", "BUY", {{-160, -200}, {280, 100}});
  v.close = &M::MakeButton(world, card, "Close", "CLOSE", {{160, -200}, {280, 100}}, S::kQuiet);
  M::NavigateFirst(*v.slider);
  M::NavigateBack(*v.close);
  v.root->SetActive(false);
  return v;
}

}  // namespace hh::content
