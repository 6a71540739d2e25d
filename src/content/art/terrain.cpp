/*
 * Makes a terrain mesh by sampling a height function on a regular grid, and provides hills around
 * a flat basin as one such function. BuildTerrain calls the function five times per vertex, once
 * for the position and four times for the slope, so a costly function slows it accordingly.
 */
#include "content/art/terrain.h"

#include <algorithm>

#include "content/art/mesh_builder.h"
#include "content/art/noise.h"

namespace hh::art {

MeshData BuildTerrain(const HeightFunction& height, Vector2 size, int cellsX, int cellsZ, float uvRepeat) {
  // At least one cell each way keeps the divisions below from dividing by zero.
  cellsX = std::max(1, cellsX);
  cellsZ = std::max(1, cellsZ);
  const float dx = size.x / cellsX, dz = size.y / cellsZ;
  MeshBuilder b("terrain");
  std::vector<uint32_t> ids;
  ids.reserve(static_cast<size_t>((cellsX + 1) * (cellsZ + 1)));
  for (int j = 0; j <= cellsZ; ++j) {
    for (int i = 0; i <= cellsX; ++i) {
      // Slopes at the border ask for heights one cell beyond the grid, so the function must accept
      // those points too.
      const float x = -size.x * 0.5f + dx * i, z = -size.y * 0.5f + dz * j;
      // Central differences: the normal of the surface y = h(x, z) is (-dh/dx, 1, -dh/dz).
      const float sx = (height(x + dx, z) - height(x - dx, z)) / (2 * dx);
      const float sz = (height(x, z + dz) - height(x, z - dz)) / (2 * dz);
      const Vector2 uv{uvRepeat * i / cellsX, uvRepeat * j / cellsZ};
      ids.push_back(b.Vertex({x, height(x, z), z}, {-sx, 1, -sz}, uv));
    }
  }
  const int row = cellsX + 1;
  for (int j = 0; j < cellsZ; ++j) {
    for (int i = 0; i < cellsX; ++i) {
      // Vertices were stored row by row along x, so the neighbour in z is one row further on.
      const uint32_t a = ids[j * row + i], r = ids[j * row + i + 1];
      const uint32_t u = ids[(j + 1) * row + i], ur = ids[(j + 1) * row + i + 1];
      b.Triangle(a, u, r);
      b.Triangle(r, u, ur);
    }
  }
  return b.Build();
}

float RollingHills::operator()(float x, float z) const {
  const float dist = Vector2::Distance({x, z}, s_.flatCentre);
  // By default a point 200 m from the centre is halfway through the blend, (200 - 160) / 80 = 0.5.
  // The lower limit of 1 allows a blend of zero.
  const float rise = math::SmoothStep(0, 1, (dist - s_.flatRadius) / std::max(1.0f, s_.blend));
  // Inside the basin the height is exactly 0 and the noise is not computed.
  if (rise <= 0) return 0;
  const float n = FractalNoise(s_.seed, x / s_.featureSize, z / s_.featureSize, 4);
  return rise * s_.amplitude * n;
}

}  // namespace hh::art
