#pragma once
// A height field drawn in square chunks, each at the coarsest of a few resolutions whose height error
// stays under about a pixel from where it is seen: the ground under the camera keeps every sample
// (a road cut into the slope stays where the collider has it), the far hills take a fraction of the
// triangles. Each chunk hangs a skirt from its edges, so neighbours drawn at different resolutions
// show no cracks between them.
#include "platform/render/gl/gpu_cache.h"
#include "platform/render/mesh.h"

namespace hh {
class TerrainData;
}

namespace hh::gl {

inline constexpr int kTerrainChunkCells = 64;  // grid cells per chunk side at full resolution
inline constexpr int kTerrainLeafCells = 16;   // the smallest quarter a chunk is split into

// One chunk at one resolution: the samples from (x0, z0) over `cells` cells each way, every `stride`
// samples, in the terrain's local metres, with a skirt `skirt` metres deep round its edges.
MeshData TerrainChunkMesh(const TerrainData& data, int x0, int z0, int cells, int stride, float skirt);
// How far (metres, up or down) the chunk drawn at `stride` strays from its full-resolution samples.
float TerrainChunkError(const TerrainData& data, int x0, int z0, int cells, int stride);

// Builds and uploads every chunk at every level into the set: its pieces are the chunks' finest meshes,
// each chaining its coarser levels and holding its quarters (down to kTerrainLeafCells), which are
// drawn instead of it near the view. Errors are scaled by `detail` (1 at full quality; less draws the
// coarser levels nearer, for slow devices).
void BuildTerrainChunks(const TerrainData& data, float detail, MeshSet& out);

}  // namespace hh::gl
