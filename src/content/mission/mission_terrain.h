#pragma once
// The mission world's ground: hills and a mountain pass, flat ground under the town and the fields, a
// river channel and a lake, every road and place pad cut into or filled onto the slope; drawn as a
// height field with its collider, with pine and broadleaf forests as terrain instances (each trunk a
// static capsule) and rocks on the slopes (merged into the scene's static batch).
#include <memory>
#include <vector>

namespace hh {
class GameObject;
class World;
}  // namespace hh

namespace hh::content {

class MaterialPalette;
class RoadNetwork;
class StaticBatch;

// The hills before the roads and the water shape them: world y at a map point.
float MissionBaseHeight(float x, float z);

// The finished ground on the terrain's grid: world heights, and for each sample the metres to the
// nearest road edge, place pad or water, so that trees and rocks keep off them.
class GroundGrid {
 public:
  explicit GroundGrid(const RoadNetwork& network);
  // The world's ground (made on first use, kept across scene loads).
  static const GroundGrid& Of(World& world);

  float HeightAt(float x, float z) const;                         // bilinear, world y
  float ClearanceAt(float x, float z) const;                      // nearest sample's value, metres
  const std::vector<float>& heights() const { return heights_; }  // row z first, world y

 private:
  void CarveWater();
  void CarveRoads(const RoadNetwork& network);
  void CarvePads(const RoadNetwork& network);
  float& H(int x, int z) { return heights_[size_t(z) * size_t(n_) + size_t(x)]; }

  int n_ = 0;
  float cell_ = 0, origin_ = 0;
  std::vector<float> heights_;
  std::vector<float> clearance_;
};

struct MissionGround {
  GameObject* terrain = nullptr;  // "Terrain": Terrain + TerrainCollider
  GameObject* trees = nullptr;    // "Trees": one trunk collider per tree, on "Trunks" objects by square
  GameObject* water = nullptr;    // "Water": the river and the lake
  int treeCount = 0;
  int rockCount = 0;
};

MissionGround BuildMissionGround(World& world, MaterialPalette& palette, StaticBatch& props);

}  // namespace hh::content
