#include "platform/render/gl/mesh_lod.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace hh::gl {

namespace {

// Cosine of the largest turn a merged triangle may take from the one it came from.
constexpr float kMinFacing = 0.3f;
// Source triangles under this share of a cell's face in (doubled) area count as slivers.
constexpr float kSliverArea = 1e-4f;

// Which of the six axis directions a normal leans to most.
uint64_t NormalSide(Vector3 n) {
  const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  if (ax >= ay && ax >= az) return n.x >= 0 ? 0 : 1;
  if (ay >= az) return n.y >= 0 ? 2 : 3;
  return n.z >= 0 ? 4 : 5;
}

uint64_t CellKey(Vector3 p, float cell, uint64_t side, uint64_t sub) {
  auto axis = [&](float v) { return uint64_t(int64_t(std::floor(v / cell)) & 0x3fff); };
  return (sub << 45) | (side << 42) | (axis(p.x) << 28) | (axis(p.y) << 14) | axis(p.z);
}

struct Cluster {
  Vector3 position, normal;
  Vector2 uv;
  Color color{0, 0, 0, 0};
  int count = 0;
};

Vector3 FaceNormal(const MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
  const Vector3 pa = m.vertices[a].position;
  return Vector3::Cross(m.vertices[b].position - pa, m.vertices[c].position - pa);
}

// The same three corners in the same winding, whichever corner comes first.
uint64_t TriangleKey(uint32_t a, uint32_t b, uint32_t c) {
  if (b < a && b < c) return TriangleKey(b, c, a);
  if (c < a && c < b) return TriangleKey(c, a, b);
  return (uint64_t(a) << 42) | (uint64_t(b) << 21) | uint64_t(c);
}

}  // namespace

MeshData SimplifyByClustering(const MeshData& mesh, float cell) {
  MeshData out;
  out.name = mesh.name;
  std::vector<SubMesh> subs = mesh.submeshes;
  if (subs.empty()) subs.push_back({0, uint32_t(mesh.indices.size()), 0});
  std::unordered_map<uint64_t, uint32_t> clusterOf;
  std::vector<Cluster> clusters;
  // Per sub-mesh: the cluster of each corner, in index order.
  std::vector<uint32_t> corners(mesh.indices.size(), 0);
  for (size_t s = 0; s < subs.size(); ++s) {
    const SubMesh& sub = subs[s];
    for (uint32_t i = sub.firstIndex; i < sub.firstIndex + sub.indexCount && i < mesh.indices.size(); ++i) {
      const Vertex& v = mesh.vertices[mesh.indices[i]];
      const uint64_t key = CellKey(v.position, cell, NormalSide(v.normal), uint64_t(s));
      auto [it, added] = clusterOf.try_emplace(key, uint32_t(clusters.size()));
      if (added) clusters.emplace_back();
      Cluster& c = clusters[it->second];
      c.position += v.position;
      c.normal += v.normal;
      c.uv += v.uv;
      c.color = {c.color.r + v.color.r, c.color.g + v.color.g, c.color.b + v.color.b, c.color.a + v.color.a};
      ++c.count;
      corners[i] = it->second;
    }
  }
  out.vertices.reserve(clusters.size());
  for (const Cluster& c : clusters) {
    const float inv = 1.0f / float(c.count);
    Vertex v;
    v.position = c.position * inv;
    v.normal = c.normal.sqrMagnitude() > 0 ? c.normal.normalized() : Vector3::up();
    v.uv = c.uv * inv;
    v.color = {c.color.r * inv, c.color.g * inv, c.color.b * inv, c.color.a * inv};
    out.vertices.push_back(v);
  }
  std::unordered_set<uint64_t> seen;
  for (const SubMesh& sub : subs) {
    SubMesh kept{uint32_t(out.indices.size()), 0, sub.materialSlot};
    const uint32_t end = std::min<uint32_t>(sub.firstIndex + sub.indexCount, uint32_t(mesh.indices.size()));
    for (uint32_t i = sub.firstIndex; i + 2 < end; i += 3) {
      const uint32_t a = corners[i], b = corners[i + 1], c = corners[i + 2];
      if (a == b || b == c || a == c) continue;
      // A merged triangle facing against the original would show its back.
      // Slivers leaning far off the original are dropped too.
      const Vector3 before = FaceNormal(mesh, mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]);
      const Vector3 after = FaceNormal(out, a, b, c);
      // A sliver of the source has no trustworthy side: it adds no surface anyway.
      if (before.magnitude() <= kSliverArea * cell * cell) continue;
      if (Vector3::Dot(before, after) <= kMinFacing * before.magnitude() * after.magnitude()) continue;
      // Several triangles often fall onto the same merged corners: one is enough.
      if (!seen.insert(TriangleKey(a, b, c)).second) continue;
      out.indices.insert(out.indices.end(), {a, b, c});
    }
    kept.indexCount = uint32_t(out.indices.size()) - kept.firstIndex;
    out.submeshes.push_back(kept);
  }
  return out;
}

}  // namespace hh::gl
