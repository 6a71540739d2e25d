#include "content/mission/mission_route.h"

#include <string>

#include "content/menu/menu_widgets.h"
#include "content/mission/driving_hud.h"
#include "content/mission/mission_layout.h"
#include "content/mission/mission_town.h"
#include "content/world_kit.h"
#include "platform/core/world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "shell/ai_control.h"
#include "shell/finish.h"
#include "shell/gate_control.h"
#include "shell/info_text_control.h"
#include "shell/location_next_mis_info.h"
#include "shell/log_attechment_next_mis_info.h"
#include "shell/open_next_location.h"
#include "shell/pass_info.h"
#include "shell/pref_keys.h"

namespace hh::content {

namespace L = mission_layout;
namespace M = menu;
namespace S = menu::style;

namespace {

constexpr Vector3 kNorthBend{0, 0, L::kLoopHalfLength + L::kLoopHalfWidth};  // top of the loop
constexpr Vector3 kPlaceZoneSize{14, 4, 14};
constexpr Vector3 kGateZoneSize{7, 4, L::kYardWidth};
constexpr float kGateZoneAhead = 4;  // the zone lies on the road side of the gate

struct DataCache {
  std::unique_ptr<MissionRouteData> data;
};

GameObject& TriggerBox(World& world, Transform* parent, const char* name, Vector3 at, Vector3 size) {
  GameObject& zone = world.CreateObject(name, parent);
  zone.transform().SetPosition(at + Vector3{0, size.y * 0.5f, 0});
  BoxCollider& box = zone.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = size;
  return zone;
}

GameObject& MarkerAt(World& world, MaterialPalette& palette, GameObject& markers, const char* name,
                     Vector3 at) {
  GameObject& marker = PlaceMissionMarker(world, palette, markers, name, at);
  marker.SetActive(false);
  return marker;
}

struct Markers {
  GameObject* sawmill = nullptr;
  GameObject* warehouse = nullptr;
  GameObject* northBend = nullptr;
  GameObject* At(RoutePlace p) const {
    return p == RoutePlace::Sawmill ? sawmill : p == RoutePlace::Warehouse ? warehouse : northBend;
  }
};

// The loading place's zone and the finish zone of one mission, under its (inactive) root.
GameObject& BuildMissionRoot(World& world, GameObject& missions, int index, const Markers& markers,
                             PassInfo& guidance) {
  GameObject& root = world.CreateObject("Mission" + std::to_string(index), &missions.transform());
  const MissionRoute route = RouteOf(index);
  GameObject& loading =
      TriggerBox(world, &root.transform(), "LoadingZone", PlaceCentre(route.loading), kPlaceZoneSize);
  LocationNextMisInfo& arrival = loading.AddComponent<LocationNextMisInfo>();
  arrival.passInfo = Ref<PassInfo>(&guidance);
  if (GameObject* marker = markers.At(route.loading))
    arrival.ok = Ref<GameObject>(world.FindByPath(world.PathOf(*marker) + "/Arrow"));
  TriggerBox(world, &root.transform(), "FinishZone", PlaceCentre(route.finish), kPlaceZoneSize)
      .AddComponent<Finish>();
  root.SetActive(false);
  return root;
}

void BuildGateZone(World& world, const MissionTown& town) {
  GameObject* gateRoot = world.FindByPath("Gate");
  if (!town.gate || !gateRoot) return;
  const Vector3 at = L::kGate - Vector3{kGateZoneAhead, 0, 0};
  GameObject& zone = TriggerBox(world, nullptr, "GateZone", at, kGateZoneSize);
  zone.transform().SetParent(&gateRoot->transform(), true);
  zone.AddComponent<GateControl>().gate = Ref<GameObject>(town.gate);
}

// A text box at the top centre below the banner and the guidance arrow; a round button folds it away,
// a small one brings it back.
InfoTextControl& BuildInfoPanel(World& world, const DrivingHud& hud) {
  ui::RectTransform& panel =
      M::Element(world, hud.controlPanel->transform(), "InfoPanel", {{0, -290}, {980, 150}});
  panel.SetAnchors({0.5f, 1}, {0.5f, 1});
  ui::Image& box = M::Box(world, panel.transform(), "InfoImage", {{0, 0}, {980, 150}}, S::kPanel, true);
  ui::Text& text = M::Label(world, box.transform(), "Text", "", {{0, 0}, {900, 130}}, S::kSmallSize,
                            ui::TextAnchor::MiddleCenter);
  text.bestFit = true;
  text.minSize = 18;
  text.maxSize = S::kBodySize;
  ui::Button& close =
      M::MakeButton(world, panel.transform(), "CloseButton", "X", {{470, 55}, {64, 64}}, S::kQuiet);
  ui::Button& open =
      M::MakeButton(world, panel.transform(), "OpenButton", "INFO", {{0, 35}, {160, 64}}, S::kQuiet);
  open.gameObject().SetActive(false);
  InfoTextControl& info = panel.gameObject().AddComponent<InfoTextControl>();
  info.infoText = Ref<ui::Text>(&text);
  info.infoTextImage = Ref<GameObject>(&box.gameObject());
  info.openButton = Ref<GameObject>(&open.gameObject());
  info.closeButton = Ref<GameObject>(&close.gameObject());
  info.info_sc_object = MissionRouteDataOf(world).info;
  close.onClick.AddPersistent(info, "CloseInfoImage");
  open.onClick.AddPersistent(info, "OpenInfoImage");
  return info;
}

// The guidance of the chosen mission: the one info panel shows it, whichever mission runs.
std::shared_ptr<const MissionSCO> GuidanceOf(World& world) {
  const MissionRouteData& data = MissionRouteDataOf(world);
  const int mission = prefkeys::Read(world.prefs(), prefkeys::kSelectedMission);
  if (mission < 0 || mission >= int(data.guidance.size())) return nullptr;
  return data.guidance[size_t(mission)];
}

}  // namespace

const MissionRouteData& MissionRouteDataOf(World& world) {
  DataCache& cache = world.Statics<DataCache>();
  if (cache.data) return *cache.data;
  MissionData loaded = LoadMissionData(DefaultMissionDataPath(), world.log);
  auto data = std::make_unique<MissionRouteData>();
  data->info = std::make_shared<const InfoTextSO>(std::move(loaded.info));
  for (MissionSCO& texts : loaded.guidance)
    data->guidance.push_back(std::make_shared<const MissionSCO>(texts));
  cache.data = std::move(data);
  return *cache.data;
}

// Four routes between three places, repeated: the first four missions all differ.
MissionRoute RouteOf(int mission) {
  static const MissionRoute kRoutes[] = {{RoutePlace::Sawmill, RoutePlace::Warehouse},
                                         {RoutePlace::Warehouse, RoutePlace::Sawmill},
                                         {RoutePlace::Sawmill, RoutePlace::NorthBend},
                                         {RoutePlace::Warehouse, RoutePlace::NorthBend}};
  return kRoutes[size_t(mission < 0 ? 0 : mission) % std::size(kRoutes)];
}

Vector3 PlaceCentre(RoutePlace place) {
  switch (place) {
    case RoutePlace::Sawmill:
      return L::kLoadingPlace;
    case RoutePlace::Warehouse:
      return L::kDeliveryPlace;
    case RoutePlace::NorthBend:
      return kNorthBend;
  }
  return L::kLoadingPlace;
}

void BuildMissionRoute(World& world, MaterialPalette& palette, const MissionTown& town,
                       const DrivingHud& hud) {
  GameObject* markerRoot = world.FindByPath("Markers");
  if (!markerRoot) markerRoot = &world.CreateObject("Markers");
  const Markers markers{town.loadingMarker, town.deliveryMarker,
                        &MarkerAt(world, palette, *markerRoot, "NorthBend", kNorthBend)};

  InfoTextControl& info = BuildInfoPanel(world, hud);
  PassInfo& guidance = info.gameObject().AddComponent<PassInfo>();
  guidance.infoTextControl = Ref<InfoTextControl>(&info);
  guidance.missionSCO = GuidanceOf(world);

  GameObject& route = world.CreateObject("Route");
  OpenNextLocation& targets = route.AddComponent<OpenNextLocation>();
  GameObject& missions = world.CreateObject("Missions");
  std::vector<Ref<GameObject>> roots;
  for (int i = 0; i < kMissionCount; ++i) {
    roots.emplace_back(&BuildMissionRoot(world, missions, i, markers, guidance));
    const MissionRoute r = RouteOf(i);
    targets.nextPosition.push_back(
        {Ref<GameObject>(markers.At(r.loading)), Ref<GameObject>(markers.At(r.finish))});
  }
  BuildGateZone(world, town);

  GameObject* trailer = world.FindByPath("Trailer");
  if (GameObject* zone = world.FindByPath("Trailer/LoadZone")) {
    LogAttechmentNextMisInfo& counter = zone->AddComponent<LogAttechmentNextMisInfo>();
    counter.passInfo = Ref<PassInfo>(&guidance);
    counter.openNextLoc = Ref<OpenNextLocation>(&targets);
  }
  // Added last: its creation call may leave the trailer behind, and everything above is in place.
  AIControl& setUp = route.AddComponent<AIControl>();
  setUp.Missions = std::move(roots);
  setUp.vagon1 = Ref<GameObject>(trailer);
}

}  // namespace hh::content
