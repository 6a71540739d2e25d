/*
 * Builds terrain meshes from a height function and samples the rolling-hills function directly,
 * checking mesh shape, normals and height ranges. The hills tests construct the function from
 * settings, so seed and basin centre decide each sample. The last test joins both halves by
 * meshing two equal functions.
 */
#include <gtest/gtest.h>

#include "art/mesh_checks.h"
#include "content/art/terrain.h"

namespace hh::art {
namespace {

TEST(Terrain, GridFollowsTheHeightFunctionWithSlopeNormals) {
  // A plane rising 0.5 m per metre along x: every normal is (-0.5, 1, 0) normalised.
  const MeshData m = BuildTerrain([](float x, float) { return 0.5f * x; }, {40, 20}, 8, 4);
  testing::ExpectWellFormed(m, 1, "plane");
  // Each of the 8 by 4 cells gives two triangles, 64 in all.
  EXPECT_EQ(testing::Triangles(m), 2u * 8 * 4);
  EXPECT_EQ(testing::CountWindingDisagreements(m), 0);
  const Vector3 expected = Vector3{-0.5f, 1, 0}.normalized();
  for (const Vertex& v : m.vertices) {
    EXPECT_NEAR(v.position.y, 0.5f * v.position.x, 1e-4f);
    // Two unit vectors have a dot product of 1 only when they point the same way.
    EXPECT_NEAR(Vector3::Dot(v.normal, expected), 1.0f, 1e-4f);
  }
  const Bounds b = m.ComputeBounds();
  EXPECT_NEAR(b.size().x, 40, 1e-3f);
  EXPECT_NEAR(b.size().z, 20, 1e-3f);
}

TEST(Terrain, RollingHillsAreFlatInTheBasinAndHillyOutside) {
  HillsSettings s;
  s.seed = 4;
  s.flatCentre = {100, -50};
  const RollingHills hills(s);
  for (float d : {0.0f, 50.0f, 159.0f}) {
    // The second component of flatCentre is a world z, so it is passed as the second argument.
    EXPECT_EQ(hills(s.flatCentre.x + d, s.flatCentre.y), 0.0f) << d;
    EXPECT_EQ(hills(s.flatCentre.x, s.flatCentre.y - d), 0.0f) << d;
  }
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 200; ++i) {
    // Samples start 400 from the centre along x, well beyond the 159 checked as flat.
    const float h = hills(100 + 400 + i * 7.0f, -50 + i * 3.0f);
    lo = std::min(lo, h);
    hi = std::max(hi, h);
    EXPECT_GE(h, 0.0f);
    EXPECT_LE(h, s.amplitude);
  }
  EXPECT_GT(hi - lo, 2.0f) << "hills vary in height";
}

TEST(Terrain, HillsAreDeterministicPerSeed) {
  HillsSettings a;
  a.seed = 10;
  HillsSettings b = a;
  b.seed = 11;
  const RollingHills ha(a), ha2(a), hb(b);
  int differing = 0;
  for (int i = 0; i < 50; ++i) {
    const float x = 300 + i * 13.0f, z = -250 + i * 5.0f;
    EXPECT_EQ(ha(x, z), ha2(x, z));
    differing += ha(x, z) != hb(x, z);
  }
  // A few equal heights are tolerated.
  EXPECT_GT(differing, 40);
  const MeshData m1 = BuildTerrain(ha, {800, 800}, 16, 16), m2 = BuildTerrain(ha2, {800, 800}, 16, 16);
  ASSERT_EQ(m1.vertices.size(), m2.vertices.size());
  for (size_t i = 0; i < m1.vertices.size(); ++i)
    EXPECT_EQ(m1.vertices[i].position.y, m2.vertices[i].position.y);
}

}  // namespace
}  // namespace hh::art
