#pragma once
// A small garage in a headless world: a menu that counts its advertisement calls and a tuning
// controller over three trucks of plain option objects, stepped by hand.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "shell/main_menu.h"
#include "shell/pref_keys.h"
#include "tuning/tuning_controller.h"

namespace hh::test {

// The menu as the garage sees it; counts the advertisement hook's calls.
class CountingMenu : public MainMenu {
  HH_CLASS(CountingMenu, MainMenu)

 public:
  int adverts = 0;
  void ReklamGoster() override { ++adverts; }
};

// Stands for the screen effect the garage switches: only whether it is enabled matters.
class BlurMarker : public Behaviour {
  HH_CLASS(BlurMarker, Behaviour)
};

class GarageTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;
  // Truck names differ from their positions, so a key that mixed the two would show.
  static constexpr const char* kNames[] = {"Hauler", "Tipper", "Logger"};
  static constexpr int kOptions = 4;

  World& world() { return *world_; }
  PrefsStore& prefs() { return world_->prefs(); }
  TuningController& garage() { return *garage_; }
  CountingMenu& menu() { return *menu_; }

  // Builds the garage on a store seeded by `seed`; `tweak` edits the controller before it starts.
  void Open(const std::function<void(PrefsStore&)>& seed = {},
            const std::function<void(TuningController&)>& tweak = {}) {
    world_ = std::make_unique<World>(
        WorldOptions{.prefsPath = "", .seed = 3, .echoLog = false, .captureLog = true});
    if (seed) seed(world_->prefs());
    menu_ = &world_->CreateObject("Menu").AddComponent<CountingMenu>();
    GameObject& root = world_->CreateObject("Garage");
    TuningController draft;
    for (int t = 0; t < 3; ++t) draft.TuningCar.push_back(Car(t));
    for (int c = 0; c < tuning::kCategoryCount; ++c) draft.CategoryImage.emplace_back();
    draft.butonlar = Ref<GameObject>(&Object("Buttons"));
    draft.colorPanel = Ref<GameObject>(&Object("ColourPanel"));
    draft.Buy = Ref<GameObject>(&Object("Buy"));
    draft.Fit = Ref<GameObject>(&Object("Fit"));
    draft.NotMoney = Ref<GameObject>(&Object("NotMoney"));
    draft.NotMoney->SetActive(false);
    draft.Locked = Ref<ui::Text>(&Object("Locked").AddComponent<ui::Text>());
    draft.PartPrice = Ref<ui::Text>(&Object("PartPrice").AddComponent<ui::Text>());
    blur_ = &Object("Blur").AddComponent<BlurMarker>();
    blur_->SetEnabled(false);
    draft.Blur = Ref<Behaviour>(blur_);
    draft.mainMenu = Ref<MainMenu>(menu_);
    if (tweak) tweak(draft);
    garage_ = &root.AddComponent<TuningController>(draft);
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_->Tick(kFrame);
  }
  // The menu shows another truck; the garage follows on the next frame.
  void ShowTruck(int truck) {
    menu_->currentVehicleNumber = truck;
    Frames(1);
  }

  // The option object of a truck, category and option, e.g. Part(2, 3, 1) is truck 2's hood 1.
  GameObject& Part(int truck, int category, int option) { return Named(PartName(truck, category, option)); }
  // Any object the fixture made, active or not.
  GameObject& Named(const std::string& name) { return *named_.at(name); }
  bool Shows(int truck, int category, int option) { return Part(truck, category, option).activeSelf(); }
  // Exactly one option of each category is on.
  int ShownOption(int truck, int category) {
    int shown = -1, count = 0;
    for (int o = 0; o < kOptions; ++o)
      if (Shows(truck, category, o)) shown = o, ++count;
    return count == 1 ? shown : -1;
  }
  int Money() { return prefkeys::Read(prefs(), prefkeys::kGameScore); }
  std::string Text(const Ref<ui::Text>& t) { return t->text; }
  bool BlurOn() const { return blur_->enabled(); }

  // Options cost 0, 1000, 1500 and 2000 in every category.
  static int PriceOf(int option) { return option == 0 ? 0 : 500 + 500 * option; }

 private:
  GameObject& Object(std::string name) {
    GameObject& o = world_->CreateObject(name);
    named_[name] = &o;
    return o;
  }
  static std::string PartName(int truck, int category, int option) {
    return std::string(kNames[truck]) + "/" + std::to_string(category) + "/" + std::to_string(option);
  }
  TuningController::TuningCars Car(int truck) {
    TuningController::TuningCars car;
    car.CarName = kNames[truck];
    const auto part = [&](int category, int option) {
      return Ref<GameObject>(&Object(PartName(truck, category, option)));
    };
    for (int o = 0; o < kOptions; ++o) {
      car.FrontBumpers.push_back({part(0, o), PriceOf(o), false});
      car.RearBumpers.push_back({part(1, o), PriceOf(o), false});
      car.SideSkirts.push_back({part(2, o), PriceOf(o), false});
      car.Hoods.push_back({part(3, o), PriceOf(o), false});
      car.Roofs.push_back({part(4, o), PriceOf(o), false});
      car.spoilers.push_back({part(5, o), PriceOf(o), false});
      // The four wheels of an option: this object stands for them all, the others follow it.
      Ref<GameObject> wheel = part(6, o);
      car.Wheels.push_back({wheel, Ref<GameObject>(&Object(PartName(truck, 6, o) + "RR")),
                            Ref<GameObject>(&Object(PartName(truck, 6, o) + "FL")),
                            Ref<GameObject>(&Object(PartName(truck, 6, o) + "RL")), PriceOf(o), false});
    }
    return car;
  }

  std::unique_ptr<World> world_;
  std::map<std::string, GameObject*> named_;
  CountingMenu* menu_ = nullptr;
  TuningController* garage_ = nullptr;
  BlurMarker* blur_ = nullptr;
};

}  // namespace hh::test
