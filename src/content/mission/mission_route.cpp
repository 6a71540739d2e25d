#include "content/mission/mission_route.h"

#include <string>
#include <string_view>

#include "content/menu/menu_widgets.h"
#include "content/mission/driving_hud.h"
#include "content/mission/machine_jobs.h"
#include "content/mission/mission_layout.h"
#include "content/mission/mission_town.h"
#include "content/mission/road_network.h"
#include "content/world_kit.h"
#include "platform/core/world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/ui/button.h"
#include "platform/ui/key_bindings.h"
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

namespace M = menu;
namespace S = menu::style;

namespace {

constexpr Vector3 kPlaceZoneSize{14, 4, 14};
constexpr Vector3 kGateZoneSize{7, 4, 12};
constexpr float kGateInside = 3;     // the gate stands a little inside the camp's mouth
constexpr float kGateZoneAhead = 5;  // its zone lies on the road side of the gate
constexpr float kGateWidth = mission_layout::kTrackWidth + 2;
constexpr float kStartDepth = 9;  // the truck stands this far into its start pad, facing out
constexpr float kParkAside = 0.3f, kParkIn = 0.2f;  // a job's finish, in parts of its site's pad

const MissionPlan kPlans[kMissionCount] = {
    {"TownDepot", "ForestYard", "Sawmill"},
    {"TownDepot", "RiverClearing", "BuildersYard"},
    {"TownDepot", "PineRidge", "TimberDepot"},
    {"TownDepot", "NorthYard", "BridgeSite"},
    {"Quarry", "Quarry", "Quarry"},
    {"GravelPit", "BuildingSite", "BuildingSite"},
    {"EastDepot", "HighCamp", "ValleySawmill"},
    {"VillageStrip", "VillageStrip", "VillageStrip"},
    {"NorthDepot", "NorthernCamp", "PaperMill"},
    {"EastDepot", "EastForest", "HarbourQuay"},
    {"TownDepot", "WestCamp", "ViaductSite"},
    {"LogYard", "LogYard", "LogYard"},
    {"FarmField", "FarmField", "FarmField"},
};
constexpr const char* kInfoKeys = "Tab";  // the pad's right stick press is getting out and in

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

// One marker per place any mission uses, hidden until its mission shows it.
class Markers {
 public:
  Markers(World& world, MaterialPalette& palette) : world_(world), palette_(palette) {
    root_ = world.FindByPath("Markers");
    if (!root_) root_ = &world.CreateObject("Markers");
  }
  GameObject& At(const char* place, Vector3 spot) {
    if (GameObject* existing = world_.FindByPath(std::string("Markers/") + place)) return *existing;
    GameObject& marker = PlaceMissionMarker(world_, palette_, *root_, place, spot);
    marker.SetActive(false);
    return marker;
  }

 private:
  World& world_;
  MaterialPalette& palette_;
  GameObject* root_ = nullptr;
};

// The swing gate at a loading camp's mouth, and the zone in front of it that opens it.
void BuildGate(World& world, MaterialPalette& palette, GameObject& root, const PlaceFrame& camp) {
  const art::Pose pose{camp.At({0, 0, kGateInside}), camp.rotation};
  GameObject& gate = PlaceSwingGate(world, palette, &root.transform(), pose, kGateWidth);
  GameObject& zone =
      TriggerBox(world, nullptr, "GateZone", camp.At({0, 0, kGateInside - kGateZoneAhead}), kGateZoneSize);
  zone.transform().SetRotation(camp.rotation);
  zone.transform().SetParent(&gate.transform(), true);
  zone.AddComponent<GateControl>().gate = Ref<GameObject>(world.FindByPath(world.PathOf(gate) + "/Hinge"));
}

// The loading place's zone and the finish zone of one mission, under its (inactive) root.
GameObject& BuildMissionRoot(World& world, MaterialPalette& palette, GameObject& missions, int index,
                             Markers& markers, PassInfo& guidance, OpenNextLocation& targets) {
  GameObject& root = world.CreateObject("Mission" + std::to_string(index), &missions.transform());
  const MissionPlan plan = PlanOf(index);
  const Vector3 loadingSpot = LoadingSpotOf(world, index), finishSpot = FinishSpotOf(world, index);
  GameObject& loadingMarker = markers.At(plan.loading, loadingSpot);
  GameObject& finishMarker = plan.finish == plan.loading
                                 ? markers.At((std::string(plan.finish) + "Finish").c_str(), finishSpot)
                                 : markers.At(plan.finish, finishSpot);
  const Quaternion facing = FrameOf(RoadNetwork::Of(world), plan.loading).rotation;
  GameObject& loading = TriggerBox(world, &root.transform(), "LoadingZone", loadingSpot, kPlaceZoneSize);
  loading.transform().SetRotation(facing);
  LocationNextMisInfo& arrival = loading.AddComponent<LocationNextMisInfo>();
  arrival.passInfo = Ref<PassInfo>(&guidance);
  arrival.ok = Ref<GameObject>(world.FindByPath(world.PathOf(loadingMarker) + "/Arrow"));
  GameObject& finish = TriggerBox(world, &root.transform(), "FinishZone", finishSpot, kPlaceZoneSize);
  finish.transform().SetRotation(FrameOf(RoadNetwork::Of(world), plan.finish).rotation);
  finish.AddComponent<Finish>();
  if (!IsMachineJob(index)) BuildGate(world, palette, root, FrameOf(RoadNetwork::Of(world), plan.loading));
  targets.nextPosition.push_back({Ref<GameObject>(&loadingMarker), Ref<GameObject>(&finishMarker)});
  root.SetActive(false);
  return root;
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
  // One key folds and opens it, so a keyboard or pad player can clear the view too.
  close.gameObject().AddComponent<ui::KeyButton>().keys = kInfoKeys;
  open.gameObject().AddComponent<ui::KeyButton>().keys = kInfoKeys;
  KeyCap(world, close.transform(), "TAB", {0.5f, 1}, {0, 24});  // above: the text runs under it
  KeyCap(world, open.transform(), "TAB", {1, 0.5f}, {44, 0});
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

MissionPlan PlanOf(int mission) {
  return kPlans[size_t(mission >= 0 && mission < kMissionCount ? mission : 0)];
}

bool IsMachineJob(int mission) {
  return AIControl::IsTrailerless(mission);
}

// A machine that works where it starts faces its work; everything else faces the way out.
art::Pose StartPoseOf(World& world, int mission) {
  const MissionPlan plan = PlanOf(mission);
  const PlaceFrame f = FrameOf(RoadNetwork::Of(world), plan.start);
  return {f.At({0, 0, kStartDepth}),
          std::string_view(plan.start) == plan.loading ? f.rotation : f.Turned(180)};
}

// A camp's crane loads the trailer standing along the pad's middle; a delivery takes it in the middle.
Vector3 LoadingSpotOf(World& world, int mission) {
  return FrameOf(RoadNetwork::Of(world), PlanOf(mission).loading).centre();
}

// A job that finishes where it works parks near the site's mouth, clear of the work in the middle.
Vector3 FinishSpotOf(World& world, int mission) {
  const MissionPlan plan = PlanOf(mission);
  const PlaceFrame f = FrameOf(RoadNetwork::Of(world), plan.finish);
  if (std::string_view(plan.finish) != plan.loading) return f.centre();
  return f.At({f.size.x * kParkAside, 0, f.size.y * kParkIn});
}

std::vector<Vector3> RoutePathOf(World& world, int mission) {
  const RoadNetwork& network = RoadNetwork::Of(world);
  const MissionPlan plan = PlanOf(mission);
  std::vector<Vector3> path;
  const char* legs[][2] = {{plan.start, plan.loading}, {plan.loading, plan.finish}};
  for (const auto& leg : legs) {
    // Within one site the drive is across its pad: from the start to the work, on to the finish.
    if (std::string_view(leg[0]) == leg[1]) {
      if (path.empty()) path.push_back(StartPoseOf(world, mission).position);
      path.push_back(&leg == &legs[0] ? LoadingSpotOf(world, mission) : FinishSpotOf(world, mission));
      continue;
    }
    std::vector<Vector3> part = network.Path(network.NodeOfPlace(leg[0]), network.NodeOfPlace(leg[1]));
    path.insert(path.end(), part.begin() + (path.empty() || part.empty() ? 0 : 1), part.end());
  }
  return path;
}

float RouteLengthOf(World& world, int mission) {
  const std::vector<Vector3> path = RoutePathOf(world, mission);
  float metres = 0;
  for (size_t i = 1; i < path.size(); ++i) metres += Vector3::Distance(path[i], path[i - 1]);
  return metres;
}

void BuildMissionRoute(World& world, MaterialPalette& palette, const DrivingHud& hud) {
  Markers markers(world, palette);
  InfoTextControl& info = BuildInfoPanel(world, hud);
  PassInfo& guidance = info.gameObject().AddComponent<PassInfo>();
  guidance.infoTextControl = Ref<InfoTextControl>(&info);
  guidance.missionSCO = GuidanceOf(world);

  GameObject& route = world.CreateObject("Route");
  OpenNextLocation& targets = route.AddComponent<OpenNextLocation>();
  GameObject& missions = world.CreateObject("Missions");
  std::vector<Ref<GameObject>> roots;
  for (int i = 0; i < kMissionCount; ++i)
    roots.emplace_back(&BuildMissionRoot(world, palette, missions, i, markers, guidance, targets));

  const int selected = prefkeys::Read(world.prefs(), prefkeys::kSelectedMission);
  if (selected >= 0 && selected < kMissionCount)
    BuildMachineJob(world, palette, selected, *roots[size_t(selected)], guidance, targets);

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
