/*
 * Turns a square grid of height samples into a Bullet height field and answers height queries on
 * the same surface. BuildShape copies the samples, in metres, into the holder that keeps the
 * shape, while SampleHeight works on the raw samples and picks the triangle itself, so both must
 * agree on row order and diagonal.
 */
#include "platform/physics/terrain_collider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_state.h"

namespace hh {

HH_BIND(TerrainCollider) {
  b.field("resolution", &TerrainCollider::resolution);
  b.field("size", &TerrainCollider::size);
  b.field("heights", &TerrainCollider::heights);
  b.method("MarkHeightsChanged", &TerrainCollider::MarkHeightsChanged);
}

ShapeKey TerrainCollider::shapeKey() const {
  // The revision sits above bit 32 of the count, so an edit in place, which leaves pointer and
  // count as they were, still changes the key.
  return ShapeKey::Of(size, 0, 0, resolution, heights.data(), heights.size() + (size_t(revision_) << 32));
}

float TerrainCollider::SampleHeight(float x, float z) const {
  if (resolution < 2 || heights.size() < size_t(resolution) * size_t(resolution) || size.x <= 0 ||
      size.z <= 0)
    return 0;
  float cells = float(resolution - 1);
  float gx = math::Clamp(x / size.x, 0.0f, 1.0f) * cells;
  float gz = math::Clamp(z / size.z, 0.0f, 1.0f) * cells;
  // The far edge belongs to the last cell: at resolution 3, gx = 2 gives ix = 1 and fx = 1, so ix
  // + 1 stays inside the row.
  int ix = std::min(int(gx), resolution - 2);
  int iz = std::min(int(gz), resolution - 2);
  float fx = gx - float(ix);
  float fz = gz - float(iz);
  auto at = [&](int cx, int cz) { return heights[size_t(cz) * size_t(resolution) + size_t(cx)]; };
  // Each cell is split along the diagonal from (x + 1, z) to (x, z + 1), as the collision shape is.
  if (fx + fz <= 1) {
    float h00 = at(ix, iz);
    return (h00 + (at(ix + 1, iz) - h00) * fx + (at(ix, iz + 1) - h00) * fz) * size.y;
  }
  float h11 = at(ix + 1, iz + 1);
  return (h11 + (at(ix, iz + 1) - h11) * (1 - fx) + (at(ix + 1, iz) - h11) * (1 - fz)) * size.y;
}

std::unique_ptr<ShapeHolder> TerrainCollider::BuildShape(Vector3 scale) const {
  size_t count = size_t(std::max(resolution, 0)) * size_t(std::max(resolution, 0));
  if (resolution < 2 || heights.size() < count || size.x <= 0 || size.z <= 0) return nullptr;
  auto h = std::make_unique<ShapeHolder>();
  h->heights.resize(count);
  for (size_t i = 0; i < count; ++i) h->heights[i] = heights[i] * size.y;
  auto [lo, hi] = std::minmax_element(h->heights.begin(), h->heights.end());
  float minH = *lo;
  // A flat field would otherwise have no thickness and no volume.
  float maxH = std::max(*hi, minH + 1e-3f);
  auto field = std::make_unique<btHeightfieldTerrainShape>(resolution, resolution, h->heights.data(), minH,
                                                           maxH, 1, false);
  float cells = float(resolution - 1);
  Vector3 spacing{size.x / cells * scale.x, scale.y, size.z / cells * scale.z};
  field->setLocalScaling(ToBt(spacing));
  // Bullet centres the field on its bounds; ours starts at the object's origin.
  h->offset.setOrigin(
      btVector3(size.x * scale.x * 0.5f, (minH + maxH) * 0.5f * scale.y, size.z * scale.z * 0.5f));
  h->volume = size.x * size.z * std::fabs(scale.x * scale.z) * (maxH - minH) * std::fabs(scale.y);
  // Bullet reads h->heights through the pointer it was given and makes no copy, so that vector
  // must not be resized while the shape lives.
  h->shape = std::move(field);
  return h;
}

}  // namespace hh
