#include "content/mission/mission_guidance.h"

#include <limits>

#include "content/menu/menu_widgets.h"
#include "content/mission/driving_hud.h"
#include "content/mission/machine_jobs.h"
#include "content/mission/mission_minimap.h"
#include "content/mission/mission_route.h"
#include "platform/core/world.h"
#include "platform/minimap/minimap_view.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_items.h"
#include "platform/ui/text.h"
#include "shell/guidance_arrow.h"
#include "shell/log_attechment_next_mis_info.h"
#include "shell/open_next_location.h"
#include "shell/pref_keys.h"
#include "shell/route_guidance.h"

namespace hh::content {

namespace M = menu;

namespace {

constexpr Color kBadge{0.08f, 0.09f, 0.1f,
                       0.7f};  // a little darker than the HUD's panels: it sits over the world
constexpr Color kDial{0.15f, 0.15f, 0.17f, 0.9f};
constexpr Color kPointer{1.0f, 0.55f, 0.05f, 1};  // the truck's colour on the minimap
// At the top centre under the banner, where the eyes rest on the road ahead: "right" on the dial reads
// as right of the view. The pause button and the gear display hold the top right, the info panel sits
// below it.
constexpr M::Place kBadgePlace{{0, -150}, {300, 104}};
constexpr float kDialSize = 88;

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

// A bold text beside the dial that shrinks to fit its box ("DELIVER", "1.2km").
ui::Text& FittedLabel(World& world, Transform& parent, const char* name, M::Place place, int size) {
  ui::Text& t = M::Label(world, parent, name, "", place, size, ui::TextAnchor::MiddleLeft);
  t.fontStyle = ui::FontStyle::Bold;
  t.bestFit = true;
  t.minSize = 14;
  t.maxSize = size;
  return t;
}

// The arrow leads along the mission's drive: its loading leg ends where the way passes nearest the
// loading spot.
void FollowTheRoads(World& world, GuidanceArrow& arrow, int mission) {
  arrow.roadPath = RoutePathOf(world, mission);
  const Vector3 loading = LoadingSpotOf(world, mission);
  float best = std::numeric_limits<float>::max();
  for (size_t i = 0; i < arrow.roadPath.size(); ++i) {
    const Vector3 p = arrow.roadPath[i];
    const float d = Vector3::GroundDistance(p, loading);
    if (d < best) best = d, arrow.loadingIndex = i;
  }
}

GuidanceArrow& BuildArrow(World& world, const DrivingHud& hud, RouteGuidance& guidance, int mission) {
  ui::Image& badge = M::Box(world, hud.controlPanel->transform(), "GuidanceArrow", kBadgePlace, kBadge);
  ui::RectTransform& r = *badge.GetComponent<ui::RectTransform>();
  r.SetAnchors({0.5f, 1}, {0.5f, 1});
  badge.gameObject().AddComponent<ui::Badge>();  // the layout keeps every control clear of it
  GameObject& face = M::Element(world, r.transform(), "Face", {{0, 0}, kBadgePlace.size}).gameObject();
  ui::Image& dial = M::Box(world, face.transform(), "Dial", {{-96, 0}, {kDialSize, kDialSize}}, kDial);
  dial.sprite = "Circle";
  GuidanceArrow& arrow = badge.gameObject().AddComponent<GuidanceArrow>();
  ui::RectTransform* pointer = nullptr;
  BuildPointer(world, dial.transform(), pointer);
  arrow.pointer = Ref<ui::RectTransform>(pointer);
  arrow.stageText = Ref<ui::Text>(
      &FittedLabel(world, face.transform(), "Stage", {{46, 26}, {180, 36}}, M::style::kSmallSize));
  arrow.distanceText =
      Ref<ui::Text>(&FittedLabel(world, face.transform(), "Distance", {{46, -16}, {180, 52}}, 44));
  arrow.face = Ref<GameObject>(&face);
  arrow.guidance = Ref<RouteGuidance>(&guidance);
  arrow.loadingWord = WorkWordOf(mission);
  arrow.deliveryWord = NextWordOf(mission);
  FollowTheRoads(world, arrow, mission);
  return arrow;
}

}  // namespace

void BuildMissionGuidance(World& world, const DrivingHud& hud, MinimapView& minimap) {
  GameObject& root = world.CreateObject("Guidance");
  RouteGuidance& guidance = root.AddComponent<RouteGuidance>();
  GameObject* route = world.FindByPath("Route");
  guidance.openNextLoc = Ref<OpenNextLocation>(route ? route->GetComponent<OpenNextLocation>() : nullptr);
  const int mission = prefkeys::Read(world.prefs(), prefkeys::kSelectedMission);
  if (LogAttechmentNextMisInfo* counter = MissionCounterOf(world, mission)) {
    counter->blMinimap = Ref<MinimapView>(&minimap);
    guidance.logCounter = Ref<LogAttechmentNextMisInfo>(counter);
  }
  GameObject* truck = world.FindWithTag("Vehicle");
  guidance.vehicle = Ref<Transform>(truck ? &truck->transform() : nullptr);
  guidance.blMinimap = Ref<MinimapView>(&minimap);
  guidance.loadingColor = kMinimapLoading;
  guidance.deliveryColor = kMinimapDelivery;
  if (hud.controlPanel) BuildArrow(world, hud, guidance, mission);
}

}  // namespace hh::content
