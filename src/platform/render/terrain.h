#pragma once
// A height-field terrain with instanced trees. Heights are 0..1 of size.y on a square grid of
// heightmapResolution samples per side, row z = 0 first; the terrain spans size.x by size.z metres from
// its object's position along +X and +Z (the object's rotation and scale are ignored: height fields stay
// axis-aligned).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace hh {

struct TreePrototype {
  MeshPtr mesh;
  std::vector<MaterialPtr> materials;
};

struct TreeInstance {
  int prototypeIndex = 0;
  Vector3 position;  // terrain-local metres; y is the ground height there
  float widthScale = 1;
  float heightScale = 1;
  float rotation = 0;  // degrees about +Y
};

class TerrainData {
 public:
  std::string name;
  Vector3 size{100, 30, 100};
  std::vector<TreePrototype> treePrototypes;
  std::vector<TreeInstance> treeInstances;

  int heightmapResolution() const { return resolution_; }
  // Resets the grid to resolution x resolution (at least 2) samples of height 0.
  void SetResolution(int resolution);
  // Normalised heights, resolution * resolution values, row z = 0 first; ignored when the count is wrong.
  bool SetHeights(std::vector<float> heights);
  const std::vector<float>& heights() const { return heights_; }
  float GetHeight(int x, int z) const;  // normalised, clamped to the grid
  void SetHeight(int x, int z, float normalized);
  // Bilinear height in metres at normalised coordinates u, v in 0..1 (clamped).
  float GetInterpolatedHeight(float u, float v) const;
  // Surface normal at normalised coordinates.
  Vector3 GetInterpolatedNormal(float u, float v) const;
  uint64_t version() const { return version_; }

 private:
  int resolution_ = 2;
  std::vector<float> heights_ = std::vector<float>(4, 0.0f);
  uint64_t version_ = 0;
};

using TerrainDataPtr = std::shared_ptr<TerrainData>;

template <>
struct FieldTraits<TerrainDataPtr> : AssetFieldTraits<TerrainDataPtr> {};

class Terrain : public Behaviour {
  HH_CLASS(Terrain, Behaviour)

 public:
  TerrainDataPtr terrainData;
  MaterialPtr materialTemplate;
  bool drawInstanced = false;  // draw the height field and trees with GPU instancing
  bool drawTreesAndFoliage = true;
  float treeDistance = 2000;
  float heightmapPixelError = 5;

  // Height of the surface below a world point, relative to the terrain's position (0 off the data).
  float SampleHeight(Vector3 worldPosition) const;
  // The world y of the surface below a world point.
  float SampleWorldHeight(Vector3 worldPosition) const {
    return SampleHeight(worldPosition) + GetPosition().y;
  }
  Vector3 GetPosition() const;
  // True when the point lies over the terrain's rectangle.
  bool Covers(Vector3 worldPosition) const;
  // World position of a tree instance.
  Vector3 TreeWorldPosition(const TreeInstance& tree) const;
  int treeInstanceCount() const;
  void SetDrawInstanced(bool on) { drawInstanced = on; }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace hh
