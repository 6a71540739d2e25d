// The menu's fuel shop: a "+" beside the fuel gauge of the top bar opens the refuel panel.
#include "content/fuel_panel_view.h"
#include "content/menu/menu_build.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "shell/fuel_buy_script.h"

namespace hh::content::menu {

// Finds the fuel gauge by its path, so the top bar must already be built; without it, no button,
// script or panel is made.
void BuildFuelShop(MenuBuild& b) {
  World& w = b.world;
  GameObject* fuel = w.FindByPath("Canvas/TopBar/Fuel");
  if (!fuel) return;
  ui::Button& open = MakeButton(w, fuel->transform(), "BuyFuel", "+", {{330, 0}, {64, 56}});
  // The script sits on the gauge, not on the panel, so hiding the panel does not disable it.
  FuelBuyScript& shop = fuel->AddComponent<FuelBuyScript>();
  const FuelPanelView v = BuildFuelPanelView(w, *b.canvas, "FuelPanel");
  shop.FuelPanel = Ref<GameObject>(v.root);
  shop.fuelCountSlider = Ref<ui::Slider>(v.slider);
  shop.fuelLiters = Ref<ui::Text>(v.litres);
  shop.fuelFiyat = Ref<ui::Text>(v.price);
  shop.notEnoughMoney = Ref<GameObject>(v.notEnoughMoney);
  // These references are copied from the draft, so the gauge's image and text must be recorded
  // there first.
  shop.fuelImage = b.draft.fuelImage;
  shop.fuelPercentText = b.draft.fuelPercentText;
  open.onClick.AddPersistent(shop, "FuelPanelAc");
  v.buy->onClick.AddPersistent(shop, "buyFuelButton");
  v.close->onClick.AddPersistent(shop, "FuelPanelKapat");
}

}  // namespace hh::content::menu
