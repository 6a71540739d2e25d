/*
 * Finds the axis-aligned box around a mesh's vertices by starting inside out, so the first vertex
 * sets both corners.
 */
#include "platform/render/mesh.h"

#include <limits>

namespace hh {

Bounds MeshData::ComputeBounds() const {
  if (vertices.empty()) return {};
  constexpr float kBig = std::numeric_limits<float>::max();
  Bounds b{{kBig, kBig, kBig}, {-kBig, -kBig, -kBig}};
  for (const Vertex& v : vertices) {
    b.min = Vector3::Min(b.min, v.position);
    b.max = Vector3::Max(b.max, v.position);
  }
  return b;
}

}  // namespace hh
