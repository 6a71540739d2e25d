#pragma once
// Coarser copies of a mesh for drawing far away: vertices are merged on a grid (vertex clustering),
// kept apart by sub-mesh and by the side their normal faces, so materials stay put and boxes keep
// their flat faces. Sub-meshes keep their order and slots (a sub-mesh may end up empty).
#include "platform/render/mesh.h"

namespace hh::gl {

// The mesh with every vertex moved to the mean of its grid cell (cell metres, local units) and the
// triangles that collapsed or turned over dropped.
MeshData SimplifyByClustering(const MeshData& mesh, float cell);

}  // namespace hh::gl
