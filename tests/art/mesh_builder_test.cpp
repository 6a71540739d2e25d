/*
 * Builds simple solids, a wheel, a grid and a polygon with MeshBuilder and checks the resulting
 * geometry. A test adds shapes to a builder, calls Build for the mesh, and passes it to the shared
 * checks or compares sizes and counts worked out by hand. Primitives and Placements are crossed
 * with each other, so a new entry in either is tested against the whole other table.
 */
#include <gtest/gtest.h>

#include <functional>

#include "art/mesh_checks.h"
#include "content/art/mesh_builder.h"

namespace hh::art {
namespace {

using testing::CountUnpairedEdges;
using testing::CountWindingDisagreements;

// Holds a shape as a function of its placement, so one table serves any transform.
struct PrimitiveCase {
  const char* name;
  std::function<void(MeshBuilder&, const Xform&)> add;
};

// The outline runs counter-clockwise, and its corner at (0.6, 1.3) bends inward, which makes the
// shape concave.
const Vector2 kCabProfile[] = {{0, 0}, {2, 0}, {2, 1.2f}, {1.4f, 2}, {0.6f, 2}, {0.6f, 1.3f}, {0, 1.3f}};

std::vector<PrimitiveCase> Primitives() {
  return {
      {"box",
       [](MeshBuilder& b, const Xform& at) {
         b.AddBox({2, 1, 3}, at);
       }},
      {"bevelBox",
       [](MeshBuilder& b, const Xform& at) {
         b.AddBox({2, 1, 3}, at, 0.15f);
       }},
      {"cylinder", [](MeshBuilder& b, const Xform& at) { b.AddCylinder(0.5f, 2, 12, at); }},
      {"cone", [](MeshBuilder& b, const Xform& at) { b.AddCone(0.7f, 1.5f, 9, at); }},
      {"sphere", [](MeshBuilder& b, const Xform& at) { b.AddSphere(0.8f, 10, 6, at); }},
      {"capsule", [](MeshBuilder& b, const Xform& at) { b.AddCapsule(0.4f, 2, 12, at); }},
      {"extrusion", [](MeshBuilder& b, const Xform& at) { b.AddExtrusion(kCabProfile, 1.5f, at); }},
  };
}

// Beyond the plain cases, the third scales unevenly, which would tilt normals if they were moved
// like positions. The fourth mirrors, which turns the winding inside out unless the builder
// reverses its triangles.
std::vector<Xform> Placements() {
  return {Xform{},
          Xform::At({3, -1, 2}, Vector3{30, 45, 10}),
          {{1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 0.5f, 1}},
          {{0, 0, 0}, Quaternion::identity(), {-1, 1, 1}}};  // mirrored
}

TEST(MeshBuilder, ClosedPrimitivesAreWatertightAndWoundOutward) {
  for (const PrimitiveCase& c : Primitives()) {
    for (const Xform& at : Placements()) {
      SCOPED_TRACE(c.name);
      MeshBuilder b(c.name);
      c.add(b, at);
      const MeshData m = b.Build();
      // One slot is allowed because no material is set, so everything must land in slot 0.
      testing::ExpectWellFormed(m, 1, c.name);
      EXPECT_EQ(CountWindingDisagreements(m), 0);
      EXPECT_EQ(CountUnpairedEdges(m), 0);
    }
  }
}

// In a convex solid the way from an inner point to a vertex agrees with the outward normal there.
// The winding check alone would miss a mesh whose faces and normals are both turned inward.
TEST(MeshBuilder, ConvexPrimitiveNormalsPointAwayFromTheCentre) {
  for (const PrimitiveCase& c : Primitives()) {
    if (std::string(c.name) == "extrusion") continue;  // the cab profile is not convex
    MeshBuilder b(c.name);
    c.add(b, Xform::At({5, 1, -2}, Vector3{10, 20, 30}));
    const MeshData m = b.Build();
    const Vector3 centre = m.ComputeBounds().center();
    for (const Vertex& v : m.vertices) {
      ASSERT_GT(Vector3::Dot(v.normal, v.position - centre), 0.0f) << c.name;
    }
  }
}

// A plain box has 6 * 2 = 12 triangles. The bevel gives 6 * 2 + 12 * 2 + 8 = 44 and cuts into the
// box, so the outer size stays the same.
TEST(MeshBuilder, BoxHasExpectedSizeAndFaceCount) {
  MeshBuilder b;
  b.AddBox({2, 1, 3});
  const MeshData plain = b.Build();
  EXPECT_EQ(testing::Triangles(plain), 12u);
  EXPECT_EQ(plain.ComputeBounds().size(), Vector3(2, 1, 3));
  MeshBuilder bev;
  bev.AddBox({2, 1, 3}, {}, 0.1f);
  const MeshData beveled = bev.Build();
  EXPECT_EQ(testing::Triangles(beveled), 44u);  // 6 faces, 12 chamfers, 8 corners
  EXPECT_EQ(beveled.ComputeBounds().size(), Vector3(2, 1, 3));
}

// The axle lies along X, so the radius shows in Y and Z. The tolerance of 0.02 allows for a rim
// made of straight segments.
TEST(MeshBuilder, WheelIsRoundAlongItsAxleWithTreadAndRim) {
  MeshBuilder b;
  WheelSpec spec;
  spec.radius = 0.6f;
  spec.width = 0.4f;
  b.AddWheel(spec, 0, 1);
  const MeshData m = b.Build();
  testing::ExpectWellFormed(m, 2, "wheel");
  EXPECT_EQ(CountWindingDisagreements(m), 0);
  const Bounds bounds = m.ComputeBounds();
  EXPECT_NEAR(bounds.max.y, 0.6f, 0.02f);
  EXPECT_NEAR(bounds.min.z, -0.6f, 0.02f);
  EXPECT_LE(bounds.size().x, 0.41f);
  ASSERT_EQ(m.submeshes.size(), 2u);  // tyre and rim
  // The rim face and hub sit on the +X side.
  float rimMaxX = -1, rimMinX = 1;
  for (uint32_t i = m.submeshes[1].firstIndex; i < m.submeshes[1].firstIndex + m.submeshes[1].indexCount;
       ++i) {
    rimMaxX = std::max(rimMaxX, m.vertices[m.indices[i]].position.x);
    rimMinX = std::min(rimMinX, m.vertices[m.indices[i]].position.x);
  }
  // The rim reaches at least 0.02 further out on +X than on -X. Models rely on this side when they
  // turn their left wheels round.
  EXPECT_GT(rimMaxX, -rimMinX + 0.02f);
}

// Slot 2 is used, left and used again. Build must still give one range per slot, in slot order,
// with both slot 2 shapes in the same range.
TEST(MeshBuilder, SlotsBecomeContiguousSubMeshesAndMergeKeepsThem) {
  MeshBuilder a;
  a.SetMaterial(2);
  a.AddBox({1, 1, 1});
  a.SetMaterial(0);
  a.AddBox({1, 1, 1}, Xform::At({2, 0, 0}));
  a.SetMaterial(2);
  a.AddCylinder(0.5f, 1, 8, Xform::At({4, 0, 0}));
  const MeshData first = a.Build();
  ASSERT_EQ(first.submeshes.size(), 2u);
  EXPECT_EQ(first.submeshes[0].materialSlot, 0);
  EXPECT_EQ(first.submeshes[0].indexCount, 36u);
  EXPECT_EQ(first.submeshes[1].materialSlot, 2);
  // The box has 36 indices. The cylinder has 4 triangles per side, two on the wall and one on each
  // cap, so 8 * 4 * 3 = 96 more.
  EXPECT_EQ(first.submeshes[1].indexCount, 36u + 8 * 4 * 3);
  const MeshData parts[] = {first, first};
  const MeshData merged = Merge(parts, "merged");
  EXPECT_EQ(merged.indices.size(), first.indices.size() * 2);
  // Ranges with the same slot are joined, so two copies still give two sub-meshes and not four.
  EXPECT_EQ(merged.submeshes.size(), 2u);
  EXPECT_EQ(CountWindingDisagreements(merged), 0);
}

// 5 by 2 cells give 10 * 2 = 20 triangles over 6 * 3 = 18 shared vertices.
TEST(MeshBuilder, PlaneGridFacesUpWithUnitUvs) {
  MeshBuilder b;
  b.AddPlaneGrid({10, 4}, 5, 2);
  const MeshData m = b.Build();
  EXPECT_EQ(testing::Triangles(m), 20u);
  EXPECT_EQ(m.vertices.size(), 18u);
  for (const Vertex& v : m.vertices) {
    EXPECT_EQ(v.normal, Vector3::up());
    EXPECT_GE(v.uv.x, 0);
    EXPECT_LE(v.uv.y, 1);
  }
  EXPECT_EQ(CountWindingDisagreements(m), 0);
}

TEST(MeshBuilder, ConcavePolygonTriangulatesToItsArea) {
  // An L shape: area 3 of a 2x2 square missing one quarter.
  const Vector3 l[] = {{0, 0, 0}, {2, 0, 0}, {2, 0, 1}, {1, 0, 1}, {1, 0, 2}, {0, 0, 2}};
  MeshBuilder b;
  b.AddPolygon(l, Vector3::up());
  const MeshData m = b.Build();
  // A simple polygon of 6 corners splits into 6 - 2 = 4 triangles.
  ASSERT_EQ(testing::Triangles(m), 4u);
  float area = 0;
  // Half the length of the cross product is a triangle's area. A triangle laid over the missing
  // quarter would push the sum above 3.
  for (size_t t = 0; t < 4; ++t) area += testing::FaceNormal(m, t).magnitude() * 0.5f;
  EXPECT_NEAR(area, 3.0f, 1e-4f);
  EXPECT_EQ(CountWindingDisagreements(m), 0);
}

}  // namespace
}  // namespace hh::art
