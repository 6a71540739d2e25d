#include "content/mission/mission_guidance.h"

#include "content/menu/menu_widgets.h"
#include "content/mission/driving_hud.h"
#include "content/mission/mission_minimap.h"
#include "platform/core/world.h"
#include "platform/minimap/minimap_view.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_items.h"
#include "platform/ui/text.h"
#include "shell/guidance_arrow.h"
#include "shell/log_attechment_next_mis_info.h"
#include "shell/open_next_location.h"
#include "shell/route_guidance.h"

namespace hh::content {

namespace M = menu;

namespace {

constexpr Color kBadge{0.08f, 0.09f, 0.1f,
                       0.7f};  // a little darker than the HUD's panels: it sits over the world
constexpr Color kDial{0.15f, 0.15f, 0.17f, 0.9f};
constexpr Color kPointer{1.0f, 0.55f, 0.05f, 1};  // the truck's colour on the minimap
// Beside the minimap, from the HUD's top left corner: the way to go next to the map of it, clear of the
// fuel button below the map, the sign over its top and the info panel in the middle.
constexpr M::Place kBadgePlace{{410, -280}, {106, 200}};
constexpr float kDialSize = 84;

// A pointer drawn pointing up: a shaft under a chevron, both of rounded bars.
void BuildPointer(World& world, Transform& dial, ui::RectTransform*& pointer) {
  ui::RectTransform& p = M::Element(world, dial, "Pointer", {{0, 0}, {kDialSize, kDialSize}});
  M::Box(world, p.transform(), "Shaft", {{0, 2}, {12, 48}}, kPointer);
  ui::Image& left = M::Box(world, p.transform(), "HeadLeft", {{-11, 16}, {12, 36}}, kPointer);
  left.transform().SetLocalEulerAngles({0, 0, -45});
  ui::Image& right = M::Box(world, p.transform(), "HeadRight", {{11, 16}, {12, 36}}, kPointer);
  right.transform().SetLocalEulerAngles({0, 0, 45});
  pointer = &p;
}

// A bold centred text that shrinks to fit its box ("DELIVER", "1.2km").
ui::Text& FittedLabel(World& world, Transform& parent, const char* name, M::Place place, int size) {
  ui::Text& t = M::Label(world, parent, name, "", place, size);
  t.fontStyle = ui::FontStyle::Bold;
  t.bestFit = true;
  t.minSize = 14;
  t.maxSize = size;
  return t;
}

GuidanceArrow& BuildArrow(World& world, const DrivingHud& hud, RouteGuidance& guidance) {
  ui::Image& badge = M::Box(world, hud.controlPanel->transform(), "GuidanceArrow", kBadgePlace, kBadge);
  ui::RectTransform& r = *badge.GetComponent<ui::RectTransform>();
  r.SetAnchors({0, 1}, {0, 1});
  badge.gameObject().AddComponent<ui::Badge>();  // the layout keeps every control clear of it
  GameObject& face = M::Element(world, r.transform(), "Face", {{0, 0}, kBadgePlace.size}).gameObject();
  ui::Image& dial = M::Box(world, face.transform(), "Dial", {{0, 50}, {kDialSize, kDialSize}}, kDial);
  dial.sprite = "Circle";
  GuidanceArrow& arrow = badge.gameObject().AddComponent<GuidanceArrow>();
  ui::RectTransform* pointer = nullptr;
  BuildPointer(world, dial.transform(), pointer);
  arrow.pointer = Ref<ui::RectTransform>(pointer);
  arrow.stageText = Ref<ui::Text>(&FittedLabel(world, face.transform(), "Stage", {{0, -18}, {100, 30}}, 22));
  arrow.distanceText =
      Ref<ui::Text>(&FittedLabel(world, face.transform(), "Distance", {{0, -64}, {100, 46}}, 34));
  arrow.face = Ref<GameObject>(&face);
  arrow.guidance = Ref<RouteGuidance>(&guidance);
  return arrow;
}

}  // namespace

void BuildMissionGuidance(World& world, const DrivingHud& hud, MinimapView& minimap) {
  GameObject& root = world.CreateObject("Guidance");
  RouteGuidance& guidance = root.AddComponent<RouteGuidance>();
  GameObject* route = world.FindByPath("Route");
  guidance.openNextLoc = Ref<OpenNextLocation>(route ? route->GetComponent<OpenNextLocation>() : nullptr);
  GameObject* zone = world.FindByPath("Trailer/LoadZone");
  if (auto* counter = zone ? zone->GetComponent<LogAttechmentNextMisInfo>() : nullptr) {
    counter->blMinimap = Ref<MinimapView>(&minimap);
    guidance.logCounter = Ref<LogAttechmentNextMisInfo>(counter);
  }
  GameObject* truck = world.FindWithTag("Vehicle");
  guidance.vehicle = Ref<Transform>(truck ? &truck->transform() : nullptr);
  guidance.blMinimap = Ref<MinimapView>(&minimap);
  guidance.loadingColor = kMinimapLoading;
  guidance.deliveryColor = kMinimapDelivery;
  if (hud.controlPanel) BuildArrow(world, hud, guidance);
}

}  // namespace hh::content
