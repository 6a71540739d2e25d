// Fuel: the mission HUD's gauge, sign and refuel panel, the station zone, and the menu's refuel panel,
// each on a small stand-in scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "shell/bidon_control.h"
#include "shell/canvas_control.h"
#include "shell/fuel_buy_script.h"
#include "shell/fuel_panel.h"
#include "shell/pref_keys.h"

namespace hh::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// The widgets both panels need, under one root.
struct PanelWidgets {
  GameObject* panel = nullptr;
  ui::Slider* slider = nullptr;
  ui::Text* litres = nullptr;
  ui::Text* price = nullptr;
};

// Builds the panel closed, with a slider range of 0 to 50 litres, the same full tank the gauges
// are measured against. The world owns the objects, so the returned pointers are borrowed and must
// not outlive it.
PanelWidgets MakePanel(World& world, Transform& parent) {
  PanelWidgets w;
  w.panel = &world.CreateObject("FuelPanel", &parent);
  w.slider = &world.CreateObject("Slider", &w.panel->transform()).AddComponent<ui::Slider>();
  w.slider->SetMinValue(0);
  w.slider->SetMaxValue(50);
  w.litres = &world.CreateObject("Litres", &w.panel->transform()).AddComponent<ui::Text>();
  w.price = &world.CreateObject("Price", &w.panel->transform()).AddComponent<ui::Text>();
  w.panel->SetActive(false);
  return w;
}

// Owns the world that a derived fixture fills with a small scene. The order in an Open is Make,
// then any prefs, then loading scene 0, so that the components find the saved fuel and money when
// they start.
class Fixture : public ::testing::Test {
 protected:
  // Replaces the whole world, so object pointers kept from an earlier call are invalid until the
  // new scene is built. The function is registered as scene 0, and LoadSceneNow(0) builds it.
  void Make(std::function<void(World&)> build) {
    world_ = std::make_unique<World>(
        WorldOptions{.prefsPath = "", .seed = 1, .echoLog = false, .captureLog = true});
    world_->SetBuildList({{"Scene", std::move(build)}});
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_->Tick(kFrame);
  }
  World& world() { return *world_; }
  PrefsStore& prefs() { return world_->prefs(); }
  int Money() { return prefkeys::Read(prefs(), prefkeys::kGameScore); }
  float Saved() { return prefkeys::Read(prefs(), prefkeys::kSavedFuel); }

  std::unique_ptr<World> world_;
};

// ---- the mission HUD ----

class HudFuel : public Fixture {
 protected:
  // Can be called several times in one test, since each call starts from a new world. The build
  // function captures this and fills the fixture's pointers, which may be used only after the
  // scene is loaded.
  void Open(float savedFuel, int money) {
    Make([this](World& w) {
      GameObject& truck = w.CreateObject("Truck");
      truck.SetTag("Vehicle");
      // Unlike the widgets below, the tank is not assigned to run through a field.
      tank = &truck.AddComponent<FuelModule>();
      GameObject& canvas = w.CreateObject("Canvas");
      run = &canvas.AddComponent<CanvasControl>();
      gauge = &w.CreateObject("Gauge", &canvas.transform()).AddComponent<ui::Image>();
      sign = &w.CreateObject("OutOfFuel", &canvas.transform());
      sign->SetActive(false);
      button = &w.CreateObject("FuelButton", &canvas.transform());
      button->SetActive(false);
      widgets = MakePanel(w, canvas.transform());
      run->fuelBarImage = Ref<ui::Image>(gauge);
      run->outofFuel = Ref<GameObject>(sign);
      run->fuelButton = Ref<GameObject>(button);
      run->FuelPanel = Ref<GameObject>(widgets.panel);
      run->fuelCountSlider = Ref<ui::Slider>(widgets.slider);
      run->fuelLiters = Ref<ui::Text>(widgets.litres);
      run->fuelFiyat = Ref<ui::Text>(widgets.price);
    });
    // Written after Make, which creates the store, and before the load, so the tank starts from
    // this value.
    prefkeys::Write(prefs(), prefkeys::kSavedFuel, savedFuel);
    prefkeys::Write(prefs(), prefkeys::kGameScore, money);
    world().LoadSceneNow(0);
    Frames(2);  // the saved fuel is in the tank after the first frame, on the gauge after the second
  }
  // Opens the panel and slides to `target` litres; the texts follow on the next frame.
  void SlideTo(float target) {
    run->FuelPanelAc();
    widgets.slider->SetValue(target);
    Frames(1);
  }

  // Borrowed from the current world; each Open points them at the objects of its new scene.
  FuelModule* tank = nullptr;
  CanvasControl* run = nullptr;
  ui::Image* gauge = nullptr;
  GameObject* sign = nullptr;
  GameObject* button = nullptr;
  PanelWidgets widgets;
};

// 20 of 50 litres fills 0.4 of the gauge. The tank is changed directly, so each change needs a
// frame before the gauge and sign follow.
TEST_F(HudFuel, TheGaugeShowsTheTankOutOfFiftyAndTheSignOnlyBelowZero) {
  Open(20, 0);
  EXPECT_FLOAT_EQ(gauge->fillAmount(), 0.4f);
  EXPECT_FALSE(sign->activeSelf());
  tank->amount = 0;
  Frames(1);
  EXPECT_FLOAT_EQ(gauge->fillAmount(), 0);
  EXPECT_FALSE(sign->activeSelf()) << "an empty tank at exactly 0 shows no sign";
  tank->amount = -0.01f;
  Frames(1);
  EXPECT_TRUE(sign->activeSelf());
}

// The slider stands for the level after refuelling, not for the amount bought: 30 - 20 = 10
// litres, at 5 dollars each.
TEST_F(HudFuel, TenLitresOnTopOfTwentyShowTenLitresAndFiftyDollars) {
  Open(20, 51);
  SlideTo(30);
  EXPECT_TRUE(widgets.panel->activeSelf());
  EXPECT_EQ(widgets.litres->text, "10 lt");
  EXPECT_EQ(widgets.price->text, "50 $");
}

// Ten litres cost 50. With 51 dollars one is left and the sale goes through; with 50 nothing would
// be left, so it is refused.
TEST_F(HudFuel, APurchaseMustLeaveAtLeastOneDollar) {
  struct Case {
    int money;
    bool bought;
  };
  for (const Case c : {Case{51, true}, Case{80, true}, Case{50, false}, Case{0, false}}) {
    SCOPED_TRACE(c.money);
    Open(20, c.money);
    SlideTo(30);
    run->buyFuelButton();
    if (c.bought) {
      // These are checked with no frame after the press, so the payment, the tank, the saved fuel
      // and the closing of the panel must all happen inside buyFuelButton.
      EXPECT_EQ(Money(), c.money - 50);
      EXPECT_EQ(tank->amount, 30);
      EXPECT_EQ(Saved(), 30);
      EXPECT_FALSE(run->isFuelOpen);
      EXPECT_FALSE(widgets.panel->activeSelf());
    } else {
      EXPECT_EQ(Money(), c.money) << "refused in silence";
      EXPECT_EQ(tank->amount, 20);
      EXPECT_EQ(Saved(), 20);
      EXPECT_TRUE(widgets.panel->activeSelf());
    }
  }
}

// The slider stays at the tank's level, so the cost is 0, but 0 - 0 still leaves less than the one
// dollar a purchase must leave. The panel stays open.
TEST_F(HudFuel, WithNoMoneyEvenNothingCannotBeBought) {
  Open(20, 0);
  SlideTo(20);
  run->buyFuelButton();
  EXPECT_TRUE(run->isFuelOpen);
}

// The frame inside SlideTo pushes the slider from 12 back up to the tank's 20. The text is read
// one frame later, when it is worked out from the corrected value.
TEST_F(HudFuel, TheSliderCannotGoBelowTheTank) {
  Open(20, 100);
  SlideTo(12);
  EXPECT_EQ(widgets.slider->value(), 20) << "fuel cannot be sold";
  Frames(1);
  EXPECT_EQ(widgets.litres->text, "0 lt");
}

// 2.35 litres cost 11.75 dollars: the label rounds this to 12, while the purchase drops the
// fraction and takes 11. The tank still gets the full 2.35 litres.
TEST_F(HudFuel, AFractionShowsRoundedButIsChargedInWholeDollarsDown) {
  Open(20, 100);
  SlideTo(22.35f);
  EXPECT_EQ(widgets.price->text, "12 $");
  run->buyFuelButton();
  EXPECT_EQ(Money(), 100 - 11);
  EXPECT_FLOAT_EQ(tank->amount, 22.35f);
}

// The first visit leaves 40 on the slider and the tank falls to 10 while the panel is closed.
// Opening must reset the level at once: buying then means 10 - 10 = 0 litres for 0 dollars,
// without waiting for a frame to correct the slider.
TEST_F(HudFuel, ABuyRightAfterOpeningFillsNothingRatherThanAStaleLevel) {
  Open(20, 100);
  SlideTo(40);
  run->FuelPanelKapat();
  tank->amount = 10;
  run->FuelPanelAc();  // no frame between opening and buying
  run->buyFuelButton();
  EXPECT_EQ(tank->amount, 10);
  EXPECT_EQ(Money(), 100);
}

// ---- the station zone ----

class StationZone : public Fixture {
 protected:
  void Open() {
    Make([this](World& w) {
      // The zone reacts to trigger contacts, so this scene needs the physics system that the HUD
      // and menu scenes do without.
      w.AddSystem<Physics>();
      GameObject& canvas = w.CreateObject("Canvas");
      run = &canvas.AddComponent<CanvasControl>();
      button = &w.CreateObject("FuelButton", &canvas.transform());
      button->SetActive(false);
      run->fuelButton = Ref<GameObject>(button);
      GameObject& zone = w.CreateObject("RefuelZone");
      BoxCollider& trigger = zone.AddComponent<BoxCollider>();
      trigger.isTrigger = true;
      // The zone sits around the origin and reaches 4 units along x, so a box at x 40 is well
      // outside.
      trigger.size = {8, 3, 8};
      zone.AddComponent<BidonControl>();
    });
    world().LoadSceneNow(0);
  }
  // A kinematic box with the tag, teleported in and out of the zone.
  GameObject& Mover(const char* tag) {
    GameObject& o = world().CreateObject(tag);
    o.SetTag(tag);
    o.AddComponent<BoxCollider>().size = {1, 1, 1};
    // Kinematic, so gravity and contacts do not move the box and it stays where the test puts it.
    o.AddComponent<Rigidbody>().isKinematic = true;
    o.transform().SetPosition({40, 0, 0});
    return o;
  }
  // The extra frames give physics time to notice the new overlap, or its end, and tell the zone.
  void MoveTo(GameObject& o, Vector3 at) {
    o.transform().SetPosition(at);
    Frames(3);
  }

  CanvasControl* run = nullptr;
  GameObject* button = nullptr;
};

TEST_F(StationZone, OnlyTheTrucksBodyShowsTheFuelButtonWhileInside) {
  Open();
  GameObject& body = Mover("Body");
  GameObject& trailer = Mover("Trailer");
  Frames(2);
  MoveTo(trailer, {0, 0, 0});
  EXPECT_FALSE(button->activeSelf()) << "other colliders are ignored";
  MoveTo(body, {0, 0, 0});
  EXPECT_TRUE(button->activeSelf());
  // The trailer leaves while the body is still inside. The exit has to be filtered by tag just
  // like the entry, or the button would vanish too early.
  MoveTo(trailer, {40, 0, 0});
  EXPECT_TRUE(button->activeSelf());
  MoveTo(body, {40, 0, 0});
  EXPECT_FALSE(button->activeSelf());
}

// ---- the menu ----

class MenuFuel : public Fixture {
 protected:
  // There is no truck in this scene: the shop works on the saved fuel in the prefs instead of on a
  // live tank. One frame after loading is enough here.
  void Open(float savedFuel, int money) {
    Make([this](World& w) {
      GameObject& bar = w.CreateObject("TopBar");
      shop = &bar.AddComponent<FuelBuyScript>();
      gauge = &w.CreateObject("FuelGauge", &bar.transform()).AddComponent<ui::Image>();
      percent = &w.CreateObject("FuelPercent", &bar.transform()).AddComponent<ui::Text>();
      broke = &w.CreateObject("NotEnoughMoney", &bar.transform());
      broke->SetActive(false);
      widgets = MakePanel(w, bar.transform());
      shop->FuelPanel = Ref<GameObject>(widgets.panel);
      shop->fuelCountSlider = Ref<ui::Slider>(widgets.slider);
      shop->fuelLiters = Ref<ui::Text>(widgets.litres);
      shop->fuelFiyat = Ref<ui::Text>(widgets.price);
      shop->fuelImage = Ref<ui::Image>(gauge);
      shop->fuelPercentText = Ref<ui::Text>(percent);
      shop->notEnoughMoney = Ref<GameObject>(broke);
    });
    prefkeys::Write(prefs(), prefkeys::kSavedFuel, savedFuel);
    prefkeys::Write(prefs(), prefkeys::kGameScore, money);
    world().LoadSceneNow(0);
    Frames(1);
  }

  FuelBuyScript* shop = nullptr;
  ui::Image* gauge = nullptr;
  ui::Text* percent = nullptr;
  GameObject* broke = nullptr;
  PanelWidgets widgets;
};

// From 20 to 50 is 30 litres for 150 dollars, which leaves 150 of the 300. The gauge and
// percentage are read with no frame in between, so the purchase itself must refresh them.
TEST_F(MenuFuel, BuyingFillsTheSavedFuelAndTheMenuGauge) {
  Open(20, 300);
  shop->FuelPanelAc();
  EXPECT_EQ(widgets.slider->value(), 20) << "starts from the saved fuel";
  widgets.slider->SetValue(50);
  Frames(1);
  EXPECT_EQ(widgets.litres->text, "30 lt");
  EXPECT_EQ(widgets.price->text, "150 $");
  shop->buyFuelButton();
  EXPECT_EQ(Money(), 150);
  EXPECT_EQ(Saved(), 50);
  EXPECT_FALSE(widgets.panel->activeSelf());
  EXPECT_FLOAT_EQ(gauge->fillAmount(), 1);
  EXPECT_EQ(percent->text, "100%");
}

// From 10 to 30 is 20 litres for 100 dollars. That would leave 0, so the sale is refused under the
// same one-dollar rule as in the HUD, but here with a message.
TEST_F(MenuFuel, NotEnoughMoneySaysSoAndKeepsEverything) {
  Open(10, 100);
  shop->FuelPanelAc();
  widgets.slider->SetValue(30);  // 100 $, all the money
  Frames(1);
  shop->buyFuelButton();
  EXPECT_TRUE(broke->activeSelf());
  EXPECT_TRUE(widgets.panel->activeSelf());
  EXPECT_EQ(Money(), 100);
  EXPECT_EQ(Saved(), 10);
  shop->FuelPanelKapat();
  shop->FuelPanelAc();
  EXPECT_FALSE(broke->activeSelf()) << "a new visit starts without the old message";
}

// The cost is the difference times 5 with the fraction dropped, and no less than 0: 22.35 from 20
// gives 11.75, charged as 11, and a target of 10 below a level of 20 costs nothing instead of
// paying out 50.
TEST(FuelCost, WholeDollarsDownAndNeverAPayout) {
  struct Case {
    float target, first;
    int cost;
  };
  for (const Case c :
       {Case{30, 20, 50}, Case{22.35f, 20, 11}, Case{20, 20, 0}, Case{10, 20, 0}, Case{50, 0, 250}})
    EXPECT_EQ(fuel::Cost(c.target, c.first), c.cost) << c.target << " from " << c.first;
}

}  // namespace
}  // namespace hh::test
