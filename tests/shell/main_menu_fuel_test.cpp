// The menu's fuel shop on the real menu scene: the "+" beside the gauge opens it, BUY fills the tank.
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "shell/menu_fixture.h"

namespace hh::test {
namespace {

TEST_F(MenuTest, ThePlusBesideTheGaugeSellsFuelAndTheGaugeFollows) {
  Open([](PrefsStore& p) {
    prefkeys::Write(p, prefkeys::kFuelGet, 1);
    prefkeys::Write(p, prefkeys::kSavedFuel, 10.0f);
    prefkeys::Write(p, prefkeys::kGameScore, 1000);
  });
  Frames(2);
  EXPECT_FALSE(Shown("Canvas/FuelPanel"));
  Get<ui::Button>("Canvas/TopBar/Fuel/BuyFuel").Press();
  EXPECT_TRUE(Shown("Canvas/FuelPanel"));
  Get<ui::Slider>("Canvas/FuelPanel/Card/FuelSlider").SetValue(35);
  Frames(1);
  EXPECT_EQ(Get<ui::Text>("Canvas/FuelPanel/Card/Price").text, "125 $");
  Get<ui::Button>("Canvas/FuelPanel/Card/Buy").Press();
  EXPECT_FALSE(Shown("Canvas/FuelPanel"));
  EXPECT_EQ(Money(), 875);
  EXPECT_EQ(prefkeys::Read(prefs(), prefkeys::kSavedFuel), 35);
  EXPECT_EQ(Get<ui::Text>("Canvas/TopBar/Fuel/FuelPercent").text, "70%");
  Frames(1);
  EXPECT_EQ(Get<ui::Text>("Canvas/TopBar/Money/GameScore").text, "875");
}

}  // namespace
}  // namespace hh::test
