#include "content/mission/mission_terrain.h"

#include <algorithm>
#include <cmath>

#include "content/art/noise.h"
#include "content/art/prop_models.h"
#include "content/mission/mission_layout.h"
#include "content/world_kit.h"
#include "platform/core/world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/terrain.h"

namespace hh::content {

namespace L = mission_layout;

namespace {

constexpr int kGroves = 70;
constexpr int kSingleTrees = 90;
constexpr float kGroveRadius = 34;
constexpr int kRockCount = 36;
constexpr float kTreeRingInner = L::kFlatRadius + 12;
constexpr float kEdgeMargin = 40;

// A point on the ring between inner and outer radius, inside the terrain's square.
Vector2 RingPoint(art::Rng& rng, float inner, float outer) {
  for (;;) {
    const float a = rng.Range(0.0f, 2 * math::kPi);
    const float r = std::sqrt(rng.Range(inner * inner, outer * outer));  // even over the area
    const Vector2 p{r * std::cos(a), r * std::sin(a)};
    const float limit = L::kTerrainSize * 0.5f - kEdgeMargin;
    if (std::fabs(p.x) < limit && std::fabs(p.y) < limit) return p;
  }
}

std::vector<float> SampleHeights(const art::RollingHills& hills) {
  const int n = L::kTerrainResolution;
  const float cell = L::kTerrainSize / float(n - 1), origin = -L::kTerrainSize * 0.5f;
  std::vector<float> heights(size_t(n) * size_t(n));
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x)
      heights[size_t(z) * size_t(n) + size_t(x)] =
          std::clamp(hills(origin + x * cell, origin + z * cell) / L::kHillHeight, 0.0f, 1.0f);
  return heights;
}

std::vector<TreePrototype> TreePrototypes(MaterialPalette& palette) {
  const art::Model models[] = {art::BuildPineTree(3), art::BuildPineTree(11), art::BuildBroadleafTree(5)};
  std::vector<TreePrototype> out;
  for (const art::Model& m : models) out.push_back({MakeMesh(m.body), palette.ForModel(m)});
  return out;
}

// One tree with a trunk the truck bumps into.
void PlantTree(World& world, TerrainData& data, GameObject& trees, art::Rng& rng, Vector2 p) {
  const float half = L::kTerrainSize * 0.5f;
  TreeInstance tree;
  tree.prototypeIndex = rng.Range(0, 10) < 7 ? rng.Range(0, 2) : 2;
  tree.heightScale = rng.Range(0.95f, 1.6f);
  tree.widthScale = tree.heightScale * rng.Range(0.9f, 1.1f);
  tree.rotation = rng.Range(0.0f, 360.0f);
  const float y = data.GetInterpolatedHeight((p.x + half) / L::kTerrainSize, (p.y + half) / L::kTerrainSize);
  tree.position = {p.x + half, y, p.y + half};
  data.treeInstances.push_back(tree);

  GameObject& trunk = world.CreateObject("Trunk", &trees.transform());
  const float height = 4.0f * tree.heightScale;
  trunk.transform().SetPosition({p.x, y + height * 0.5f, p.y});
  CapsuleCollider& c = trunk.AddComponent<CapsuleCollider>();
  c.radius = 0.3f * tree.widthScale;
  c.height = height;
}

// Groves of pines and broadleaves on the hills, and single trees between them.
int PlantTrees(World& world, TerrainData& data, GameObject& trees) {
  art::Rng rng(2024);
  const float half = L::kTerrainSize * 0.5f, limit = half - kEdgeMargin;
  int planted = 0;
  for (int g = 0; g < kGroves; ++g) {
    const Vector2 centre = RingPoint(rng, kTreeRingInner + kGroveRadius, half);
    const int count = rng.Range(10, 25);
    for (int i = 0; i < count; ++i) {
      const float a = rng.Range(0.0f, 2 * math::kPi), r = kGroveRadius * std::sqrt(rng.Unit());
      const Vector2 p = centre + Vector2{r * std::cos(a), r * std::sin(a)};
      if (p.magnitude() < kTreeRingInner || std::fabs(p.x) > limit || std::fabs(p.y) > limit) continue;
      PlantTree(world, data, trees, rng, p);
      ++planted;
    }
  }
  for (int i = 0; i < kSingleTrees; ++i, ++planted)
    PlantTree(world, data, trees, rng, RingPoint(rng, kTreeRingInner, half));
  return planted;
}

// Rocks on the lower slopes, drawn through the static batch, each a static sphere.
int ScatterRocks(World& world, MaterialPalette& palette, StaticBatch& props, const art::RollingHills& hills,
                 GameObject& parent) {
  art::Rng rng(77);
  for (int i = 0; i < kRockCount; ++i) {
    const Vector2 p = RingPoint(rng, L::kFlatRadius - 10, L::kFlatRadius + 220);
    const float size = rng.Range(1.2f, 3.5f);
    const float y = hills(p.x, p.y) - size * 0.15f;  // sunk a little into the ground
    const art::Pose pose{{p.x, y, p.y}, Quaternion::Euler(0, rng.Range(0.0f, 360.0f), 0)};
    props.Add(art::BuildRock(uint32_t(100 + i), size), palette, pose);
    GameObject& rock = world.CreateObject("Rock", &parent.transform());
    rock.transform().SetPosition(pose.position + Vector3{0, size * 0.45f, 0});
    rock.AddComponent<SphereCollider>().radius = size * 0.45f;
  }
  return kRockCount;
}

}  // namespace

art::RollingHills MissionHills() {
  art::HillsSettings s;
  s.seed = 9;
  s.amplitude = L::kHillHeight;
  s.featureSize = 140;
  s.flatRadius = L::kFlatRadius;
  s.blend = L::kHillBlend;
  return art::RollingHills(s);
}

MissionGround BuildMissionGround(World& world, MaterialPalette& palette, StaticBatch& props) {
  const art::RollingHills hills = MissionHills();
  MissionGround out;
  GameObject& ground = world.CreateObject("Terrain");
  const float half = L::kTerrainSize * 0.5f;
  ground.transform().SetPosition({-half, 0, -half});
  auto data = std::make_shared<TerrainData>();
  data->name = "missionHills";
  data->size = {L::kTerrainSize, L::kHillHeight, L::kTerrainSize};
  data->SetResolution(L::kTerrainResolution);
  std::vector<float> heights = SampleHeights(hills);
  TerrainCollider& collider = ground.AddComponent<TerrainCollider>();
  collider.resolution = L::kTerrainResolution;
  collider.size = data->size;
  collider.heights = heights;
  collider.friction = 0.9f;
  data->SetHeights(std::move(heights));
  data->treePrototypes = TreePrototypes(palette);

  out.trees = &world.CreateObject("Trees");
  out.treeCount = PlantTrees(world, *data, *out.trees);
  Terrain& terrain = ground.AddComponent<Terrain>();
  terrain.terrainData = data;
  terrain.materialTemplate = palette.Get("grass");
  terrain.drawInstanced = true;
  terrain.treeDistance = 450;
  out.terrain = &ground;
  out.rockCount = ScatterRocks(world, palette, props, hills, world.CreateObject("Rocks"));
  return out;
}

}  // namespace hh::content
