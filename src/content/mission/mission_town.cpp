/*
 * Builds the drawn and solid parts of the mission town from the road network: ribbons and junction
 * discs first, then bridges, then the place pads with their buildings, then the fuel stations and
 * the houses along the streets. Roads, pads and buildings are drawn through the static batch,
 * while their colliders sit on separate game objects, so both must be given the same pose. Bridge
 * parts, pillars and bollards are spawned as blocks instead. Houses read their height and free
 * room from the ground grid, so the layout follows the ground already cut for roads and water. The
 * marker and gate functions stand apart from this run and can be called on their own.
 */
#include "content/mission/mission_town.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/noise.h"
#include "content/art/prop_models.h"
#include "content/art/road_models.h"
#include "content/art/trailer_models.h"
#include "content/mission/mission_layout.h"
#include "content/mission/mission_terrain.h"
#include "content/mission/road_network.h"
#include "content/world_kit.h"
#include "platform/core/world.h"
#include "platform/physics/primitive_colliders.h"

namespace hh::content {

namespace L = mission_layout;

namespace {

constexpr float kRoadLift = 0.06f;      // ribbons over the cut ground
constexpr float kJunctionLift = 0.08f;  // the disc where roads meet covers their ends
// The lowest of the three lifts: where surfaces overlap, a road covers a pad and a junction covers
// both. Equal lifts would put them in one plane and make them flicker.
constexpr float kPadLift = 0.04f;
constexpr float kDeckThickness = 0.8f;
constexpr float kRailHeight = 1.1f;
constexpr float kHouseSpacing = 34;
constexpr float kHouseSetback = 17;   // from the street's centre line
constexpr float kDecorOffPad = 1.5f;  // metres between a pad's edge and the decor beside it

Vector2 Flat(Vector3 v) {
  return {v.x, v.z};
}

// Adds one more box at each call, in the object's local space, so repeated calls on one object
// build up a compound collider.
void BoxAt(GameObject& o, Vector3 centre, Vector3 size) {
  BoxCollider& box = o.AddComponent<BoxCollider>();
  box.center = centre;
  box.size = size;
}

// A static building: drawn through the batch, a box collider fitted to it.
void PlaceBuilding(World& world, MaterialPalette& palette, StaticBatch& props, GameObject& parent,
                   const art::Model& model, const art::Pose& pose) {
  // The batch draws the building and the object below only carries the collider, so moving that
  // object later would not move what is seen.
  props.Add(model, palette, pose);
  GameObject& o = world.CreateObject(model.name, &parent.transform());
  o.transform().SetPositionAndRotation(pose.position, pose.rotation);
  AddBoundsCollider(o, model);
}

// ---- roads ----------------------------------------------------------------------------------------------

bool IsJunction(const NetworkNode& node) {
  // Two roads meeting end to end count as well, so their seam gets a disc; a dead end has one road
  // and its ribbon runs to the very end.
  return node.roads.size() >= 2;
}

// Half the widest road plus 2.5 m: if the widest is 8 m, the radius is 6.5 m and LayRoads trims
// the ribbons at 5.5 m.
float JunctionRadius(const RoadNetwork& network, const NetworkNode& node) {
  float widest = 0;
  for (int r : node.roads) widest = std::max(widest, network.roads()[size_t(r)].width);
  return widest * 0.5f + 2.5f;
}

// A ribbon added in pieces, each placed at its first point with its vertices round it, so the batch
// files them by the ground they lie on and far pieces can be culled or drawn coarser on their own.
void AddRibbon(const std::vector<Vector3>& centre, float width, const char* surface, float lift,
               MaterialPalette& palette, StaticBatch& props) {
  constexpr size_t kPiece = 16;  // points: about 60 m of road
  // Each piece ends on the point where the next begins, so no gap opens between them: 40 points
  // give 0-16, 16-32 and 32-39. The condition needs two points, so an empty or one-point line
  // draws nothing and the size minus one below cannot wrap round.
  for (size_t first = 0; first + 1 < centre.size(); first += kPiece) {
    const size_t last = std::min(first + kPiece, centre.size() - 1);
    const Vector3 origin = centre[first];
    std::vector<Vector3> local;
    for (size_t i = first; i <= last; ++i) local.push_back(centre[i] - origin);
    props.Add(art::BuildRoadPath(local, width, surface, lift), palette, {origin});
  }
}

// Each road's ribbon, short of the junction discs at its ends.
void LayRoads(const RoadNetwork& network, MaterialPalette& palette, StaticBatch& props) {
  for (const NetworkRoad& road : network.roads()) {
    const NetworkNode& a = network.nodes()[size_t(road.from)];
    const NetworkNode& b = network.nodes()[size_t(road.to)];
    // One metre less than the radius, so that the trimmed end can reach under the disc. Centre
    // points are kept or dropped whole; none is made at the exact trim distance.
    const float trimStart = IsJunction(a) ? JunctionRadius(network, a) - 1 : 0;
    const float trimEnd = IsJunction(b) ? JunctionRadius(network, b) - 1 : 0;
    std::vector<Vector3> centre;
    for (size_t i = 0; i < road.centre.size(); ++i)
      if (road.along[i] >= trimStart && road.along[i] <= road.length() - trimEnd)
        centre.push_back(road.centre[i]);
    const bool paved = road.def->surface == L::Surface::Paved;
    AddRibbon(centre, road.width, paved ? "asphalt" : "dirt", kRoadLift, palette, props);
  }
  for (const NetworkNode& node : network.nodes()) {
    if (!IsJunction(node)) continue;
    const float r = JunctionRadius(network, node);
    bool paved = false;
    // One paved road is enough to pave the whole junction.
    for (int i : node.roads) paved |= network.roads()[size_t(i)].def->surface == L::Surface::Paved;
    // A short wide ribbon makes the disc: a square of road with its shoulders.
    const Vector3 at{node.at.x, node.height, node.at.y};
    // Points from -r to r along z at a width of 2r give a square of side 2r. It is placed by
    // position alone and does not turn with the roads.
    props.Add(art::BuildRoadPath({{0, 0, -r}, {0, 0, 0}, {0, 0, r}}, 2 * r, paved ? "junction" : "dirt",
                                 kJunctionLift),
              palette, {at});
  }
}

// A deck on two piers with a railing each side, all solid.
void BuildBridge(World& world, MaterialPalette& palette, const BridgeSpan& span, float width, int index) {
  GameObject& root = world.CreateObject("Bridge" + std::to_string(index));
  const Vector3 along = span.to - span.from;
  const float length = along.magnitude();
  // Local z runs along the span, so a bridge with ends at different heights slopes as one piece
  // with its railings and piers.
  const Quaternion facing = Quaternion::LookRotation(along.normalized());
  const Vector3 middle = (span.from + span.to) * 0.5f;
  root.transform().SetPositionAndRotation(middle, facing);
  const MaterialPtr concrete = palette.Get("concrete");
  // The extra 0.8 m on each side holds a 0.3 m railing flush with the deck's edge and leaves 0.5 m
  // between it and the road. For an 8 m road the deck is 9.6 m wide and the railings are centred
  // at 4.65 m.
  const float deckWidth = width + 1.6f;
  Transform* t = &root.transform();
  // The block is sunk by half its thickness so that its top lies on the span's line, where the
  // road runs. The extra 2 m of length carries it one metre past each end.
  SpawnBlock(world, "Deck", {deckWidth, kDeckThickness, length + 2}, concrete,
             {{0, -kDeckThickness * 0.5f, 0}}, t);
  for (float side : {-1.0f, 1.0f}) {
    SpawnBlock(world, "Railing", {0.3f, kRailHeight, length + 2}, palette.Get("metal"),
               {{side * (deckWidth * 0.5f - 0.15f), kRailHeight * 0.5f, 0}}, t);
  }
  const float bed = L::kWaterLevel - 3;
  for (float z : {-length * 0.22f, length * 0.22f}) {
    // The underside of the deck at mid-span. The pier's height is measured from here down to the
    // bed, and its centre is half that height lower, so its top meets the deck.
    const float top = middle.y - kDeckThickness;
    SpawnBlock(world, "Pier", {deckWidth - 1, top - bed, 2}, concrete,
               {{0, -kDeckThickness - (top - bed) * 0.5f, z}}, t);
  }
}

// ---- the town -------------------------------------------------------------------------------------------

// Houses on both sides of the town's streets, where there is room.
int LineStreets(World& world, const RoadNetwork& network, MaterialPalette& palette, StaticBatch& props,
                GameObject& parent) {
  // The town has to stay the first entry of the flats list, since its centre and radius limit
  // where houses go.
  const L::FlatDef& town = L::Flats().front();
  const GroundGrid& ground = GroundGrid::Of(world);
  // Goes up only when a house is built, so the same network gives the same houses, and one house
  // more or less changes the look of those after it.
  uint32_t seed = 1;
  int built = 0;
  for (const NetworkRoad& road : network.roads()) {
    if (!road.carriesTraffic) continue;
    // Keeps 20 m free at both ends of the street. A 120 m road gets spots at 20, 54 and 88 m, each
    // tried on both sides.
    for (float s = 20; s < road.length() - 20; s += kHouseSpacing) {
      const Vector3 p = road.PointAt(s), q = road.PointAt(s + 2);
      const Vector2 ahead = (Flat(q) - Flat(p)).normalized();
      // Map vectors hold world z in y: a street heading along +z is (0, 1), and its right is (1,
      // 0), which is +x.
      const Vector2 right{ahead.y, -ahead.x};
      for (float side : {-1.0f, 1.0f}) {
        const Vector2 at = Flat(p) + right * (side * kHouseSetback);
        if (Vector2::Distance(at, town.centre) > town.radius) continue;
        // Asks for 11 m to the nearest road edge, pad or water. The house's own street passes
        // while it is at most 12 m wide, as an 8 m street has its edge 13 m away; a side street or
        // a pad close by rules the spot out.
        if (ground.ClearanceAt(at.x, at.y) < kHouseSetback - 6) continue;
        // The front faces the street.
        const float yaw = std::atan2(-side * right.x, -side * right.y) * math::kRad2Deg;
        PlaceBuilding(world, palette, props, parent, art::BuildHouse(seed++),
                      {{at.x, ground.HeightAt(at.x, at.y), at.y}, Quaternion::Euler(0, yaw, 0)});
        ++built;
      }
    }
  }
  return built;
}

// ---- places ---------------------------------------------------------------------------------------------

const char* PadSurface(L::PlaceKind kind) {
  // A kind without a case here still compiles and gets a dirt pad.
  switch (kind) {
    case L::PlaceKind::Depot:
    case L::PlaceKind::FuelStation:
      return "concrete";
    case L::PlaceKind::Delivery:
      return "verge";
    default:
      return "dirt";
  }
}

// Three rows of long logs, as a stack that stays put.
void LogStack(World& world, MaterialPalette& palette, StaticBatch& props, GameObject& parent,
              const art::Pose& base, int seed) {
  // BesidePad works out the pile's half width from this same log size, so the two must change
  // together.
  const art::LogSize size = art::kLogSizes[3];
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 3 - row; ++i) {
      // Rows of three, two and one, each centred: the bottom row lies at -1, 0 and 1 steps and the
      // next at -0.5 and 0.5, over the gaps. With steps of 2.05 radii across and 1.75 up,
      // neighbouring logs lie about 2.03 radii apart and do not cut into each other.
      const float x = (float(i) - float(2 - row) * 0.5f) * size.radius * 2.05f;
      props.Add(art::BuildLog(size, uint32_t(seed++)), palette,
                {base.Apply({x, size.radius * (1 + 1.75f * float(row)), 0}), base.rotation});
    }
  GameObject& stack = world.CreateObject("LogPile", &parent.transform());
  stack.transform().SetPositionAndRotation(base.position, base.rotation);
  // One box stands for all six logs, which have no bodies of their own. The bottom row spans 6.1
  // radii and the top log reaches 5.5, so the box fits the pile closely, with its empty upper
  // corners solid too.
  BoxAt(stack, {0, size.radius * 2.7f, 0}, {size.radius * 6.2f, size.radius * 5.4f, size.length});
}

// Beside a pad, just off its edge (side -1 left, +1 right), lying along it: decor stays clear of the
// room a truck and trailer need to come in, stand and turn round.
art::Pose BesidePad(const PlaceFrame& f, float side, float depth) {
  // Half of the 6.2 radii that LogStack gives its box, so the gap from the pad's edge to the
  // pile's side is exactly kDecorOffPad.
  const float halfWidth = art::kLogSizes[3].radius * 3.1f;
  return {f.At({side * (f.size.x * 0.5f + halfWidth + kDecorOffPad), 0, depth}), f.rotation};
}

// The open shed at the back of the pad, open towards the yard: its hanging back wall (the model's
// -Z side, turned to the back), the posts and the saw bed are solid where they are drawn.
void Sawmill(World& world, MaterialPalette& palette, StaticBatch& props, GameObject& parent,
             const PlaceFrame& f) {
  const art::Pose pose{f.At({0, 0, f.size.y - 6}), f.Turned(180)};
  props.Add(art::BuildSawmillShed(), palette, pose);
  GameObject& shed = world.CreateObject("sawmillShed", &parent.transform());
  shed.transform().SetPositionAndRotation(pose.position, pose.rotation);
  // Spans 2 m to 5 m above the ground, leaving the space under the hanging wall open. The half
  // turn puts local z -5 one metre inside the pad's back edge.
  BoxAt(shed, {0, 3.5f, -5}, {18, 3, 0.3f});
  BoxAt(shed, {0, 0.45f, 0}, {10, 0.9f, 1.4f});
  // Five posts 4.5 m apart, from -9 to 9, in a front and a back row.
  for (int i = 0; i <= 4; ++i)
    for (float z : {-5.0f, 5.0f}) BoxAt(shed, {-9.0f + 4.5f * float(i), 2.5f, z}, {0.3f, 5, 0.3f});
  LogStack(world, palette, props, parent, BesidePad(f, 1, f.size.y - 12), 40);
}

// Chooses by kind and by name, and the first match wins: a depot gets a warehouse whatever its
// name, and a loading camp gets its house and logs only if no earlier name fits. A place that
// matches nothing keeps a bare pad, so renaming one in the layout can take its buildings away.
void PlaceProps(World& world, MaterialPalette& palette, StaticBatch& props, GameObject& parent,
                const PlaceFrame& f) {
  const std::string name = f.place->name;
  // Nine metres beyond the pad's right edge, so that buildings stand beside the yard and not on
  // it.
  const float side = f.size.x * 0.5f + 9;
  // Turns a building's front from the pad's depth direction to its left, which from the right-hand
  // side looks across the yard.
  const Quaternion faceIn = f.Turned(-90);
  if (f.place->kind == L::PlaceKind::Depot || name == "TimberDepot") {
    PlaceBuilding(world, palette, props, parent, art::BuildWarehouse(),
                  {f.At({side + 4, 0, f.size.y * 0.5f}), faceIn});
  } else if (name == "Sawmill" || name == "ValleySawmill") {
    Sawmill(world, palette, props, parent, f);
  } else if (name == "PaperMill") {
    PlaceBuilding(world, palette, props, parent, art::BuildWarehouse(),
                  {f.At({side + 4, 0, f.size.y * 0.6f}), faceIn});
    // Blocks are placed by their centre, so 13 m is half the chimney's 26 m and its foot stands at
    // pad level.
    SpawnBlock(world, "Chimney", {3, 26, 3}, palette.Get("wall"), {f.At({side + 12, 13, f.size.y * 0.9f})},
               &parent.transform());
  } else if (name == "BuildersYard") {
    for (int i = 0; i < 2; ++i)
      PlaceBuilding(world, palette, props, parent, art::BuildHouse(uint32_t(90 + i)),
                    {f.At({side, 0, 12.0f + 18.0f * float(i)}), faceIn});
  } else if (name == "BridgeSite" || name == "ViaductSite") {
    for (int i = 0; i < 3; ++i)
      SpawnBlock(world, "Pillar", {2.5f, 12, 2.5f}, palette.Get("concrete"),
                 {f.At({side, 6, 8.0f + 14.0f * float(i)})}, &parent.transform());
  } else if (name == "HarbourQuay") {
    for (int i = 0; i < 4; ++i)
      SpawnBlock(world, "Bollard", {0.6f, 0.8f, 0.6f}, palette.Get("metal"),
                 {f.At({-f.size.x * 0.5f + 6 + 9 * float(i), 0.4f, f.size.y - 1.5f})}, &parent.transform());
  } else if (f.place->kind == L::PlaceKind::LoadingCamp) {
    // The name's length picks the house, so camps with names of equal length get the same one.
    PlaceBuilding(world, palette, props, parent, art::BuildHouse(uint32_t(70 + name.size())),
                  {f.At({side, 0, f.size.y - 12}), faceIn});
    LogStack(world, palette, props, parent, BesidePad(f, -1, f.size.y - 10), int(50 + name.size()));
  }
}

// Returns the trigger zone and not the station, because the zone is what the caller collects; the
// station is its parent.
GameObject& PlaceFuelStation(World& world, MaterialPalette& palette, StaticBatch& props,
                             const PlaceFrame& f) {
  const art::Model model = art::BuildFuelStation();
  const art::Pose pose{f.centre(), f.rotation};
  props.Add(model, palette, pose);
  GameObject& station = world.CreateObject("FuelStation");
  station.transform().SetPositionAndRotation(pose.position, pose.rotation);
  // Each box's centre is at half its height, so they all stand on the station's ground. Separate
  // boxes leave the lanes between them open, where one fitted box would block the way in.
  for (float x : {-3.8f, 3.8f})
    for (float z : {-2.6f, 2.6f}) BoxAt(station, {x, 2.45f, z}, {0.3f, 4.9f, 0.3f});
  for (float x : {-1.5f, 1.5f}) BoxAt(station, {x, 0.85f, 0}, {0.9f, 1.7f, 0.7f});
  BoxAt(station, {9, 1.5f, 0}, {5, 3, 4});
  GameObject& zone = world.CreateObject("RefuelZone", &station.transform());
  // Raised by half the trigger's 3 m height, so its bottom lies level with the attachment point.
  zone.transform().SetLocalPosition(model.attachments.at("refuelZone").position + Vector3{0, 1.5f, 0});
  BoxCollider& trigger = zone.AddComponent<BoxCollider>();
  // Vehicles must be able to drive into the zone, so it detects them without stopping them.
  trigger.isTrigger = true;
  trigger.size = {9, 3, 8};
  return zone;
}

void BuildPlaces(World& world, const RoadNetwork& network, MaterialPalette& palette, StaticBatch& props,
                 MissionTown& out) {
  GameObject& buildings = world.CreateObject("Buildings");
  // The town's station first: its zone is the one the HUD's tests and the first missions pass.
  std::vector<const L::PlaceDef*> stations;
  for (const L::PlaceDef& place : L::Places()) {
    const PlaceFrame f = FrameOf(network, place);
    // The pad is a short, wide ribbon running from the mouth inwards, as wide as the place and as
    // long as it is deep.
    props.Add(art::BuildRoadPath({{0, 0, 0}, {0, 0, f.size.y}}, f.size.x, PadSurface(place.kind), kPadLift),
              palette, {f.mouth, f.rotation});
    if (place.kind == L::PlaceKind::FuelStation)
      stations.push_back(&place);
    else
      PlaceProps(world, palette, props, buildings, f);
  }
  // Stations keep their order from the places list, so the first one listed gives the first refuel
  // zone. They are created outside the Buildings object.
  for (const L::PlaceDef* station : stations)
    out.refuelZones.push_back(&PlaceFuelStation(world, palette, props, FrameOf(network, *station)));
  out.buildings = LineStreets(world, network, palette, props, buildings) + buildings.transform().childCount();
}

}  // namespace

GameObject& PlaceMissionMarker(World& world, MaterialPalette& palette, GameObject& parent, const char* name,
                               Vector3 at) {
  GameObject& marker = world.CreateObject(name, &parent.transform());
  // Sets a world position after parenting, so the marker stands at the given point wherever its
  // parent is.
  marker.transform().SetPosition(at);
  SpawnModel(world, art::BuildMissionMarker(art::MarkerKind::Ring, 12), palette, "Ring", {{0, 0.03f, 0}},
             &marker.transform());
  SpawnModel(world, art::BuildMissionMarker(art::MarkerKind::Arrow, 4), palette, "Arrow", {{0, 7, 0}},
             &marker.transform());
  return marker;
}

// The bar hangs under a hinge whose local z is the gate's up axis, so turning the hinge about its own
// z swings the bar open.
GameObject& PlaceSwingGate(World& world, MaterialPalette& palette, Transform* parent, const art::Pose& pose,
                           float width) {
  const art::Model model = art::BuildSwingGate(width);
  SpawnedModel gate = SpawnModel(world, model, palette, "Gate", pose, parent);
  const float h = width * 0.5f;
  // The posts' inner faces lie 0.05 m outside the road's width: for a 6 m gate the posts are
  // centred at 3.15 m and leave 6.1 m clear. They sit on the root, so they stay put while the bar
  // swings.
  for (float x : {-h - 0.15f, h + 0.15f}) BoxAt(*gate.root, {x, 0.7f, 0}, {0.2f, 1.4f, 0.2f});
  GameObject& hinge = world.CreateObject("Hinge", &gate.root->transform());
  hinge.transform().SetLocalPosition(model.attachments.at("hinge").position);
  // This is the hinge's closed rotation. Opening has to add a turn about local z on top of it;
  // replacing it would tip the bar over.
  const Quaternion upIsZ = Quaternion::FromToRotation(Vector3::forward(), Vector3::up());
  hinge.transform().SetLocalRotation(upIsZ);
  GameObject& bar = *gate.Part("bar");
  // The bar's origin goes onto the hinge's axis, so it turns about its end at the post. The model
  // must hold a part named bar and an attachment named hinge.
  bar.transform().SetParent(&hinge.transform(), false);
  bar.transform().SetLocalPosition(Vector3::zero());
  // Cancels the hinge's tilt, so the closed bar lies as it was modelled although its parent is
  // turned.
  bar.transform().SetLocalRotation(Quaternion::Inverse(upIsZ));
  return *gate.root;
}

MissionTown BuildMissionTown(World& world, MaterialPalette& palette, StaticBatch& props) {
  const RoadNetwork& network = RoadNetwork::Of(world);
  MissionTown out;
  LayRoads(network, palette, props);
  int index = 0;
  // Each deck takes its width from the road it carries. The counter names them Bridge0, Bridge1
  // and so on in list order, and ends as their number.
  for (const BridgeSpan& span : network.bridges())
    BuildBridge(world, palette, span, network.roads()[size_t(span.road)].width, index++);
  out.bridges = index;
  BuildPlaces(world, network, palette, props, out);
  return out;
}

}  // namespace hh::content
