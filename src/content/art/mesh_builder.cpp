/*
 * Collects vertices in one array and triangle indices in one list per material slot, then flattens
 * both into a MeshData. Shapes transform their points through an Xform as they are added, so
 * stored vertices are already in the mesh's space. Triangle is the common gate for indices: it
 * drops slivers, fixes winding from the normals and files the result under the current slot. Slot,
 * colour and UV scale are sticky state, so they must be set before the shapes they should affect.
 */
#include "content/art/mesh_builder.h"

#include <algorithm>
#include <cmath>

#include "content/art/polygon.h"

namespace hh::art {

Vector3 Xform::Point(Vector3 p) const {
  return rotation * Vector3::Scale(p, scale) + position;
}

Vector3 Xform::Normal(Vector3 n) const {
  // Inverse-transpose of the scale keeps normals perpendicular under non-uniform scaling.
  const Vector3 scaled{n.x / scale.x, n.y / scale.y, n.z / scale.z};
  // Rotation needs no inverse-transpose because it preserves angles; normalising removes the
  // length the division introduced. Each scale component must be non-zero.
  return (rotation * scaled).normalized();
}

Xform Xform::operator*(const Xform& inner) const {
  // Exact when this transform's scale is uniform, which is how models nest their parts.
  return {Point(inner.position), rotation * inner.rotation, Vector3::Scale(scale, inner.scale)};
}

uint32_t MeshBuilder::Vertex(Vector3 position, Vector3 normal, Vector2 uv) {
  // The current colour is baked in here, so a later SetColor leaves existing vertices alone.
  // Vertices are only appended, which keeps returned indices valid.
  vertices_.push_back({position, normal.normalized(), uv, color_});
  return static_cast<uint32_t>(vertices_.size() - 1);
}

void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
  const hh::Vertex& va = vertices_[a];
  const hh::Vertex& vb = vertices_[b];
  const hh::Vertex& vc = vertices_[c];
  const Vector3 face = Vector3::Cross(vb.position - va.position, vc.position - va.position);
  // The cross product's length is twice the area, so this drops triangles under about 5e-8 square
  // units. Shapes rely on it to discard the collapsed halves of quads that touch an axis.
  if (face.sqrMagnitude() < 1e-14f) return;
  // Clockwise seen from outside: the cross product of the two edges points along the normals.
  if (Vector3::Dot(face, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
  // The list is created the first time a slot receives a triangle.
  std::vector<uint32_t>& list = indices_[slot_];
  list.insert(list.end(), {a, b, c});
}

// Projects along the normal's dominant axis, with ties going to x, then y. Because `p` is already
// transformed, the texture runs on across neighbouring boxes. At the default scale of 0.5, a 2 m
// face spans one repeat.
Vector2 MeshBuilder::PlanarUv(Vector3 p, Vector3 n) const {
  const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  if (ax >= ay && ax >= az) return Vector2{p.z, p.y} * uvScale_;
  if (ay >= az) return Vector2{p.x, p.z} * uvScale_;
  return Vector2{p.x, p.y} * uvScale_;
}

uint32_t MeshBuilder::PlanarVertex(Vector3 p, Vector3 n) {
  return Vertex(p, n, PlanarUv(p, n));
}

// Each call makes its own three vertices, so neighbouring faces never share normals and their
// edges stay sharp.
void MeshBuilder::FlatTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 n) {
  Triangle(PlanarVertex(a, n), PlanarVertex(b, n), PlanarVertex(c, n));
}

// Corners must follow the perimeter, since the quad is split along the a-c diagonal. Either
// direction works, as Triangle settles the winding.
void MeshBuilder::FlatQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
  const uint32_t ia = PlanarVertex(a, n), ib = PlanarVertex(b, n);
  const uint32_t ic = PlanarVertex(c, n), id = PlanarVertex(d, n);
  Triangle(ia, ib, ic);
  Triangle(ia, ic, id);
}

void MeshBuilder::AddBox(Vector3 size, const Xform& at, float bevel) {
  const Vector3 h = size * 0.5f;
  // Capping at 90% of the smallest half-extent keeps every face from shrinking to nothing: a box
  // 0.08 thick allows at most 0.036.
  const float maxBevel = std::min({h.x, h.y, h.z}) * 0.9f;
  if (bevel > 0) {
    AddBevelBox(h, at, std::min(bevel, maxBevel));
    return;
  }
  for (int axis = 0; axis < 3; ++axis) {
    // Taking the next two axes cyclically lets one loop body handle all three face pairs.
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float s : {-1.0f, 1.0f}) {
      Vector3 corner[4];
      const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
      for (int k = 0; k < 4; ++k) {
        corner[k][axis] = s * h[axis];
        corner[k][u] = su[k] * h[u];
        corner[k][v] = sv[k] * h[v];
        corner[k] = at.Point(corner[k]);
      }
      Vector3 n;
      n[axis] = s;
      FlatQuad(corner[0], corner[1], corner[2], corner[3], at.Normal(n));
    }
  }
}

void MeshBuilder::AddBevelBox(Vector3 h, const Xform& at, float r) {
  // Each box corner splits into three points, one on each face that meets there.
  auto facePoint = [&](int axis, Vector3 s) {
    Vector3 p;
    // The point sits at full extent along its own face axis and is pulled in by `r` on the other
    // two. Adjacent faces therefore end `r` short of the shared edge, leaving room for a 45-degree
    // chamfer.
    for (int i = 0; i < 3; ++i) p[i] = s[i] * (i == axis ? h[i] : h[i] - r);
    return at.Point(p);
  };
  auto unit = [](int axis, float s) {
    Vector3 n;
    n[axis] = s;
    return n;
  };
  const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
  // Pairing each axis only with the next one visits each of the 12 edges once. With 6 faces and 8
  // corner triangles, the box comes to 44 triangles instead of 12.
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float s : {-1.0f, 1.0f}) {
      Vector3 p[4];
      for (int k = 0; k < 4; ++k) {
        Vector3 sign;
        sign[axis] = s, sign[u] = su[k], sign[v] = sv[k];
        p[k] = facePoint(axis, sign);
      }
      FlatQuad(p[0], p[1], p[2], p[3], at.Normal(unit(axis, s)));
      // The chamfer strip along the edge shared with the next axis u, on both of its sides.
      for (float t : {-1.0f, 1.0f}) {
        Vector3 lo, hi;
        lo[axis] = hi[axis] = s, lo[u] = hi[u] = t, lo[v] = -1, hi[v] = 1;
        FlatQuad(facePoint(axis, lo), facePoint(axis, hi), facePoint(u, hi), facePoint(u, lo),
                 at.Normal(unit(axis, s) + unit(u, t)));
      }
    }
  }
  for (int c = 0; c < 8; ++c) {
    // The bits of `c` choose the signs of x, y and z: 5 is binary 101, giving (+, -, +).
    const Vector3 s{c & 1 ? 1.0f : -1.0f, c & 2 ? 1.0f : -1.0f, c & 4 ? 1.0f : -1.0f};
    FlatTriangle(facePoint(0, s), facePoint(1, s), facePoint(2, s), at.Normal(s));
  }
}

void MeshBuilder::AddPlaneGrid(Vector2 sizeXZ, int cellsX, int cellsZ, const Xform& at) {
  cellsX = std::max(1, cellsX);
  cellsZ = std::max(1, cellsZ);
  const uint32_t first = static_cast<uint32_t>(vertices_.size());
  const Vector3 n = at.Normal(Vector3::up());
  for (int j = 0; j <= cellsZ; ++j) {
    for (int i = 0; i <= cellsX; ++i) {
      const float u = static_cast<float>(i) / cellsX, v = static_cast<float>(j) / cellsZ;
      Vertex(at.Point({(u - 0.5f) * sizeXZ.x, 0, (v - 0.5f) * sizeXZ.y}), n, {u, v});
    }
  }
  // A row has one more vertex than cells. A 2 by 1 grid has 6 vertices with row = 3, and its first
  // cell uses vertices 0, 3, 1 and 1, 3, 4.
  const uint32_t row = static_cast<uint32_t>(cellsX + 1);
  for (uint32_t j = 0; j < static_cast<uint32_t>(cellsZ); ++j) {
    for (uint32_t i = 0; i < static_cast<uint32_t>(cellsX); ++i) {
      const uint32_t a = first + j * row + i;
      Triangle(a, a + row, a + 1);
      Triangle(a + 1, a + row, a + row + 1);
    }
  }
}

void MeshBuilder::AddPolygon(std::span<const Vector3> points, Vector3 normal, const Xform& at) {
  // Project onto the plane axis the normal leans on least, triangulate there.
  const float ax = std::fabs(normal.x), ay = std::fabs(normal.y), az = std::fabs(normal.z);
  // Dropping the normal's largest component keeps the projection from collapsing to a line. A
  // normal of (0, 1, 0) drops y and keeps (z, x).
  const int drop = (ax >= ay && ax >= az) ? 0 : (ay >= az ? 1 : 2);
  std::vector<Vector2> flat;
  flat.reserve(points.size());
  for (const Vector3& p : points) flat.push_back({p[(drop + 1) % 3], p[(drop + 2) % 3]});
  const Vector3 n = at.Normal(normal);
  // The triples index the original points, so the flattened copy decides only the split and the 3D
  // positions stay exact.
  for (const auto& t : Triangulate(flat))
    FlatTriangle(at.Point(points[t[0]]), at.Point(points[t[1]]), at.Point(points[t[2]]), n);
}

void MeshBuilder::AddMesh(const MeshData& mesh, const Xform& at) {
  const uint32_t first = static_cast<uint32_t>(vertices_.size());
  for (const hh::Vertex& v : mesh.vertices) {
    // Bypasses Vertex so the source colours survive instead of being replaced by the current one.
    vertices_.push_back({at.Point(v.position), at.Normal(v.normal), v.uv, v.color});
  }
  // The loop borrows `slot_` to file triangles; restoring it keeps the caller's material in force
  // for later shapes.
  const int keepSlot = slot_;
  for (const SubMesh& sm : mesh.submeshes) {
    slot_ = sm.materialSlot;
    for (uint32_t i = sm.firstIndex; i + 2 < sm.firstIndex + sm.indexCount; i += 3) {
      // Source indices are shifted past the vertices already held. Going through Triangle also
      // turns faces back outward when `at` mirrors the mesh with a negative scale.
      Triangle(first + mesh.indices[i], first + mesh.indices[i + 1], first + mesh.indices[i + 2]);
    }
  }
  slot_ = keepSlot;
}

size_t MeshBuilder::TriangleCount() const {
  size_t count = 0;
  for (const auto& [slot, list] : indices_) count += list.size() / 3;
  return count;
}

MeshData MeshBuilder::Build() const {
  MeshData mesh;
  mesh.name = name_;
  mesh.vertices = vertices_;
  // The map iterates in ascending slot order, so sub-mesh order does not depend on the order of
  // the Add calls. For example, 36 indices in slot 0 and 60 in slot 3 become ranges starting at 0
  // and 36.
  for (const auto& [slot, list] : indices_) {
    if (list.empty()) continue;
    mesh.submeshes.push_back(
        {static_cast<uint32_t>(mesh.indices.size()), static_cast<uint32_t>(list.size()), slot});
    mesh.indices.insert(mesh.indices.end(), list.begin(), list.end());
  }
  return mesh;
}

// Slots are matched by number alone, so the inputs must all be numbered against the same material
// list.
MeshData Merge(std::span<const MeshData> meshes, std::string name) {
  MeshBuilder builder(std::move(name));
  for (const MeshData& m : meshes) builder.AddMesh(m);
  return builder.Build();
}

}  // namespace hh::art
