#include "content/mission/mission_traffic.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/art/mesh_builder.h"
#include "content/art/traffic_models.h"
#include "content/mission/mission_layout.h"
#include "content/world_kit.h"
#include "driving/traffic_system.h"
#include "platform/city/road_segment.h"
#include "platform/city/traffic_car.h"
#include "platform/city/traffic_light.h"
#include "platform/core/world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"

namespace hh::content {

namespace L = mission_layout;

namespace {

constexpr float kLaneWidth = L::kRoadWidth * 0.5f;
constexpr float kLaneHeight = 0.03f;  // the road surface
constexpr int kStraightGaps = 6;      // 30 m gaps: a spawn point in each
constexpr int kBendGaps = 12;         // 15 degree steps: the lanes follow the bend closely
constexpr float kLightZ = -30;        // the crossing on the east straight
constexpr float kPi = 3.14159265f;

RoadSegment& AddSegment(World& world, Transform& parent, const char* name,
                        const std::vector<Vector3>& nodes) {
  GameObject& o = world.CreateObject(name, &parent);
  RoadSegment& segment = o.AddComponent<RoadSegment>();
  segment.laneWidth = kLaneWidth;
  segment.widthInUse = kLaneWidth;
  for (size_t i = 0; i < nodes.size(); ++i)
    world.CreateObject(std::to_string(i), &o.transform()).transform().SetPosition(nodes[i]);
  segment.ResetWaypoints();
  return segment;
}

std::vector<Vector3> Straight(float x, float zFrom, float zTo) {
  std::vector<Vector3> nodes;
  for (int i = 0; i <= kStraightGaps; ++i)
    nodes.push_back({x, kLaneHeight, zFrom + (zTo - zFrom) * float(i) / kStraightGaps});
  return nodes;
}

// Half circle from (-sign * R, zBase) to (sign * R, zBase), bulging towards sign * +Z.
std::vector<Vector3> Bend(float sign) {
  const float r = L::kLoopHalfWidth;
  std::vector<Vector3> nodes;
  for (int i = 0; i <= kBendGaps; ++i) {
    const float a = kPi * float(i) / kBendGaps;
    nodes.push_back({-sign * r * std::cos(a), kLaneHeight, sign * (L::kLoopHalfLength + r * std::sin(a))});
  }
  return nodes;
}

// The car as one mesh and one material: every slot's colour goes into the vertex colours.
MeshData MergeCar(const art::Model& model, MaterialPalette& palette, Color paint) {
  MeshData out;
  out.name = model.name + "_merged";
  const auto add = [&](const MeshData& mesh, const art::Pose& pose) {
    for (const SubMesh& sub : mesh.submeshes) {
      const std::string& slot = model.materialSlots[size_t(sub.materialSlot)];
      Color tint = slot == "body" ? paint : palette.Get(slot)->color();
      tint.a = 1;
      for (uint32_t k = sub.firstIndex; k < sub.firstIndex + sub.indexCount; ++k) {
        Vertex v = mesh.vertices[mesh.indices[k]];
        v.position = pose.Apply(v.position);
        v.normal = pose.rotation * v.normal;
        v.color = {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, 1};
        out.indices.push_back(uint32_t(out.vertices.size()));
        out.vertices.push_back(v);
      }
    }
  };
  add(model.body, {});
  for (const std::string& wheel : art::WheelNames(model)) {
    const art::Attachment& at = model.attachments.at(wheel);
    add(model.WheelMesh(wheel), {at.position, at.rotation});
  }
  out.submeshes.push_back({0, uint32_t(out.indices.size()), 0});
  return out;
}

struct CarLook {
  art::CarKind kind;
  Color paint;
  float cruiseSpeed;
};

GameObject& MakeCarTemplate(World& world, MaterialPalette& palette, const MaterialPtr& material,
                            const CarLook& look) {
  const art::Model model = art::BuildTrafficCar(look.kind);
  GameObject& car = world.CreateTemplate(model.name);
  const MeshData mesh = MergeCar(model, palette, look.paint);
  const Bounds bounds = mesh.ComputeBounds();
  car.AddComponent<MeshFilter>().sharedMesh = MakeMesh(mesh);
  MeshRenderer& renderer = car.AddComponent<MeshRenderer>();
  renderer.sharedMaterials = {material};
  if (world.app.qualityLevel <= 1) renderer.shadowCastingMode = ShadowCasting::Off;
  // The box sits clear of the road so the car never rubs on the ground.
  BoxCollider& box = car.AddComponent<BoxCollider>();
  box.center = bounds.center() + Vector3{0, 0.1f, 0};
  box.size = bounds.size() - Vector3{0, 0.2f, 0};
  Rigidbody& body = car.AddComponent<Rigidbody>();
  body.mass = 1300;  // the car carries it (no gravity, upright) and drives it with bounded forces
  TrafficCar& driver = car.AddComponent<TrafficCar>();
  driver.cruiseSpeed = look.cruiseSpeed;
  driver.noseOffset = bounds.max.z + 0.1f;
  driver.halfWidth = bounds.size().x * 0.5f - 0.1f;
  return car;
}

MaterialPtr LampMaterial(const char* name, Color colour) {
  MaterialPtr m = MakeColourMaterial(name, colour, 0.6f);
  if (m->HasProperty("_EmissionColor")) m->SetColor("_EmissionColor", colour);
  return m;
}

struct LightSpot {
  const char* name;
  int side;
  int node;
  Vector3 pole;  // at the verge, on the driver's right
  float facing;  // degrees about Y: the lamps face the cars that stop for them
};

void PlaceLight(World& world, Transform& parent, RoadSegment& road, const LightSpot& spot,
                const MaterialPtr (&lamps)[3], const MeshPtr& lampMesh) {
  GameObject& o = world.CreateObject(spot.name, &parent);
  o.transform().SetPositionAndRotation(spot.pole, Quaternion::Euler(0, spot.facing, 0));
  TrafficLight& light = o.AddComponent<TrafficLight>();
  light.road = Ref<RoadSegment>(road);
  light.side = spot.side;
  light.node = spot.node;
  light.greenTime = 10;
  light.amberTime = 3;
  light.redTime = 12;
  const char* names[3] = {"Green", "Amber", "Red"};
  Ref<GameObject>* slots[3] = {&light.greenLamp, &light.amberLamp, &light.redLamp};
  for (int i = 0; i < 3; ++i) {
    GameObject& lamp = SpawnMesh(world, names[i], lampMesh, {lamps[i]}, &o.transform());
    lamp.transform().SetLocalPosition({0, 3.55f - 0.32f * float(i), 0.17f});
    lamp.GetComponent<MeshRenderer>()->shadowCastingMode = ShadowCasting::Off;
    *slots[i] = Ref<GameObject>(lamp);
  }
}

// Both directions stop at one crossing; the poles are one mesh.
void BuildLights(World& world, MaterialPalette& palette, RoadSegment& east) {
  GameObject& lights = world.CreateObject("TrafficLights");
  GameObject& rightHand = world.CreateObject("RightHand", &lights.transform());
  TrafficLightSwitcher& switcher = lights.AddComponent<TrafficLightSwitcher>();
  switcher.rightHandLights = Ref<GameObject>(rightHand);
  const float verge = L::kRoadWidth * 0.5f + 0.8f;
  const int southNode = 4;                          // side 0 runs south: centre node 4 is z = -30
  const int northNode = kStraightGaps - southNode;  // side 1 runs north over the same nodes
  const LightSpot spots[2] = {
      {"South", 0, southNode, {L::kLoopHalfWidth - verge, 0, kLightZ + 1.5f}, 0},
      {"North", 1, northNode, {L::kLoopHalfWidth + verge, 0, kLightZ - 1.5f}, 180},
  };
  art::MeshBuilder poles("lightPoles");
  for (const LightSpot& s : spots) {
    const Quaternion turn = Quaternion::Euler(0, s.facing, 0);
    poles.AddBox({0.14f, 3.0f, 0.14f}, art::Xform::At(s.pole + Vector3{0, 1.5f, 0}));
    poles.AddBox({0.42f, 1.1f, 0.3f}, art::Xform::At(s.pole + turn * Vector3{0, 3.23f, 0}, turn));
  }
  SpawnMesh(world, "Poles", MakeMesh(poles.Build()), {palette.Get("trim")}, &lights.transform());
  art::MeshBuilder lamp("lamp");
  lamp.AddBox({0.24f, 0.24f, 0.08f});
  const MeshPtr lampMesh = MakeMesh(lamp.Build());
  const MaterialPtr lamps[3] = {LampMaterial("lampGreen", {0.2f, 1, 0.3f, 1}),
                                LampMaterial("lampAmber", {1, 0.7f, 0.1f, 1}),
                                LampMaterial("lampRed", {1, 0.15f, 0.1f, 1})};
  for (const LightSpot& s : spots) PlaceLight(world, rightHand.transform(), east, s, lamps, lampMesh);
}

}  // namespace

GameObject& BuildMissionTraffic(World& world, MaterialPalette& palette) {
  GameObject& roads = world.CreateObject("Roads");
  const float x = L::kLoopHalfWidth, z = L::kLoopHalfLength;
  // Clockwise seen from above, each segment starting where the last one ends.
  AddSegment(world, roads.transform(), "Road-West", Straight(-x, -z, z));
  AddSegment(world, roads.transform(), "Road-North", Bend(1));
  RoadSegment& east = AddSegment(world, roads.transform(), "Road-East", Straight(x, z, -z));
  AddSegment(world, roads.transform(), "Road-South", Bend(-1));
  BuildLights(world, palette, east);

  const MaterialPtr carMaterial = MakeColourMaterial("trafficCar", Color::white(), 0.55f);
  const CarLook looks[] = {{art::CarKind::Sedan, {0.15f, 0.3f, 0.75f, 1}, 11},
                           {art::CarKind::Van, {0.9f, 0.9f, 0.88f, 1}, 9},
                           {art::CarKind::Pickup, {0.2f, 0.5f, 0.25f, 1}, 10},
                           {art::CarKind::Sedan, {0.85f, 0.7f, 0.1f, 1}, 12}};
  GameObject& o = world.CreateObject("TrafficSystem");
  TrafficSystem& traffic = o.AddComponent<TrafficSystem>();
  for (const CarLook& look : looks)
    traffic.IaCars.emplace_back(&MakeCarTemplate(world, palette, carMaterial, look));
  traffic.maxVehiclesWithPlayer = kMissionTrafficCars;
  traffic.around = 200;
  traffic.trafficLightHand = 0;
  return o;
}

}  // namespace hh::content
