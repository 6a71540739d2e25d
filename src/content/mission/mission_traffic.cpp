#include "content/mission/mission_traffic.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "content/art/mesh_builder.h"
#include "content/art/traffic_models.h"
#include "content/mission/mission_layout.h"
#include "content/mission/road_network.h"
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

constexpr float kLaneWidth = L::kPavedWidth * 0.5f;
// The town's crossing: the main street and the cross street take turns, each with an all-red second
// and a half on either side of its green and amber (the cross street had no lights: its cars ran into
// the main street's at full speed).
struct CrossingArm {
  std::string_view road;
  const char* light;
  bool mainStreet;
};
constexpr CrossingArm kCrossing[] = {{"TownStreet", "West", true},
                                     {"TownStreetEast", "East", true},
                                     {"TownNorthStreet", "North", false},
                                     {"TownSouthStreet", "South", false}};
struct LightTimes {
  float green, amber, red, offset;
};
constexpr LightTimes kMainStreetTimes{10, 3, 12, 0};      // green from 0 s, red from 13 s of 25
constexpr LightTimes kCrossStreetTimes{6, 3, 16, 10.5f};  // green from 14.5 s, red from 23.5 s
constexpr float kStopBack = 20;  // metres at least between a light's stop line and the crossing's middle:
                                 // clear of a truck and trailer turning there
constexpr float kLaneHeight = 0.06f;  // the road surface
constexpr float kLongestGap = 40;     // metres between a lane's nodes at most
constexpr float kCornerCut = 0.35f;   // metres a lane may cut inside a bend
constexpr float kCrestCut = 0.08f;    // or above or below the road over a crest or a dip
constexpr float kUnderside = 0.45f;   // metres from the wheels' bottom to the car's solid box

RoadSegment& AddSegment(World& world, Transform& parent, const std::string& name,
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

// A road's centre line thinned to nodes: long gaps on the straights (where cars are placed), short ones
// round the bends so the lanes keep to the road; its ends kept exactly.
std::vector<Vector3> SegmentNodes(const NetworkRoad& road) {
  const std::vector<Vector3>& c = road.centre;
  std::vector<Vector3> nodes{c.front()};
  size_t last = 0;
  for (size_t i = 1; i < c.size(); ++i) {
    bool keep = i + 1 == c.size() || road.along[i + 1] - road.along[last] > kLongestGap;
    // Would the chord to the next point stray from the road between, round a bend or over a crest?
    for (size_t k = last + 1; k <= i && !keep && i + 1 < c.size(); ++k) {
      float t = 0;
      const float across =
          SegmentDistance({c[k].x, c[k].z}, {c[last].x, c[last].z}, {c[i + 1].x, c[i + 1].z}, &t);
      const float up = std::fabs(c[k].y - math::Lerp(c[last].y, c[i + 1].y, t));
      keep = across > kCornerCut || up > kCrestCut;
    }
    if (!keep) continue;
    nodes.push_back(c[i]);
    last = i;
  }
  for (Vector3& n : nodes) n.y += kLaneHeight;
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
  // The box sits clear of the road so the car never rubs on the ground: a car holds itself level and
  // does not pitch with the road, so on the steepest grade its ends come 0.2 m nearer the surface.
  BoxCollider& box = car.AddComponent<BoxCollider>();
  box.center = bounds.center() + Vector3{0, kUnderside * 0.5f, 0};
  box.size = bounds.size() - Vector3{0, kUnderside, 0};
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
  RoadSegment* road;
  int side;
  int node;
  LightTimes times;
};

void PlaceLight(World& world, Transform& parent, const LightSpot& spot, const MaterialPtr (&lamps)[3],
                const MeshPtr& lampMesh, art::MeshBuilder& poles) {
  // At the verge on the driver's right, the lamps facing the cars that stop for them.
  const Vector3 stop = spot.road->NodePosition(spot.side, spot.node);
  const Quaternion heading = spot.road->HeadingAt(spot.side, spot.node);
  const Vector3 pole = stop + heading * Vector3{kLaneWidth * 0.5f + 1.3f, -kLaneHeight, 1.5f};
  const Quaternion facing = heading * Quaternion::Euler(0, 180, 0);
  GameObject& o = world.CreateObject(spot.name, &parent);
  o.transform().SetPositionAndRotation(pole, facing);
  TrafficLight& light = o.AddComponent<TrafficLight>();
  light.road = Ref<RoadSegment>(*spot.road);
  light.side = spot.side;
  light.node = spot.node;
  light.greenTime = spot.times.green;
  light.amberTime = spot.times.amber;
  light.redTime = spot.times.red;
  light.offset = spot.times.offset;
  const char* names[3] = {"Green", "Amber", "Red"};
  Ref<GameObject>* slots[3] = {&light.greenLamp, &light.amberLamp, &light.redLamp};
  for (int i = 0; i < 3; ++i) {
    GameObject& lamp = SpawnMesh(world, names[i], lampMesh, {lamps[i]}, &o.transform());
    lamp.transform().SetLocalPosition({0, 3.55f - 0.32f * float(i), 0.17f});
    lamp.GetComponent<MeshRenderer>()->shadowCastingMode = ShadowCasting::Off;
    *slots[i] = Ref<GameObject>(lamp);
  }
  poles.AddBox({0.14f, 3.0f, 0.14f}, art::Xform::At(pole + Vector3{0, 1.5f, 0}));
  poles.AddBox({0.42f, 1.1f, 0.3f}, art::Xform::At(pole + facing * Vector3{0, 3.23f, 0}, facing));
}

// The town's crossing: every street stops before it on the lane that comes in.
void BuildLights(World& world, MaterialPalette& palette, const std::vector<LightSpot>& spots) {
  GameObject& lights = world.CreateObject("TrafficLights");
  GameObject& rightHand = world.CreateObject("RightHand", &lights.transform());
  TrafficLightSwitcher& switcher = lights.AddComponent<TrafficLightSwitcher>();
  switcher.rightHandLights = Ref<GameObject>(rightHand);
  art::MeshBuilder lamp("lamp");
  lamp.AddBox({0.24f, 0.24f, 0.08f});
  const MeshPtr lampMesh = MakeMesh(lamp.Build());
  const MaterialPtr lamps[3] = {LampMaterial("lampGreen", {0.2f, 1, 0.3f, 1}),
                                LampMaterial("lampAmber", {1, 0.7f, 0.1f, 1}),
                                LampMaterial("lampRed", {1, 0.15f, 0.1f, 1})};
  art::MeshBuilder poles("lightPoles");
  for (const LightSpot& s : spots) PlaceLight(world, rightHand.transform(), s, lamps, lampMesh, poles);
  SpawnMesh(world, "Poles", MakeMesh(poles.Build()), {palette.Get("trim")}, &lights.transform());
}

}  // namespace

GameObject& BuildMissionTraffic(World& world, MaterialPalette& palette) {
  GameObject& roads = world.CreateObject("Roads");
  const RoadNetwork& network = RoadNetwork::Of(world);
  struct Arm {
    RoadSegment* segment;
    const NetworkRoad* road;
    const CrossingArm* arm;
  };
  std::vector<Arm> arms;
  for (const NetworkRoad& road : network.roads()) {
    if (!road.carriesTraffic) continue;
    RoadSegment& segment =
        AddSegment(world, roads.transform(), std::string("Road-") + road.def->name, SegmentNodes(road));
    for (const CrossingArm& arm : kCrossing)
      if (arm.road == road.def->name) arms.push_back({&segment, &road, &arm});
  }
  // The crossing is the node the arms share; the lane that ends there is side 0 of a road that ends
  // there, side 1 of one that starts there. Lanes list their nodes in their own driving order: the stop
  // line is the last node at least kStopBack before the lane's end.
  if (std::size(kCrossing) == arms.size()) {
    const NetworkRoad& first = *arms[0].road;
    const NetworkRoad& second = *arms[1].road;
    const int crossing = first.to == second.from || first.to == second.to ? first.to : first.from;
    std::vector<LightSpot> spots;
    for (const Arm& a : arms) {
      if (a.road->from != crossing && a.road->to != crossing) continue;
      const int side = a.road->to == crossing ? 0 : 1;
      const int last = a.segment->waypointCount() - 1;
      int stop = last - 1;
      while (stop > 0 && Vector3::Distance(a.segment->NodePosition(side, stop),
                                           a.segment->NodePosition(side, last)) < kStopBack)
        --stop;
      spots.push_back(
          {a.arm->light, a.segment, side, stop, a.arm->mainStreet ? kMainStreetTimes : kCrossStreetTimes});
    }
    BuildLights(world, palette, spots);
  }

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
