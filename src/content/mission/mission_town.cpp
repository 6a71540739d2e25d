#include "content/mission/mission_town.h"

#include "content/art/noise.h"
#include "content/art/prop_models.h"
#include "content/art/road_models.h"
#include "content/art/trailer_models.h"
#include "content/mission/mission_layout.h"
#include "content/world_kit.h"
#include "platform/core/world.h"
#include "platform/physics/primitive_colliders.h"

namespace hh::content {

namespace L = mission_layout;

namespace {

// Lays road pieces end to end, each starting where the last one ended.
class RoadChain {
 public:
  RoadChain(StaticBatch& batch, MaterialPalette& palette, art::Pose start)
      : batch_(batch), palette_(palette), at_(start) {}
  void Add(const art::Model& piece) {
    batch_.Add(piece, palette_, at_);
    const art::Attachment& end = piece.attachments.at("end");
    at_ = {at_.Apply(end.position), at_.rotation * end.rotation};
  }

 private:
  StaticBatch& batch_;
  MaterialPalette& palette_;
  art::Pose at_;
};

const Quaternion kFaceEast = Quaternion::Euler(0, 90, 0);
const Quaternion kFaceWest = Quaternion::Euler(0, -90, 0);

void LayRoads(MaterialPalette& palette, StaticBatch& props) {
  const float straight = 2 * L::kLoopHalfLength;
  RoadChain loop(props, palette, {{-L::kLoopHalfWidth, 0, -L::kLoopHalfLength}});
  for (int side = 0; side < 2; ++side) {
    loop.Add(art::BuildRoadStraight(straight, L::kRoadWidth));
    loop.Add(art::BuildRoadCurve(L::kLoopHalfWidth, 180, L::kRoadWidth));
  }
  const float edge = L::kLoopHalfWidth + L::kRoadWidth * 0.5f;
  const art::Model yard = art::BuildRoadStraight(L::kYardLength, L::kYardWidth);
  props.Add(yard, palette, {{edge, 0.005f, L::kSawmillYard.z}, kFaceEast});
  props.Add(yard, palette, {{-edge, 0.005f, L::kWarehouseYard.z}, kFaceWest});
  // The lay-by the truck starts in, along the west straight's inner edge.
  props.Add(art::BuildRoadStraight(L::kLayByLength, L::kLayByWidth), palette,
            {{L::kLayBy.x, 0.005f, L::kLayBy.z}, Quaternion::identity()});
  // A short apron from the loop's inner edge to the canopy.
  const float toStation = L::kLoopHalfWidth - L::kRoadWidth * 0.5f + L::kFuelStation.x - 3.5f;
  props.Add(art::BuildRoadStraight(toStation, 12), palette,
            {{-(L::kLoopHalfWidth - L::kRoadWidth * 0.5f), 0.005f, L::kFuelStation.z}, kFaceEast});
}

// A static building: drawn through the batch, a box collider fitted to it.
void PlaceBuilding(World& world, MaterialPalette& palette, StaticBatch& props, GameObject& parent,
                   const art::Model& model, const art::Pose& pose) {
  props.Add(model, palette, pose);
  GameObject& o = world.CreateObject(model.name, &parent.transform());
  o.transform().SetPositionAndRotation(pose.position, pose.rotation);
  AddBoundsCollider(o, model);
}

void BoxAt(GameObject& o, Vector3 centre, Vector3 size) {
  BoxCollider& box = o.AddComponent<BoxCollider>();
  box.center = centre;
  box.size = size;
}

// The open shed: only its back wall and saw bed are solid, so a truck can back in under the roof.
void PlaceSawmill(World& world, MaterialPalette& palette, StaticBatch& props, GameObject& parent) {
  const art::Pose pose{L::kSawmill, kFaceWest};
  props.Add(art::BuildSawmillShed(), palette, pose);
  GameObject& shed = world.CreateObject("sawmillShed", &parent.transform());
  shed.transform().SetPositionAndRotation(pose.position, pose.rotation);
  BoxAt(shed, {0, 3.5f, -5}, {18, 3, 0.3f});
  BoxAt(shed, {0, 0.45f, 0}, {10, 0.9f, 1.4f});
  // Log piles beside the shed: 3-2-1 stacks of long logs, one box each.
  const art::LogSize size = art::kLogSizes[3];
  for (int pile = 0; pile < 2; ++pile) {
    const Vector3 base = L::kSawmill + Vector3{-4.0f + 8.0f * pile, 0, pile == 0 ? 16.0f : -16.0f};
    int seed = 40 + pile * 10;
    for (int row = 0; row < 3; ++row) {
      for (int i = 0; i < 3 - row; ++i) {
        const float x = (i - (2 - row) * 0.5f) * size.radius * 2.05f;
        const Vector3 at = base + Vector3{x, size.radius * (1 + 1.75f * row), 0};
        props.Add(art::BuildLog(size, uint32_t(seed++)), palette, {at, Quaternion::identity()});
      }
    }
    GameObject& stack = world.CreateObject("LogPile", &parent.transform());
    stack.transform().SetPosition(base);
    BoxAt(stack, {0, size.radius * 2.7f, 0}, {size.radius * 6.2f, size.radius * 5.4f, size.length});
  }
}

void PlaceHouses(World& world, MaterialPalette& palette, StaticBatch& props, GameObject& parent) {
  struct Spot {
    Vector3 at;
    float yaw;
  };
  const Spot spots[] = {{{-14, 0, -36}, 0}, {{12, 0, -44}, 15}, {{36, 0, -18}, -80}, {{22, 0, 30}, 180},
                        {{-2, 0, 62}, 170}, {{0, 0, -172}, 0},  {{26, 0, -166}, -20}};
  uint32_t seed = 1;
  for (const Spot& s : spots)
    PlaceBuilding(world, palette, props, parent, art::BuildHouse(seed++),
                  {s.at, Quaternion::Euler(0, s.yaw, 0)});
}

GameObject& PlaceFuelStation(World& world, MaterialPalette& palette, StaticBatch& props, MissionTown& out) {
  const art::Model model = art::BuildFuelStation();
  props.Add(model, palette, {L::kFuelStation});
  GameObject& station = world.CreateObject("FuelStation");
  station.transform().SetPosition(L::kFuelStation);
  for (float x : {-3.8f, 3.8f})
    for (float z : {-2.6f, 2.6f}) BoxAt(station, {x, 2.45f, z}, {0.3f, 4.9f, 0.3f});
  for (float x : {-1.5f, 1.5f}) BoxAt(station, {x, 0.85f, 0}, {0.9f, 1.7f, 0.7f});
  BoxAt(station, {9, 1.5f, 0}, {5, 3, 4});
  GameObject& zone = world.CreateObject("RefuelZone", &station.transform());
  zone.transform().SetLocalPosition(model.attachments.at("refuelZone").position + Vector3{0, 1.5f, 0});
  BoxCollider& trigger = zone.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = {9, 3, 8};
  out.refuelZone = &zone;
  return station;
}

// The swing gate; its bar hangs under a hinge whose local z is the gate's up axis, so turning the
// hinge about its own z swings the bar open.
GameObject& PlaceGate(World& world, MaterialPalette& palette) {
  const art::Model model = art::BuildSwingGate(L::kYardWidth);
  SpawnedModel gate = SpawnModel(world, model, palette, "Gate", {L::kGate, Quaternion::Euler(0, 90, 0)});
  const float h = L::kYardWidth * 0.5f;
  for (float x : {-h - 0.15f, h + 0.15f}) BoxAt(*gate.root, {x, 0.7f, 0}, {0.2f, 1.4f, 0.2f});
  GameObject& hinge = world.CreateObject("Hinge", &gate.root->transform());
  hinge.transform().SetLocalPosition(model.attachments.at("hinge").position);
  const Quaternion upIsZ = Quaternion::FromToRotation(Vector3::forward(), Vector3::up());
  hinge.transform().SetLocalRotation(upIsZ);
  GameObject& bar = *gate.Part("bar");
  bar.transform().SetParent(&hinge.transform(), false);
  bar.transform().SetLocalPosition(Vector3::zero());
  bar.transform().SetLocalRotation(Quaternion::Inverse(upIsZ));
  return hinge;
}

}  // namespace

GameObject& PlaceMissionMarker(World& world, MaterialPalette& palette, GameObject& parent, const char* name,
                               Vector3 at) {
  GameObject& marker = world.CreateObject(name, &parent.transform());
  marker.transform().SetPosition(at);
  SpawnModel(world, art::BuildMissionMarker(art::MarkerKind::Ring, 12), palette, "Ring", {{0, 0.03f, 0}},
             &marker.transform());
  SpawnModel(world, art::BuildMissionMarker(art::MarkerKind::Arrow, 4), palette, "Arrow", {{0, 7, 0}},
             &marker.transform());
  return marker;
}

MissionTown BuildMissionTown(World& world, MaterialPalette& palette, StaticBatch& props) {
  MissionTown out;
  LayRoads(palette, props);
  GameObject& buildings = world.CreateObject("Buildings");
  PlaceSawmill(world, palette, props, buildings);
  PlaceBuilding(world, palette, props, buildings, art::BuildWarehouse(),
                {L::kWarehouse, Quaternion::Euler(0, 90, 0)});
  PlaceHouses(world, palette, props, buildings);
  out.buildings = buildings.transform().childCount();
  PlaceFuelStation(world, palette, props, out);
  out.gate = &PlaceGate(world, palette);
  GameObject& markers = world.CreateObject("Markers");
  out.loadingMarker = &PlaceMissionMarker(world, palette, markers, "LoadingPlace", L::kLoadingPlace);
  out.deliveryMarker = &PlaceMissionMarker(world, palette, markers, "DeliveryPlace", L::kDeliveryPlace);
  out.deliveryMarker->SetActive(false);
  return out;
}

}  // namespace hh::content
