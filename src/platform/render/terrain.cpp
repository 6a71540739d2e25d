/*
 * Stores a square grid of normalised heights and answers height and slope queries on it. Terrain
 * converts world points to 0..1 coordinates by its position and size, and TerrainData blends the
 * four samples around them, scaling to metres last. Edits to the heights raise a version number by
 * which a reader can notice them. The grid is never smaller than 2 by 2, which the interpolation
 * relies on.
 */
#include "platform/render/terrain.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/render_scene.h"

namespace hh {

// ---------------------------------------------------------------- height field

void TerrainData::SetResolution(int resolution) {
  // Two samples per side are the least that form a cell; fewer would make the normal's step divide
  // by zero.
  resolution_ = std::max(2, resolution);
  heights_.assign(size_t(resolution_) * size_t(resolution_), 0.0f);
  ++version_;
}

bool TerrainData::SetHeights(std::vector<float> heights) {
  // The count must match the current grid, so call SetResolution first when the size changes. A
  // refused call leaves heights and version as they were.
  if (heights.size() != size_t(resolution_) * size_t(resolution_)) return false;
  heights_ = std::move(heights);
  ++version_;
  return true;
}

float TerrainData::GetHeight(int x, int z) const {
  x = math::Clamp(x, 0, resolution_ - 1);
  z = math::Clamp(z, 0, resolution_ - 1);
  return heights_[size_t(z) * size_t(resolution_) + size_t(x)];
}

void TerrainData::SetHeight(int x, int z, float normalized) {
  // Writes outside the grid are dropped, whereas GetHeight reads the nearest edge sample.
  if (x < 0 || z < 0 || x >= resolution_ || z >= resolution_) return;
  heights_[size_t(z) * size_t(resolution_) + size_t(x)] = normalized;
  ++version_;
}

float TerrainData::GetInterpolatedHeight(float u, float v) const {
  const float gx = math::Clamp01(u) * float(resolution_ - 1);
  const float gz = math::Clamp01(v) * float(resolution_ - 1);
  // The cell index stops one short of the last sample so that x0 + 1 exists. With resolution 5 and
  // u = 1, gx is 4, x0 is 3 and fx is 1, which gives the last sample exactly.
  const int x0 = std::min(int(gx), resolution_ - 2);
  const int z0 = std::min(int(gz), resolution_ - 2);
  const float fx = gx - float(x0), fz = gz - float(z0);
  const float h0 = math::LerpUnclamped(GetHeight(x0, z0), GetHeight(x0 + 1, z0), fx);
  const float h1 = math::LerpUnclamped(GetHeight(x0, z0 + 1), GetHeight(x0 + 1, z0 + 1), fx);
  return math::LerpUnclamped(h0, h1, fz) * size.y;
}

Vector3 TerrainData::GetInterpolatedNormal(float u, float v) const {
  // Central differences over one grid cell.
  const float du = 1.0f / float(resolution_ - 1);
  // The two samples lie two cells apart: 101 samples over 100 metres give a distance of 2 metres.
  const float dx = size.x * du * 2, dz = size.z * du * 2;
  const float hx = GetInterpolatedHeight(u + du, v) - GetInterpolatedHeight(u - du, v);
  const float hz = GetInterpolatedHeight(u, v + du) - GetInterpolatedHeight(u, v - du);
  // A surface rising along +X leans its normal towards -X, hence the minus signs. The small floor
  // avoids dividing by zero on a terrain without width or depth.
  return Vector3(-hx / std::max(dx, 1e-6f), 1, -hz / std::max(dz, 1e-6f)).normalized();
}

// ---------------------------------------------------------------- component

HH_BIND(Terrain) {
  b.field("terrainData", &Terrain::terrainData);
  b.field("materialTemplate", &Terrain::materialTemplate);
  b.field("drawInstanced", &Terrain::drawInstanced);
  b.field("drawTreesAndFoliage", &Terrain::drawTreesAndFoliage);
  b.field("treeDistance", &Terrain::treeDistance);
  b.field("heightmapPixelError", &Terrain::heightmapPixelError);
  b.readonly("treeInstanceCount", [](const Terrain& t) { return t.treeInstanceCount(); });
  b.method("SetDrawInstanced", &Terrain::SetDrawInstanced);
}

Vector3 Terrain::GetPosition() const {
  return transform().position();
}

bool Terrain::Covers(Vector3 worldPosition) const {
  if (!terrainData) return false;
  const Vector3 local = worldPosition - GetPosition();
  // Height plays no part, and the borders count as covered.
  return local.x >= 0 && local.z >= 0 && local.x <= terrainData->size.x && local.z <= terrainData->size.z;
}

float Terrain::SampleHeight(Vector3 worldPosition) const {
  // Rejects sizes that could not be divided by below. A point beyond the rectangle gets the height
  // of the nearest edge, because the coordinates are clamped later.
  if (!terrainData || terrainData->size.x <= 0 || terrainData->size.z <= 0) return 0;
  const Vector3 local = worldPosition - GetPosition();
  return terrainData->GetInterpolatedHeight(local.x / terrainData->size.x, local.z / terrainData->size.z);
}

Vector3 Terrain::TreeWorldPosition(const TreeInstance& tree) const {
  return GetPosition() + tree.position;
}

int Terrain::treeInstanceCount() const {
  return terrainData ? int(terrainData->treeInstances.size()) : 0;
}

void Terrain::OnEnable() {
  if (auto* scene = world().GetSystem<RenderScene>()) scene->terrains.Add(this);
}

void Terrain::OnDisable() {
  if (auto* scene = world().GetSystem<RenderScene>()) scene->terrains.Remove(this);
}

}  // namespace hh
