// Browsing, buying and the truck in use; the truck bars and texts.
#include "menu_fixture.h"
#include "platform/render/camera.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace hh::test {
namespace {

using namespace prefkeys;

// Counts the trucks visible in the scene; browsing must keep this at one.
int ActiveTrucks(MainMenu& m) {
  int n = 0;
  for (const VehicleSetting& v : m.vehicleSetting) n += v.vehicle->activeSelf() ? 1 : 0;
  return n;
}

// Compares each pair once. The minimum of five also covers the fixed indices up to 3 used by the
// other tests.
TEST_F(MenuTest, GarageHoldsDistinctTrucks) {
  Open();
  const auto& trucks = menu().vehicleSetting;
  ASSERT_GE(trucks.size(), 5u);
  for (size_t i = 0; i < trucks.size(); ++i)
    for (size_t j = i + 1; j < trucks.size(); ++j) {
      EXPECT_NE(trucks[i].name, trucks[j].name);
      EXPECT_NE(trucks[i].price, trucks[j].price);
      EXPECT_NE(trucks[i].vehiclePower.speed, trucks[j].vehiclePower.speed);
      EXPECT_NE(trucks[i].ringMat, trucks[j].ringMat);
      EXPECT_NE(trucks[i].smokeMat, trucks[j].smokeMat);
    }
}

// NextVehicle takes the index to show, not a step, and wraps it into the list: count gives 0, -1
// gives the last truck, and 2 * count + 2 gives 2. PreviousVehicle from index 0 likewise lands on
// the last one.
TEST_F(MenuTest, TruckListWrapsBothWays) {
  Open();
  MainMenu& m = menu();
  const int count = int(m.vehicleSetting.size());
  m.NextVehicle(count);
  EXPECT_EQ(m.currentVehicleNumber, 0);
  m.NextVehicle(-1);
  EXPECT_EQ(m.currentVehicleNumber, count - 1);
  EXPECT_TRUE(m.vehicleSetting[size_t(count - 1)].vehicle->activeSelf());
  EXPECT_EQ(ActiveTrucks(m), 1);
  m.NextVehicle(0);
  m.PreviousVehicle();
  EXPECT_EQ(m.currentVehicleNumber, count - 1);
  m.NextVehicle(2 * count + 2);
  EXPECT_EQ(m.currentVehicleNumber, 2);
  EXPECT_EQ(m.currentVehicle(), &m.vehicleSetting[2]);
}

// The bars take the truck's power figures divided by 100. Truck 1 is not owned, so it shows a
// price and the buy button; truck 0 counts as bought from the start and offers customising
// instead.
TEST_F(MenuTest, TruckOnShowFillsNameBarsAndPrice) {
  Open();
  MainMenu& m = menu();
  m.CurrentPanel(int(Panels::SelectVehicle));
  m.NextVehicle(1);
  Frames(1);
  const VehicleSetting& truck = m.vehicleSetting[1];
  EXPECT_EQ(m.menuGUI.VehicleName->text, truck.name);
  EXPECT_EQ(m.menuGUI.VehiclePrice->text, "$" + std::to_string(truck.price));
  EXPECT_FLOAT_EQ(m.menuGUI.VehicleSpeed->value(), truck.vehiclePower.speed / 100);
  EXPECT_FLOAT_EQ(m.menuGUI.VehicleBraking->value(), truck.vehiclePower.braking / 100);
  EXPECT_FLOAT_EQ(m.menuGUI.VehicleNitro->value(), truck.vehiclePower.nitro / 100);
  EXPECT_TRUE(m.menuGUI.buyNewVehicle->activeSelf());
  EXPECT_FALSE(m.menuGUI.customizeVehicle->activeSelf());
  EXPECT_EQ(Read(prefs(), kCurrentVehicle), 0);  // not owned: not the truck in use
  m.NextVehicle(0);
  Frames(1);
  EXPECT_EQ(m.menuGUI.VehiclePrice->text, "BOUGHT");
  EXPECT_TRUE(m.menuGUI.customizeVehicle->activeSelf());
}

// Having exactly the price is enough to buy, but the player is left with 1 dollar instead of 0.
// Compare the next test, where 750 above the price leaves exactly 750.
TEST_F(MenuTest, PriceEqualToMoneyLeavesOne) {
  Open();
  MainMenu& m = menu();
  const int price = m.vehicleSetting[1].price;
  Write(prefs(), kGameScore, price);
  m.NextVehicle(1);
  m.BuyVehicle();
  EXPECT_EQ(Money(), 1);
  EXPECT_EQ(prefs().GetInt(BoughtVehicleKey(1)), 1);
  EXPECT_TRUE(m.vehicleSetting[1].Bought);
  EXPECT_FALSE(m.menuPanels.EnoughMoney->activeSelf());
  Frames(1);
  EXPECT_EQ(Read(prefs(), kCurrentVehicle), 1);  // the bought truck is in use from the next frame
}

TEST_F(MenuTest, PurchaseLeavesTheRestOfTheMoney) {
  Open();
  MainMenu& m = menu();
  const int price = m.vehicleSetting[2].price;
  Write(prefs(), kGameScore, price + 750);
  m.NextVehicle(2);
  m.BuyVehicle();
  EXPECT_EQ(Money(), 750);
}

struct RefusalCase {
  const char* what;
  // A negative number means money to spare: -5000 gives the price plus 5000.
  int moneyBelowPrice;  // money = price - this
  bool owned;
};

class MenuRefusalTest : public MenuTest, public ::testing::WithParamInterface<RefusalCase> {};

// Covers both reasons for refusal: too little money, and a truck already owned. Both show the same
// panel and leave the money and the ownership mark as they were.
TEST_P(MenuRefusalTest, RefusedPurchaseShowsEnoughMoneyAndStoresNothing) {
  const RefusalCase c = GetParam();
  Open([&](PrefsStore& p) {
    if (c.owned) p.SetInt(BoughtVehicleKey(3), 1);
  });
  MainMenu& m = menu();
  const int money = m.vehicleSetting[3].price - c.moneyBelowPrice;
  Write(prefs(), kGameScore, money);
  m.NextVehicle(3);
  // Counted after browsing and just before the purchase, so a key added by BuyVehicle itself would
  // show up as a difference.
  const auto before = prefs().All().size();
  m.BuyVehicle();
  EXPECT_TRUE(m.menuPanels.EnoughMoney->activeSelf()) << c.what;
  EXPECT_EQ(Money(), money);
  EXPECT_EQ(prefs().GetInt(BoughtVehicleKey(3)), c.owned ? 1 : 0);
  EXPECT_EQ(prefs().All().size(), before);
  // The panel's own button closes it.
  Get<ui::Button>("Canvas/Panels/EnoughMoney/Box/Ok").Press();
  EXPECT_FALSE(m.menuPanels.EnoughMoney->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuRefusalTest,
                         ::testing::Values(RefusalCase{"one dollar short", 1, false},
                                           RefusalCase{"owned, money enough", -5000, true}));

// Truck 2 is only looked at, not bought, so leaving the panel must put truck 0 back on show. This
// happens inside CurrentPanel, with no frame needed.
TEST_F(MenuTest, SwitchingPanelBringsBackTheTruckInUse) {
  Open();
  MainMenu& m = menu();
  m.CurrentPanel(int(Panels::SelectVehicle));
  m.NextVehicle(2);
  Frames(1);
  EXPECT_EQ(m.currentVehicleNumber, 2);
  m.CurrentPanel(int(Panels::MainMenu));
  EXPECT_EQ(m.currentVehicleNumber, 0);
  EXPECT_TRUE(m.vehicleSetting[0].vehicle->activeSelf());
  EXPECT_EQ(ActiveTrucks(m), 1);
}

// The frame matters: the owned truck on show is stored as the one in use during the update, and
// the panel switch then returns to that stored truck.
TEST_F(MenuTest, BrowsingToAnOwnedTruckMakesItTheTruckInUse) {
  Open([](PrefsStore& p) { p.SetInt(BoughtVehicleKey(2), 1); });
  MainMenu& m = menu();
  m.CurrentPanel(int(Panels::SelectVehicle));
  m.NextVehicle(2);
  Frames(1);
  EXPECT_EQ(Read(prefs(), kCurrentVehicle), 2);
  m.CurrentPanel(int(Panels::MainMenu));
  EXPECT_EQ(m.currentVehicleNumber, 2);
}

// The customise panel is the exception, as it stays visible under the next panel. Number 2 is
// accepted as the active panel but leaves the visible panels unchanged.
TEST_F(MenuTest, PanelsShowOneAtATime) {
  Open();
  MainMenu& m = menu();
  const MenuPanels& p = m.menuPanels;
  m.CurrentPanel(int(Panels::Settings));
  EXPECT_TRUE(p.Settings->activeSelf());
  EXPECT_FALSE(p.MainMenu->activeSelf());
  m.CurrentPanel(int(Panels::customizepanel));
  EXPECT_TRUE(p.customizePanel->activeSelf());
  EXPECT_FALSE(p.Settings->activeSelf());
  m.CurrentPanel(int(Panels::SelectLevelsnow));
  EXPECT_TRUE(p.SelectLevelsnow->activeSelf());
  EXPECT_TRUE(p.customizePanel->activeSelf());  // no panel number hides it
  m.CurrentPanel(2);
  EXPECT_EQ(int(m.activePanel), 2);
  EXPECT_TRUE(p.SelectLevelsnow->activeSelf());
}

// The turn eases towards its idle step of cameraRotateSpeed * 0.02, so ten seconds are run before
// comparing. Setting isUpgrade stops the movement altogether, which the unchanged position after
// ten frames shows.
TEST_F(MenuTest, IdleTurntableSettlesAtATenthOfADegreePerFrame) {
  Open();
  MainMenu& m = menu();
  m.CurrentPanel(int(Panels::Settings));  // the idle turn runs on every panel
  Run(10);
  EXPECT_NEAR(m.x, m.cameraRotateSpeed * 0.02f, 1e-4);
  const Vector3 before = m.transform().position();
  m.isUpgrade = true;
  Frames(10);
  EXPECT_EQ(m.transform().position(), before);
}

// A finger dragging right for a second; returns the turntable step reached.
float DragFor(World& world, MainMenu& menu) {
  Vector2 at{200, 300};
  world.input.QueueTouchDown(0, at);
  // The touch gets a frame of its own before it moves, so the first move is measured from a known
  // position.
  world.Tick(1.0 / 60);
  for (int i = 0; i < 60; ++i) {
    at.x += 20;
    world.input.QueueTouchMove(0, at);
    world.Tick(1.0 / 60);
  }
  world.input.QueueTouchUp(0, at);
  world.Tick(1.0 / 60);
  // Read one frame after the finger lifts, so the value may already have begun to ease back.
  return menu.x;
}

TEST_F(MenuTest, FingerTurnsTheTruckOnlyOnTheMainAndTruckPanels) {
  Open();
  MainMenu& m = menu();
  Run(3);
  const float dragged = DragFor(world(), m);
  // The step eases towards twice the speed, so after a second it should lie between one and two
  // times the speed; the small margin allows for float error near the limit.
  EXPECT_GT(dragged, m.cameraRotateSpeed);  // heading for speed x 2 (the clamped finger delta)
  EXPECT_LT(dragged, m.cameraRotateSpeed * 2 + 1e-3f);
  // Lets the spin from the first drag die down, or it would be mistaken for a response on the
  // level panel.
  Run(10);
  m.CurrentPanel(int(Panels::SelectLevelsnow));
  // The same drag on this panel leaves the step at its idle value, so the finger is ignored.
  EXPECT_NEAR(DragFor(world(), m), m.cameraRotateSpeed * 0.02f, 1e-3);
  EXPECT_NEAR(MainCamera(world())->fieldOfView, 60, 0.5);
}

}  // namespace
}  // namespace hh::test
