/*
 * Judges triangle meshes by their numbers alone, without drawing them. ExpectWellFormed reports to
 * GoogleTest itself, while the counting helpers return a number for the caller to compare. The
 * helpers look up vertices without checking the indices, so a mesh of unknown quality should pass
 * ExpectWellFormed first.
 */
#pragma once
// Structural checks shared by the art tests.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "content/art/model.h"
#include "platform/render/mesh.h"

namespace hh::art::testing {

// The result is not normalized: its direction follows the index order, and its length is twice the
// triangle's area. tri must be below Triangles(m).
inline Vector3 FaceNormal(const MeshData& m, size_t tri) {
  const Vector3 a = m.vertices[m.indices[tri * 3]].position;
  const Vector3 b = m.vertices[m.indices[tri * 3 + 1]].position;
  const Vector3 c = m.vertices[m.indices[tri * 3 + 2]].position;
  return Vector3::Cross(b - a, c - a);
}

// Indices, sub-mesh ranges, slots and normals are all usable by the renderer.
inline void ExpectWellFormed(const MeshData& m, size_t slotCount, const std::string& what) {
  SCOPED_TRACE(what + " / " + m.name);
  // A failed ASSERT leaves this function but not the calling test.
  ASSERT_FALSE(m.vertices.empty());
  ASSERT_FALSE(m.indices.empty());
  EXPECT_EQ(m.indices.size() % 3, 0u);
  for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
  // The index counts of the ranges must add up to the whole buffer: 36 indices could be covered by
  // ranges of 24 and 12.
  uint32_t covered = 0;
  for (const SubMesh& sm : m.submeshes) {
    EXPECT_EQ(sm.firstIndex % 3, 0u);
    EXPECT_EQ(sm.indexCount % 3, 0u);
    EXPECT_LE(sm.firstIndex + sm.indexCount, m.indices.size());
    EXPECT_GE(sm.materialSlot, 0);
    EXPECT_LT(static_cast<size_t>(sm.materialSlot), slotCount);
    covered += sm.indexCount;
  }
  EXPECT_EQ(covered, m.indices.size()) << "every triangle belongs to a sub-mesh";
  for (const Vertex& v : m.vertices) {
    ASSERT_NEAR(v.normal.magnitude(), 1.0f, 1e-3f);
    ASSERT_TRUE(std::isfinite(v.uv.x) && std::isfinite(v.uv.y));
  }
}

// Clockwise seen from outside: each face's edge cross product agrees with its vertex normals.
inline int CountWindingDisagreements(const MeshData& m) {
  int bad = 0;
  for (size_t t = 0; t < m.indices.size() / 3; ++t) {
    // Just the sign of the dot product matters, so the sum need not be averaged. A triangle
    // without area gives 0 and counts as bad.
    const Vector3 n = m.vertices[m.indices[t * 3]].normal + m.vertices[m.indices[t * 3 + 1]].normal +
                      m.vertices[m.indices[t * 3 + 2]].normal;
    if (Vector3::Dot(FaceNormal(m, t), n) <= 0) ++bad;
  }
  return bad;
}

// A closed surface wound consistently: every edge, welded by position, is walked once each way.
inline int CountUnpairedEdges(const MeshData& m) {
  // Vertices split for their normals or UVs share a position, so corners are matched by place,
  // rounded to 1/10000: 1.00004 and 1.0 both become 10000.
  auto key = [&](uint32_t i) {
    const Vector3 p = m.vertices[i].position;
    return std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
  };
  using Key = decltype(key(0));
  std::map<std::pair<Key, Key>, int> edges;
  for (size_t t = 0; t < m.indices.size() / 3; ++t) {
    for (int e = 0; e < 3; ++e) {
      const Key a = key(m.indices[t * 3 + e]), b = key(m.indices[t * 3 + (e + 1) % 3]);
      // An edge whose ends weld together has no direction and no partner to look for.
      if (a == b) continue;
      ++edges[{a, b}];
    }
  }
  int unpaired = 0;
  for (const auto& [edge, count] : edges) {
    const auto back = edges.find({edge.second, edge.first});
    // Both directions must occur equally often. A lone triangle returns 3, and a closed box
    // returns 0.
    if (back == edges.end() || back->second != count) ++unpaired;
  }
  return unpaired;
}

inline size_t Triangles(const MeshData& m) {
  return m.indices.size() / 3;
}

}  // namespace hh::art::testing
