// Every panel of the menu, checked at the three screen shapes: no control over another, none off the
// screen.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/ui/button.h"
#include "services/get_free_cash.h"
#include "shell/fuel_buy_script.h"
#include "shell/menu_fixture.h"
#include "support/layout_expect.h"

namespace hh::test {
namespace {

struct MenuState {
  const char* name;
  // Brings the panel up the way its button would.
  void (*open)(World& world, MainMenu& menu);
};

void PrintTo(const MenuState& s, std::ostream* os) {
  *os << s.name;
}

void Show(World& world, const char* path) {
  GameObject* o = world.FindByPath(path);
  ASSERT_NE(o, nullptr) << path;
  o->SetActive(true);
}

// An owned truck's panel, opened from the garage.
void PressButton(World& world, const char* path) {
  GameObject* garage = world.FindByPath("Canvas/Panels/MainMenu/Column/Garage");
  ASSERT_NE(garage, nullptr);
  garage->GetComponent<ui::Button>()->Press();
  world.Tick(1.0 / 60);
  GameObject* o = world.FindByPath(path);
  ASSERT_NE(o, nullptr) << path;
  o->GetComponent<ui::Button>()->Press();
}

const MenuState kStates[] = {
    {"MainWithTheBanner",
     [](World& w, MainMenu& m) {
       m.CurrentPanel(int(Panels::MainMenu));
       Show(w, "Ads/Banner");  // it asks for its ad at once; the answer comes within the second run
     }},
    {"GarageOwnedTruck", [](World&, MainMenu& m) { m.CurrentPanel(int(Panels::SelectVehicle)); }},
    {"GarageTruckForSale",
     [](World&, MainMenu& m) {
       m.CurrentPanel(int(Panels::SelectVehicle));
       m.NextVehicle(1);
     }},
    {"Paint", [](World&, MainMenu& m) { m.CurrentPanel(int(Panels::customizepanel)); }},
    {"Settings", [](World&, MainMenu& m) { m.CurrentPanel(int(Panels::Settings)); }},
    {"Missions", [](World&, MainMenu& m) { m.CurrentPanel(int(Panels::SelectLevelsnow)); }},
    {"NotEnoughMoney",
     [](World& w, MainMenu& m) {
       m.CurrentPanel(int(Panels::SelectVehicle));
       Show(w, "Canvas/Panels/EnoughMoney");
     }},
    {"FuelShop", [](World& w, MainMenu&) { w.FindObjectOfType<FuelBuyScript>()->FuelPanelAc(); }},
    {"FreeCash", [](World& w, MainMenu&) { w.FindObjectOfType<GetFreeCash>()->OpenPanel(); }},
    {"Parts", [](World& w, MainMenu&) { PressButton(w, "Canvas/Panels/SelectVehicle/Customize/Parts"); }},
    {"PaintShop", [](World& w, MainMenu&) { PressButton(w, "Canvas/Panels/SelectVehicle/Customize/Paint"); }},
    {"Stance", [](World& w, MainMenu&) { PressButton(w, "Canvas/Panels/SelectVehicle/Customize/Stance"); }},
    {"EraseQuestion",
     [](World& w, MainMenu& m) {
       m.CurrentPanel(int(Panels::Settings));
       Show(w, "Canvas/Panels/EraseConfirm");
     }},
};

class MenuLayout : public MenuTest, public ::testing::WithParamInterface<MenuState> {};

TEST_P(MenuLayout, NothingOverlapsOrLeavesTheScreen) {
  Open([](PrefsStore& p) { prefkeys::Write(p, prefkeys::kGameScore, 1000); });
  Run(3);  // past the entry panel
  GetParam().open(world(), menu());
  Run(1);  // the panels' slides and pop-ins have ended
  ExpectCleanLayout(world(), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Panels, MenuLayout, ::testing::ValuesIn(kStates),
                         [](const ::testing::TestParamInfo<MenuState>& info) { return info.param.name; });

}  // namespace
}  // namespace hh::test
