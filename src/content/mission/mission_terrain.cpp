/*
 * Shapes the mission world's ground and dresses it with trees, rocks and water. Noise hills are
 * sampled into one square grid, into which water, pads and roads are then carved in that order,
 * each also lowering a second grid that holds the clearance to the nearest of them. The finished
 * grid is cached per world, feeds both the drawn terrain and its collider, and decides where trees
 * and rocks may stand. Random placement uses fixed seeds, so the same layout gives the same
 * forest.
 */
#include "content/mission/mission_terrain.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "content/art/mesh_builder.h"
#include "content/art/noise.h"
#include "content/art/prop_models.h"
#include "content/mission/mission_layout.h"
#include "content/mission/road_network.h"
#include "content/world_kit.h"
#include "platform/core/world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/terrain.h"

namespace hh::content {

namespace L = mission_layout;

namespace {

constexpr float kRoadShoulder = 3.5f;  // flat ground beyond the road's edge
constexpr float kRoadBlend = 26;       // metres over which a cut or fill meets the hillside
constexpr float kPadBlend = 22;
constexpr float kJunctionFlat = 9;   // metres round a junction held at its height
constexpr float kRiverBank = 14;     // from the water's edge up to the ground
constexpr float kRiverDepth = 2.6f;  // water to bed in the middle
// Marks a sample that no water, pad or road has reached, in the clearance grid and in the road
// search alike.
constexpr float kFar = 1e6f;
constexpr int kGroves = 170;
constexpr float kGroveRadius = 38;
constexpr int kSingleTrees = 260;
constexpr int kCampGroves = 4;
constexpr float kTrunkCell = 125;       // metres: trunks are held by one object per square
// Keep this below kRiverBank: clearance from water is recorded only that far out, and beyond it
// reads as kFar.
constexpr float kTreeClearance = 8.5f;  // trunks keep this far from roads, pads and water
constexpr int kRockCount = 70;

// 0 below e0, 1 above e1, smooth between.
float Ramp(float e0, float e1, float x) {
  // The edges may also run downwards: Ramp(-500, -900, -700) gives t = 0.5 and so 0.5. They must
  // differ, or this divides by zero.
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Metres from a map point to the river's centre line or the lake's shore (negative inside the lake).
float WaterDistance(float x, float z) {
  const L::RiverDef& river = L::River();
  // Half the river's width is added so that the lake's shore reads the same as the river's edge;
  // callers can then test both against that one half width. Values turn negative only further
  // inside the lake than that.
  float best = Vector2::Distance({x, z}, river.lakeCentre) - river.lakeRadius + river.width * 0.5f;
  for (size_t i = 0; i + 1 < river.points.size(); ++i)
    best = std::min(best, SegmentDistance({x, z}, river.points[i], river.points[i + 1]));
  return best;
}

struct GroundCache {
  std::unique_ptr<GroundGrid> grid;
};

}  // namespace

// The natural ground before any carving, built in layers where later ones override earlier ones:
// hills and mountains first, then the low plain along the water, then the flats. Moving the flats
// ahead of the water step would let the plain tilt them.
float MissionBaseHeight(float x, float z) {
  float h = 10 + 26 * art::FractalNoise(9, x / 300, z / 300, 4);
  // The mountains of the pass, in the north-east.
  const float mountain = 1 - Ramp(0, 1, Vector2::Distance({x, z}, {860, 640}) / 520);
  // The mountain's weight is 1 at its centre and 0 from 520 m out; at 260 m it is 0.5, which
  // leaves 27.5 m before the noise factor.
  h += 55 * mountain * (0.6f + 0.4f * art::FractalNoise(19, x / 180, z / 180, 3));
  h += 12 * Ramp(-500, -900, x);                                   // the western hills
  h += 40 * Ramp(820, 990, std::max(std::fabs(x), std::fabs(z)));  // the world ends in hillsides
  const float water = WaterDistance(x, z);
  // Up to 40 m from the water line the hills count for nothing and the ground lies 2.5 m above the
  // water plus 2 cm per metre; at 150 m the two mix half and half, and from 260 m only the hills
  // remain.
  h = math::Lerp(L::kWaterLevel + 2.5f + std::max(0.0f, water) * 0.02f, h, Ramp(40, 260, water));
  for (const L::FlatDef& flat : L::Flats()) {
    const float d = Vector2::Distance({x, z}, flat.centre);
    h = math::Lerp(flat.height, h, Ramp(flat.radius, flat.radius + flat.blend, d));
  }
  return h;
}

// Samples lie on both borders of the map, hence the division by resolution minus one. The carving
// order matters: CarveWater overwrites clearance, so it comes first, while the other two take the
// minimum; roads come last so that their bands win over the blends of pads and banks.
GroundGrid::GroundGrid(const RoadNetwork& network)
    : n_(L::kTerrainResolution),
      cell_(L::kTerrainSize / float(L::kTerrainResolution - 1)),
      origin_(-L::kTerrainSize * 0.5f) {
  heights_.resize(size_t(n_) * size_t(n_));
  clearance_.assign(heights_.size(), kFar);
  for (int z = 0; z < n_; ++z)
    for (int x = 0; x < n_; ++x) H(x, z) = MissionBaseHeight(origin_ + x * cell_, origin_ + z * cell_);
  CarveWater();
  CarvePads(network);
  CarveRoads(network);
  // BuildMissionGround divides by this same range, so the clamp is what keeps its terrain heights
  // within 0 to 1.
  const float top = L::kTerrainFloor + L::kTerrainHeight;
  for (float& h : heights_) h = std::clamp(h, L::kTerrainFloor, top);
}

// Built on the first call and kept in the world's statics, so later callers share one grid and the
// reference stays good while that cache lives.
const GroundGrid& GroundGrid::Of(World& world) {
  GroundCache& cache = world.Statics<GroundCache>();
  if (!cache.grid) cache.grid = std::make_unique<GroundGrid>(RoadNetwork::Of(world));
  return *cache.grid;
}

float GroundGrid::HeightAt(float x, float z) const {
  const float fx = std::clamp((x - origin_) / cell_, 0.0f, float(n_ - 1));
  const float fz = std::clamp((z - origin_) / cell_, 0.0f, float(n_ - 1));
  // The cell index stops at n_ - 2 so that its right and upper neighbours exist; on the far border
  // the fraction becomes 1 and picks the last sample. Points off the map take the border's height.
  const int x0 = std::min(int(fx), n_ - 2), z0 = std::min(int(fz), n_ - 2);
  const float tx = fx - float(x0), tz = fz - float(z0);
  auto at = [&](int i, int j) { return heights_[size_t(j) * size_t(n_) + size_t(i)]; };
  const float a = math::Lerp(at(x0, z0), at(x0 + 1, z0), tx);
  const float b = math::Lerp(at(x0, z0 + 1), at(x0 + 1, z0 + 1), tx);
  return math::Lerp(a, b, tz);
}

float GroundGrid::ClearanceAt(float x, float z) const {
  // Takes the nearest sample instead of blending: a neighbour holding kFar would swamp a real
  // distance of a few metres.
  const int i = std::clamp(int(std::lround((x - origin_) / cell_)), 0, n_ - 1);
  const int j = std::clamp(int(std::lround((z - origin_) / cell_)), 0, n_ - 1);
  return clearance_[size_t(j) * size_t(n_) + size_t(i)];
}

// The river's channel and the lake's bowl below the water, their banks easing up to the ground.
void GroundGrid::CarveWater() {
  const L::RiverDef& river = L::River();
  const float half = river.width * 0.5f;
  for (int z = 0; z < n_; ++z)
    for (int x = 0; x < n_; ++x) {
      const float d = WaterDistance(origin_ + x * cell_, origin_ + z * cell_);
      if (d > half + kRiverBank) continue;
      const float across = std::max(d, 0.0f) / half;  // 0 on the centre line (and in the lake), 1 at the edge
      // With a depth of 2.6 m on the centre line, halfway to the edge it is 2.6 * 0.85 = 2.21 m
      // and just inside the edge 1.04 m. Deep in the lake the clamped distance gives the full
      // depth throughout.
      const float depth = d < half ? kRiverDepth * (1 - across * across * 0.6f) : 0.4f;
      const float bed = L::kWaterLevel - std::max(depth, 0.4f);
      float& h = H(x, z);
      // The minimum means this step only digs: ground already lower than the bank's curve is left
      // alone.
      h = std::min(h, math::Lerp(bed, h, Ramp(half - 2, half + kRiverBank, d)));
      clearance_[size_t(z) * size_t(n_) + size_t(x)] = std::max(0.0f, d - half);
    }
}

// Each road's band is cut or filled to the road's height, and meets the hillside over kRoadBlend
// metres; under a bridge the river's channel stays.
void GroundGrid::CarveRoads(const RoadNetwork& network) {
  // Two passes: the first finds each sample's nearest road piece, the second blends once towards
  // it. Blending piece by piece would pull a sample again for every overlapping piece along a
  // bend.
  std::vector<float> best(heights_.size(), kFar), target(heights_.size(), 0), flat(heights_.size(), 0);
  for (size_t r = 0; r < network.roads().size(); ++r) {
    const NetworkRoad& road = network.roads()[r];
    const float band = road.width * 0.5f + kRoadShoulder, reach = band + kRoadBlend;
    for (size_t i = 0; i + 1 < road.centre.size(); ++i) {
      const Vector3 a = road.centre[i], b = road.centre[i + 1];
      // A piece counts as bridged only when it lies wholly within a span; one that reaches past
      // the end is filled as ordinary road.
      bool bridged = false;
      for (const BridgeSpan& span : network.bridges())
        bridged |=
            span.road == int(r) && road.along[i] >= span.fromMetres && road.along[i + 1] <= span.toMetres;
      const int x0 = std::max(0, int((std::min(a.x, b.x) - reach - origin_) / cell_));
      const int x1 = std::min(n_ - 1, int((std::max(a.x, b.x) + reach - origin_) / cell_) + 1);
      const int z0 = std::max(0, int((std::min(a.z, b.z) - reach - origin_) / cell_));
      const int z1 = std::min(n_ - 1, int((std::max(a.z, b.z) + reach - origin_) / cell_) + 1);
      for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
          float t = 0;
          const float d =
              SegmentDistance({origin_ + x * cell_, origin_ + z * cell_}, {a.x, a.z}, {b.x, b.z}, &t);
          const size_t k = size_t(z) * size_t(n_) + size_t(x);
          // On equal distances the road met first keeps the sample.
          if (d >= reach || d >= best[k]) continue;
          best[k] = d;
          target[k] = math::Lerp(a.y, b.y, t);
          flat[k] = bridged ? -1 : band;  // nearest to a deck: the ground under it stays as it is
          // Taken for bridged pieces too, so trees keep away from the ground under a deck.
          clearance_[k] = std::min(clearance_[k], std::max(0.0f, d - road.width * 0.5f));
        }
    }
  }
  for (size_t k = 0; k < heights_.size(); ++k) {
    if (best[k] >= kFar || flat[k] < 0) continue;
    // For a road 8 m wide the band is 7.5 m and the blend ends at 33.5 m; a sample 20.5 m from the
    // centre line gets weight 0.5, midway between hillside and road height.
    const float w = 1 - Ramp(flat[k], flat[k] + kRoadBlend, best[k]);
    heights_[k] = math::Lerp(heights_[k], target[k], w);
  }
  // Where roads meet, the ground is one level at the junction's height.
  for (const NetworkNode& node : network.nodes()) {
    // A node with a single road is a dead end, where the road's own band already sets the height.
    if (node.roads.size() < 2) continue;
    const int cx = int(std::lround((node.at.x - origin_) / cell_)),
              cz = int(std::lround((node.at.y - origin_) / cell_));
    // The two extra samples cover the blend of two cells outside the flat circle.
    const int reach = int(std::ceil(kJunctionFlat / cell_)) + 2;
    for (int z = std::max(0, cz - reach); z <= std::min(n_ - 1, cz + reach); ++z)
      for (int x = std::max(0, cx - reach); x <= std::min(n_ - 1, cx + reach); ++x) {
        const float d = Vector2::Distance({origin_ + x * cell_, origin_ + z * cell_}, node.at);
        H(x, z) = math::Lerp(node.height, H(x, z), Ramp(kJunctionFlat, kJunctionFlat + 2 * cell_, d));
      }
  }
}

// Every place's pad lies flat at its mouth's height.
void GroundGrid::CarvePads(const RoadNetwork& network) {
  for (const L::PlaceDef& place : L::Places()) {
    const PlaceFrame f = FrameOf(network, place);
    const Quaternion inverse = Quaternion::Inverse(f.rotation);
    // The longer full side is more than half the pad's diagonal, so the box covers the pad at any
    // rotation.
    const float reach = std::max(f.size.x, f.size.y) + kPadBlend;
    const Vector3 c = f.centre();
    const int x0 = std::max(0, int((c.x - reach - origin_) / cell_)),
              x1 = std::min(n_ - 1, int((c.x + reach - origin_) / cell_) + 1);
    const int z0 = std::max(0, int((c.z - reach - origin_) / cell_)),
              z1 = std::min(n_ - 1, int((c.z + reach - origin_) / cell_) + 1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        const Vector3 local =
            inverse * (Vector3{origin_ + x * cell_, 0, origin_ + z * cell_} - Vector3{c.x, 0, c.z});
        // In the pad's own frame the rectangle is straight, so each axis gives how far the sample
        // lies outside it, 0 within. A sample 3 m out on one axis and 4 m on the other is 5 m from
        // the corner.
        const float dx = std::max(0.0f, std::fabs(local.x) - f.size.x * 0.5f);
        const float dz = std::max(0.0f, std::fabs(local.z) - f.size.y * 0.5f);
        const float d = std::hypot(dx, dz);
        if (d >= kPadBlend) continue;
        float& h = H(x, z);
        h = math::Lerp(f.mouth.y, h, Ramp(0, kPadBlend, d));
        float& clear = clearance_[size_t(z) * size_t(n_) + size_t(x)];
        clear = std::min(clear, d);
      }
  }
}

namespace {

std::vector<TreePrototype> TreePrototypes(MaterialPalette& palette) {
  // PlantTree picks from this list by index: 0 and 1 are the pines, 2 the broadleaf. Keep the
  // order when adding models.
  const art::Model models[] = {art::BuildPineTree(3), art::BuildPineTree(11), art::BuildBroadleafTree(5)};
  std::vector<TreePrototype> out;
  for (const art::Model& m : models) out.push_back({MakeMesh(m.body), palette.ForModel(m)});
  return out;
}

// Trees keep off roads, pads and water, and out of the town's streets.
bool TreeFits(const GroundGrid& ground, Vector2 p) {
  const float limit = L::kTerrainSize * 0.5f - 30;
  if (std::fabs(p.x) > limit || std::fabs(p.y) > limit) return false;
  if (ground.ClearanceAt(p.x, p.y) < kTreeClearance) return false;
  // The first flat is taken to be the town, so the list must not be empty and its order matters
  // here.
  const L::FlatDef& town = L::Flats().front();
  return Vector2::Distance(p, town.centre) > town.radius * 0.8f;
}

// The trunks' colliders, one object per square of the map holding every trunk in it (thousands of tree
// objects would cost every walk over the scene).
class TrunkCells {
 public:
  TrunkCells(World& world, GameObject& trees) : world_(world), trees_(trees) {}
  void Add(Vector3 base, float radius, float height) {
    // Floor, not a plain cast: -60 / 125 must land in square -1, while a cast would give 0 and
    // merge the squares on both sides of the axis.
    const int cx = int(std::floor(base.x / kTrunkCell)), cz = int(std::floor(base.z / kTrunkCell));
    // A reference to the map's slot, which starts out null, so the first trunk in a square creates
    // the object and later ones reuse it.
    GameObject*& cell = cells_[{cx, cz}];
    if (!cell) cell = &world_.CreateObject("Trunks", &trees_.transform());
    CapsuleCollider& c = cell->AddComponent<CapsuleCollider>();
    // The world position serves as the local centre, which holds because neither the square's
    // object nor its parent is moved from where it was created.
    c.center = base + Vector3{0, height * 0.5f, 0};
    c.radius = radius;
    c.height = height;
  }

 private:
  World& world_;
  GameObject& trees_;
  std::map<std::pair<int, int>, GameObject*> cells_;
};

// One tree with a trunk the truck bumps into.
void PlantTree(TerrainData& data, TrunkCells& trunks, art::Rng& rng, Vector2 p, float y) {
  const float half = L::kTerrainSize * 0.5f;
  TreeInstance tree;
  tree.prototypeIndex = rng.Range(0, 10) < 7 ? rng.Range(0, 2) : 2;
  tree.heightScale = rng.Range(0.95f, 1.6f);
  tree.widthScale = tree.heightScale * rng.Range(0.9f, 1.1f);
  tree.rotation = rng.Range(0.0f, 360.0f);
  // Tree instances count from the terrain's corner and floor, so the map's middle becomes half the
  // size on both axes. The trunk below takes world coordinates instead, and the two must describe
  // the same spot.
  tree.position = {p.x + half, y - L::kTerrainFloor, p.y + half};
  data.treeInstances.push_back(tree);
  // A tree scaled 1.5 both ways gets a trunk 0.45 m in radius and 6 m high.
  trunks.Add({p.x, y, p.y}, 0.3f * tree.widthScale, 4.0f * tree.heightScale);
}

// Groves of pines and broadleaves over the hills, and single trees between them.
int PlantTrees(World& world, const GroundGrid& ground, TerrainData& data, GameObject& trees) {
  // One random sequence runs through all three passes, and a tree draws its numbers only once its
  // spot fits. An extra draw, or a road moved near a grove, therefore changes the trees that
  // follow.
  art::Rng rng(2024);
  TrunkCells trunks(world, trees);
  const float half = L::kTerrainSize * 0.5f;
  int planted = 0;
  for (int g = 0; g < kGroves; ++g) {
    const Vector2 centre{rng.Range(-half, half), rng.Range(-half, half)};
    const int count = rng.Range(10, 26);
    for (int i = 0; i < count; ++i) {
      // The square root spreads trees evenly over the disc: a draw of 0.25 gives half the radius,
      // which encloses a quarter of the area. Without it they would crowd the centre.
      const float a = rng.Range(0.0f, 2 * math::kPi), r = kGroveRadius * std::sqrt(rng.Unit());
      const Vector2 p = centre + Vector2{r * std::cos(a), r * std::sin(a)};
      if (!TreeFits(ground, p)) continue;
      PlantTree(data, trunks, rng, p, ground.HeightAt(p.x, p.y));
      ++planted;
    }
  }
  // The camps stand in the forest they are felling.
  for (const L::PlaceDef& place : L::Places()) {
    if (place.kind != L::PlaceKind::LoadingCamp) continue;
    for (int g = 0; g < kCampGroves; ++g) {
      const float a = rng.Range(0.0f, 2 * math::kPi), r = rng.Range(70.0f, 130.0f);
      const Vector2 centre = place.mouth + Vector2{r * std::cos(a), r * std::sin(a)};
      for (int i = 0; i < 30; ++i) {
        const float b = rng.Range(0.0f, 2 * math::kPi), q = kGroveRadius * std::sqrt(rng.Unit());
        const Vector2 p = centre + Vector2{q * std::cos(b), q * std::sin(b)};
        if (!TreeFits(ground, p)) continue;
        PlantTree(data, trunks, rng, p, ground.HeightAt(p.x, p.y));
        ++planted;
      }
    }
  }
  // This is a number of tries: spots that don't fit are not drawn again, so fewer trees may stand.
  for (int i = 0; i < kSingleTrees; ++i) {
    const Vector2 p{rng.Range(-half, half), rng.Range(-half, half)};
    if (!TreeFits(ground, p)) continue;
    PlantTree(data, trunks, rng, p, ground.HeightAt(p.x, p.y));
    ++planted;
  }
  return planted;
}

// Rocks on the slopes, drawn through the static batch, each a static sphere.
int ScatterRocks(World& world, MaterialPalette& palette, StaticBatch& props, const GroundGrid& ground,
                 GameObject& parent) {
  art::Rng rng(77);
  const float half = L::kTerrainSize * 0.5f - 40;
  int placed = 0;
  // Rejected spots are tried again, up to 1400 tries in all, so a map with little high, open
  // ground ends with fewer rocks instead of looping forever.
  for (int tries = 0; placed < kRockCount && tries < kRockCount * 20; ++tries) {
    const Vector2 p{rng.Range(-half, half), rng.Range(-half, half)};
    if (ground.ClearanceAt(p.x, p.y) < 10 || ground.HeightAt(p.x, p.y) < 14) continue;
    const float size = rng.Range(1.2f, 3.5f);
    const float y = ground.HeightAt(p.x, p.y) - size * 0.15f;  // sunk a little into the ground
    const art::Pose pose{{p.x, y, p.y}, Quaternion::Euler(0, rng.Range(0.0f, 360.0f), 0)};
    props.Add(art::BuildRock(uint32_t(100 + placed), size), palette, pose);
    GameObject& rock = world.CreateObject("Rock", &parent.transform());
    // Centre height and radius are equal, so the sphere rests on the rock's sunken base: a rock of
    // size 2 gets a 0.9 m sphere centred 0.9 m above it.
    rock.transform().SetPosition(pose.position + Vector3{0, size * 0.45f, 0});
    rock.AddComponent<SphereCollider>().radius = size * 0.45f;
    ++placed;
  }
  return placed;
}

// The river as a ribbon along its course and the lake as a disc, flat at the water level.
GameObject& SpawnWater(World& world) {
  const L::RiverDef& river = L::River();
  art::MeshBuilder b("water");
  // The sheet is 3 m wider than the channel on each side, so its border runs into the rising bank.
  const float half = river.width * 0.5f + 3;
  std::vector<uint32_t> left, right;
  for (size_t i = 0; i < river.points.size(); ++i) {
    // The direction at a point comes from both neighbours, which turns the ribbon evenly through
    // bends; the two end points stand in for their missing neighbour.
    const Vector2 prev = river.points[i > 0 ? i - 1 : i],
                  next = river.points[std::min(i + 1, river.points.size() - 1)];
    Vector2 dir = next - prev;
    // The lower bound avoids a division by zero when the neighbours coincide.
    dir = dir / std::max(dir.magnitude(), 1e-3f);
    const Vector2 side{dir.y, -dir.x};
    const Vector2 p = river.points[i];
    left.push_back(
        b.Vertex({p.x - side.x * half, L::kWaterLevel, p.y - side.y * half}, Vector3::up(), {0, float(i)}));
    right.push_back(
        b.Vertex({p.x + side.x * half, L::kWaterLevel, p.y + side.y * half}, Vector3::up(), {1, float(i)}));
  }
  for (size_t i = 0; i + 1 < left.size(); ++i) {
    b.Triangle(left[i], left[i + 1], right[i]);
    b.Triangle(right[i], left[i + 1], right[i + 1]);
  }
  const int rim = 48;
  const Vector2 c = river.lakeCentre;
  const uint32_t middle = b.Vertex({c.x, L::kWaterLevel, c.y}, Vector3::up(), {0.5f, 0.5f});
  std::vector<uint32_t> edge;
  // The last rim vertex repeats the first, so the triangles below close the disc without wrapping
  // the index.
  for (int i = 0; i <= rim; ++i) {
    const float a = 2 * math::kPi * float(i) / float(rim);
    const float r = river.lakeRadius + 4;
    edge.push_back(
        b.Vertex({c.x + r * std::cos(a), L::kWaterLevel, c.y + r * std::sin(a)}, Vector3::up(), {0, 0}));
  }
  // The higher index comes first so that the disc is wound like the ribbon and faces up.
  for (int i = 0; i < rim; ++i) b.Triangle(middle, edge[size_t(i + 1)], edge[size_t(i)]);
  MaterialPtr material = MakeColourMaterial("water", {0.16f, 0.34f, 0.46f, 1}, 0.85f);
  GameObject& water = SpawnMesh(world, "Water", MakeMesh(b.Build()), {material});
  water.GetComponent<MeshRenderer>()->shadowCastingMode = ShadowCasting::Off;
  return water;
}

}  // namespace

MissionGround BuildMissionGround(World& world, MaterialPalette& palette, StaticBatch& props) {
  const GroundGrid& ground = GroundGrid::Of(world);
  MissionGround out;
  GameObject& object = world.CreateObject("Terrain");
  const float half = L::kTerrainSize * 0.5f;
  object.transform().SetPosition({-half, L::kTerrainFloor, -half});
  auto data = std::make_shared<TerrainData>();
  data->name = "missionWorld";
  data->size = {L::kTerrainSize, L::kTerrainHeight, L::kTerrainSize};
  data->SetResolution(L::kTerrainResolution);
  std::vector<float> heights(ground.heights().size());
  for (size_t i = 0; i < heights.size(); ++i)
    heights[i] = (ground.heights()[i] - L::kTerrainFloor) / L::kTerrainHeight;
  TerrainCollider& collider = object.AddComponent<TerrainCollider>();
  collider.resolution = L::kTerrainResolution;
  collider.size = data->size;
  // The collider takes its copy here, before the heights are moved into the terrain data; swapping
  // the two would leave it empty. Both need the same heights, size and resolution, or wheels would
  // not meet the drawn ground.
  collider.heights = heights;
  collider.friction = 0.9f;
  data->SetHeights(std::move(heights));
  data->treePrototypes = TreePrototypes(palette);

  out.trees = &world.CreateObject("Trees");
  out.treeCount = PlantTrees(world, ground, *data, *out.trees);
  Terrain& terrain = object.AddComponent<Terrain>();
  terrain.terrainData = data;
  terrain.materialTemplate = palette.Get("grass");
  terrain.drawInstanced = true;
  terrain.treeDistance = 450;
  out.terrain = &object;
  out.water = &SpawnWater(world);
  out.rockCount = ScatterRocks(world, palette, props, ground, world.CreateObject("Rocks"));
  return out;
}

}  // namespace hh::content
