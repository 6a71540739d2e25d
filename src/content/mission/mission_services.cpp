/*
 * Puts advertising into a mission that already stands. It hooks interstitial requests onto the
 * buttons that leave the mission, adds a rewarded free-fuel button by the gauges and another on
 * the game-over card. The gauge button is shared by two components on the canvas: one shows it
 * when the tank is empty, the other hides it. Both read the tank through the canvas's
 * CanvasControl, so that must exist before this runs.
 */
#include "content/mission/mission_services.h"

#include "content/menu/menu_icons.h"
#include "content/menu/menu_services.h"
#include "content/menu/menu_widgets.h"
#include "content/mission/driving_hud.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "services/ads_manager.h"
#include "services/open_free_fuel_panel.h"
#include "services/scren_shot_capture.h"

namespace hh::content {

HH_BIND(FreeFuelOffer) {
  b.field("cvControl", &FreeFuelOffer::cvControl);
  b.field("freeFuelButton", &FreeFuelOffer::freeFuelButton);
}

// Only ever switches the button on, and only while it is off, so an empty tank doesn't repeat the
// call every frame. Without a run, tank or button it does nothing.
void FreeFuelOffer::Update() {
  CanvasControl* run = cvControl.get();
  FuelModule* tank = run ? run->fuelModule.get() : nullptr;
  GameObject* button = freeFuelButton.get();
  if (tank && button && tank->amount <= 0 && !button->activeSelf()) button->SetActive(true);
}

namespace {

namespace M = menu;
namespace S = menu::style;

// Leaving the mission: pause panel, game-over panel and result panel.
constexpr const char* kLeaveButtons[] = {"StopPanel/Card/Restart", "StopPanel/Card/MainMenu",
                                         "GameOverPanel/Card/Restart", "GameOverPanel/Card/MainMenu",
                                         "FinishPanel/Card/Continue"};

// Top right under the camera button, clear of the banner at the top centre and the minimap.
GameObject& BuildFreeFuelButton(World& w, Transform& canvas, AdsManager& ads) {
  GameObject* gauges = w.FindByPath(w.PathOf(canvas.gameObject()) + "/Gauges");
  Transform& parent = gauges ? gauges->transform() : canvas;
  ui::Button& button = M::MakeButton(w, parent, "FreeFuel", "", {{-210, -330}, {380, 84}}, S::kAccent);
  ui::RectTransform& r = *button.GetComponent<ui::RectTransform>();
  // Both anchors sit on the parent's top right corner, so the offset (-210, -330) counts left and
  // down from there.
  r.SetAnchors({1, 1}, {1, 1});
  M::FuelCanIcon(w, button.transform(), "Icon", {{-150, 0}, {56, 56}});
  M::Label(w, button.transform(), "Label", "FREE FUEL: WATCH AD", {{30, 0}, {310, 80}}, S::kSmallSize)
      .fontStyle = ui::FontStyle::Bold;
  button.onClick.AddPersistent(ads, "ShowRewardedVideoFUEL");
  return button.gameObject();
}

}  // namespace

void BuildMissionServices(World& world, const DrivingHud& hud) {
  // The banner sits at the top centre: at the bottom it would hide the truck and trailer of the chase
  // view.
  AdsManager& manager = menu::BuildAdManagers(world, ads::AdPosition::Top);
  manager.gameObject().AddComponent<ScrenShotCapture>().superSize = 2;
  GameObject& canvas = hud.canvas->gameObject();
  const std::string at = world.PathOf(canvas) + "/";
  for (const char* path : kLeaveButtons) {
    GameObject* o = world.FindByPath(at + path);
    // A path that finds no object or no Button is skipped without a message, so a renamed panel or
    // card silently loses its interstitial.
    if (ui::Button* b = o ? o->GetComponent<ui::Button>() : nullptr)
      b->onClick.AddPersistent(manager, "ShowInterstitial");
  }
  CanvasControl* run = canvas.GetComponent<CanvasControl>();
  GameObject& button = BuildFreeFuelButton(world, canvas.transform(), manager);
  OpenFreeFuelPanel& hide = canvas.AddComponent<OpenFreeFuelPanel>();
  hide.cvControl = Ref<CanvasControl>(run);
  hide.freeFuelButton = Ref<GameObject>(&button);
  // The game-over panel of an empty tank offers the same reward.
  if (GameObject* card = world.FindByPath(at + "GameOverPanel/Card")) {
    // This one is not handed to the show and hide components; it appears and goes with its card.
    ui::Button& again =
        M::MakeButton(world, card->transform(), "FreeFuel", "FREE FUEL: WATCH AD", {{0, 30}, {480, 100}});
    again.onClick.AddPersistent(manager, "ShowRewardedVideoFUEL");
  }
  FreeFuelOffer& offer = canvas.AddComponent<FreeFuelOffer>();
  offer.cvControl = Ref<CanvasControl>(run);
  offer.freeFuelButton = Ref<GameObject>(&button);
}

}  // namespace hh::content
