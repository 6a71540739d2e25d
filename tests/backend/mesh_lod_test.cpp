#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/gl/mesh_lod.h"

namespace hh::test {
namespace {

using gl::SimplifyByClustering;

// A smooth sphere of rings x segments quads, one sub-mesh, clockwise seen from outside.
MeshData Sphere(float radius, int segments, int rings) {
  MeshData m;
  for (int r = 0; r <= rings; ++r)
    for (int s = 0; s <= segments; ++s) {
      const float theta = float(r) / float(rings) * 3.14159265f,
                  phi = float(s) / float(segments) * 6.2831853f;
      const Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
      m.vertices.push_back({n * radius, n, {float(s) / float(segments), float(r) / float(rings)}});
    }
  const auto at = [&](int r, int s) { return uint32_t(r * (segments + 1) + s); };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s)
      m.indices.insert(m.indices.end(),
                       {at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r, s), at(r + 1, s + 1), at(r + 1, s)});
  m.submeshes.push_back({0, uint32_t(m.indices.size()), 0});
  return m;
}

TEST(MeshLodTest, CoarserCellsLeaveFewerTrianglesThatStillFaceOutwards) {
  const MeshData full = Sphere(1, 32, 16);
  size_t previous = full.indices.size() / 3;
  for (float cell : {0.1f, 0.25f, 0.5f}) {
    const MeshData lod = SimplifyByClustering(full, cell);
    const size_t triangles = lod.indices.size() / 3;
    EXPECT_LT(triangles, previous) << cell;
    EXPECT_GT(triangles, 0u) << cell;
    previous = triangles;
    for (size_t i = 0; i + 2 < lod.indices.size(); i += 3) {
      const Vector3 a = lod.vertices[lod.indices[i]].position, b = lod.vertices[lod.indices[i + 1]].position,
                    c = lod.vertices[lod.indices[i + 2]].position;
      // Same winding as the source: the face normal points away from the centre.
      EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), a + b + c), 0) << cell;
    }
    for (const Vertex& v : lod.vertices) EXPECT_LE(v.position.magnitude(), 1.0f + 1e-4f);
  }
}

TEST(MeshLodTest, SubMeshesKeepTheirOrderAndSlotsEvenWhenEmptied) {
  MeshData two = Sphere(1, 8, 4);
  const uint32_t half = uint32_t(two.indices.size() / 6 * 3);
  two.submeshes = {{0, half, 3}, {half, uint32_t(two.indices.size()) - half, 7}};
  const MeshData lod = SimplifyByClustering(two, 0.3f);
  ASSERT_EQ(lod.submeshes.size(), 2u);
  EXPECT_EQ(lod.submeshes[0].materialSlot, 3);
  EXPECT_EQ(lod.submeshes[1].materialSlot, 7);
  EXPECT_EQ(lod.submeshes[1].firstIndex, lod.submeshes[0].firstIndex + lod.submeshes[0].indexCount);
  EXPECT_EQ(lod.submeshes[1].firstIndex + lod.submeshes[1].indexCount, lod.indices.size());
  // A cell larger than the whole mesh leaves a few cells split by axis and facing: valid, far fewer.
  const MeshData coarse = SimplifyByClustering(two, 10.0f);
  ASSERT_EQ(coarse.submeshes.size(), 2u);
  EXPECT_LT(coarse.indices.size(), lod.indices.size());
  EXPECT_EQ(coarse.submeshes[1].firstIndex + coarse.submeshes[1].indexCount, coarse.indices.size());
}

TEST(MeshLodTest, FlatFacesOfABoxKeepTheirOwnNormals) {
  // Two faces of a box meeting at an edge, vertices split per face as a flat-shaded mesh has them.
  MeshData m;
  m.vertices = {{{0, 1, 0}, {0, 1, 0}, {}}, {{1, 1, 0}, {0, 1, 0}, {}}, {{1, 1, 1}, {0, 1, 0}, {}},
                {{1, 1, 0}, {1, 0, 0}, {}}, {{1, 0, 0}, {1, 0, 0}, {}}, {{1, 0, 1}, {1, 0, 0}, {}}};
  m.indices = {0, 2, 1, 3, 5, 4};
  const MeshData lod = SimplifyByClustering(m, 0.01f);
  ASSERT_EQ(lod.indices.size(), 6u);
  for (const Vertex& v : lod.vertices)
    EXPECT_NEAR(std::fabs(v.normal.x) + std::fabs(v.normal.y), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace hh::test
