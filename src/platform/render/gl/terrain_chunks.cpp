#include "platform/render/gl/terrain_chunks.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/render/terrain.h"

namespace hh::gl {

namespace {

// One texture repeat every this many metres of terrain.
constexpr float kTerrainTile = 8.0f;
constexpr int kStrides[] = {1, 2, 4, 8, 16, 32};
constexpr float kSkirtSpare = 0.5f;  // metres of skirt below the worst crack

Vertex Sample(const TerrainData& data, int x, int z) {
  const int res = data.heightmapResolution();
  const float u = float(x) / float(res - 1), v = float(z) / float(res - 1);
  Vertex vert;
  vert.position = {u * data.size.x, data.GetHeight(x, z) * data.size.y, v * data.size.z};
  vert.normal = data.GetInterpolatedNormal(u, v);
  vert.uv = {vert.position.x / kTerrainTile, vert.position.z / kTerrainTile};
  return vert;
}

}  // namespace

MeshData TerrainChunkMesh(const TerrainData& data, int x0, int z0, int cells, int stride, float skirt) {
  const int res = data.heightmapResolution();
  const int n = cells / stride + 1;
  MeshData mesh;
  mesh.name = data.name;
  mesh.vertices.reserve(size_t(n) * size_t(n) + 4 * size_t(n));
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      mesh.vertices.push_back(
          Sample(data, std::min(x0 + i * stride, res - 1), std::min(z0 + j * stride, res - 1)));
  for (int j = 0; j + 1 < n; ++j)
    for (int i = 0; i + 1 < n; ++i) {
      const auto a = uint32_t(j * n + i), b = a + 1, c = a + uint32_t(n), d = c + 1;
      // Clockwise seen from above.
      mesh.indices.insert(mesh.indices.end(), {a, c, d, a, d, b});
    }
  // The skirt: the edge's ring of samples, each with a copy hanging below it, facing out. Where two
  // chunks meet, the one beyond the edge shows its outer face to the camera, which is all a crack
  // between them can reveal; the inner faces would only be drawn behind the ground.
  std::vector<uint32_t> ring;
  for (int i = 0; i < n - 1; ++i) ring.push_back(uint32_t(i));
  for (int j = 0; j < n - 1; ++j) ring.push_back(uint32_t(j * n + n - 1));
  for (int i = n - 1; i > 0; --i) ring.push_back(uint32_t((n - 1) * n + i));
  for (int j = n - 1; j > 0; --j) ring.push_back(uint32_t(j * n));
  const size_t first = mesh.vertices.size();
  for (uint32_t top : ring) {
    Vertex low = mesh.vertices[top];
    low.position.y -= skirt;
    mesh.vertices.push_back(low);
  }
  for (size_t k = 0; k < ring.size(); ++k) {
    const uint32_t t0 = ring[k], t1 = ring[(k + 1) % ring.size()];
    const auto b0 = uint32_t(first + k), b1 = uint32_t(first + (k + 1) % ring.size());
    mesh.indices.insert(mesh.indices.end(), {t0, t1, b1, t0, b1, b0});
  }
  mesh.submeshes.push_back({0, uint32_t(mesh.indices.size()), 0});
  return mesh;
}

float TerrainChunkError(const TerrainData& data, int x0, int z0, int cells, int stride) {
  if (stride <= 1) return 0;
  const int res = data.heightmapResolution();
  auto h = [&](int x, int z) {
    return data.GetHeight(std::min(x, res - 1), std::min(z, res - 1)) * data.size.y;
  };
  float worst = 0;
  for (int z = z0; z <= z0 + cells && z < res; ++z)
    for (int x = x0; x <= x0 + cells && x < res; ++x) {
      // The coarse cell this sample lies in, split into the same two triangles the mesh draws.
      const int cx = x0 + std::min((x - x0) / stride, cells / stride - 1) * stride;
      const int cz = z0 + std::min((z - z0) / stride, cells / stride - 1) * stride;
      const float tx = float(x - cx) / float(stride), tz = float(z - cz) / float(stride);
      const float a = h(cx, cz), b = h(cx + stride, cz), c = h(cx, cz + stride),
                  d = h(cx + stride, cz + stride);
      const float coarse = tz >= tx ? a + (d - c) * tx + (c - a) * tz : a + (b - a) * tx + (d - b) * tz;
      worst = std::max(worst, std::fabs(coarse - h(x, z)));
    }
  return worst;
}

namespace {

// One chunk (every level of it) and, while it is larger than a leaf, its quarters; returns its finest.
GpuMesh* BuildChunk(const TerrainData& data, float detail, int x0, int z0, int span, MeshSet& out) {
  GpuMesh* finest = nullptr;
  GpuMesh* finer = nullptr;
  for (int stride : kStrides) {
    if (stride > span || span % stride != 0) break;
    const float error = TerrainChunkError(data, x0, z0, span, stride);
    auto gpu = std::make_unique<GpuMesh>();
    UploadMesh(*gpu, TerrainChunkMesh(data, x0, z0, span, stride, error + kSkirtSpare));
    if (finer) {
      finer->coarser = gpu.get();
      finer->coarserError = error * detail;
    } else {
      finest = gpu.get();
    }
    finer = gpu.get();
    out.meshes.push_back(std::move(gpu));
  }
  const int half = span / 2;
  if (finest && half >= kTerrainLeafCells && span % 2 == 0)
    for (int k = 0; k < 4; ++k)
      finest->quarters[size_t(k)] =
          BuildChunk(data, detail, x0 + (k % 2) * half, z0 + (k / 2) * half, half, out);
  return finest;
}

}  // namespace

void BuildTerrainChunks(const TerrainData& data, float detail, MeshSet& out) {
  out.pieces.clear();
  out.meshes.clear();
  const int cells = data.heightmapResolution() - 1;
  const int size = std::min(kTerrainChunkCells, cells);
  for (int z0 = 0; z0 < cells; z0 += size)
    for (int x0 = 0; x0 < cells; x0 += size) {
      const int span = std::min(size, std::min(cells - x0, cells - z0));
      if (GpuMesh* chunk = BuildChunk(data, detail, x0, z0, span, out)) out.pieces.push_back(chunk);
    }
}

}  // namespace hh::gl
