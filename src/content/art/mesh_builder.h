#pragma once
// Builds MeshData from primitives placed with a transform. Triangles are grouped by material slot, one
// sub-mesh per slot, so a model draws with as few calls as it has materials.
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace hh::art {

// Position, rotation and scale of a primitive; a point is scaled, then rotated, then moved.
struct Xform {
  Vector3 position = Vector3::zero();
  Quaternion rotation = Quaternion::identity();
  Vector3 scale = Vector3::one();

  static Xform At(Vector3 p) { return {p, Quaternion::identity(), Vector3::one()}; }
  static Xform At(Vector3 p, Quaternion r) { return {p, r, Vector3::one()}; }
  static Xform At(Vector3 p, Vector3 eulerDegrees) {
    return {p, Quaternion::Euler(eulerDegrees), Vector3::one()};
  }
  Vector3 Point(Vector3 p) const;
  Vector3 Normal(Vector3 n) const;
  // This transform applied after `inner`.
  Xform operator*(const Xform& inner) const;
};

// One ring of a surface of revolution around local +Y: radius, height, the outward normal as
// (radial, axial) and the texture v coordinate.
struct RevolveRing {
  float radius = 0;
  float height = 0;
  Vector2 normal{1, 0};
  float v = 0;
};

struct WheelSpec {
  float radius = 0.55f;  // outer radius, tread included
  float width = 0.35f;
  float rimRadius = 0.32f;
  int segments = 14;
  int treadRidges = 14;
};

class MeshBuilder {
 public:
  explicit MeshBuilder(std::string name = {}) : name_(std::move(name)) {}

  // Appends that follow draw with this material slot and vertex colour.
  void SetMaterial(int slot) { slot_ = slot; }
  void SetColor(Color c) { color_ = c; }
  // Planar faces (boxes, extrusions, polygons) get UVs from their position: this many texture
  // repeats per metre.
  void SetUvScale(float repeatsPerMetre) { uvScale_ = repeatsPerMetre; }

  // Box centred on the origin; a bevel > 0 chamfers every edge by that much.
  void AddBox(Vector3 size, const Xform& at = {}, float bevel = 0);
  // Closed cylinder along local Y, centred on the origin.
  void AddCylinder(float radius, float length, int segments, const Xform& at = {});
  // Open tube along local Y (no caps), e.g. a pipe seen from outside only.
  void AddTube(float radius, float length, int segments, const Xform& at = {});
  // Cone along local Y: base at y = 0, tip at y = height.
  void AddCone(float radius, float height, int segments, const Xform& at = {});
  void AddSphere(float radius, int segments, int rings, const Xform& at = {});
  // Capsule along local Y, centred; `length` is the total length, caps included.
  void AddCapsule(float radius, float length, int segments, const Xform& at = {});
  void AddRevolve(std::span<const RevolveRing> rings, int segments, const Xform& at = {});
  // A 2D side profile in the (z, y) plane extruded along X, centred: `width` wide.
  void AddExtrusion(std::span<const Vector2> profileZY, float width, const Xform& at = {});
  // Flat grid in the XZ plane facing +Y, centred, UVs 0..1 over the whole grid.
  void AddPlaneGrid(Vector2 sizeXZ, int cellsX, int cellsZ, const Xform& at = {});
  // Flat polygon (simple, either winding) facing `normal`.
  void AddPolygon(std::span<const Vector3> points, Vector3 normal, const Xform& at = {});
  // Tyre with tread ridges in `tyreSlot` and rim disc with hub in `rimSlot`; axle along local X,
  // the rim face on the +X side.
  void AddWheel(const WheelSpec& spec, int tyreSlot, int rimSlot, const Xform& at = {});
  // Copies another mesh in, keeping its material slots.
  void AddMesh(const MeshData& mesh, const Xform& at = {});

  // Low level: a vertex in final coordinates, and a triangle turned to face the way its vertex
  // normals point (degenerate triangles are dropped).
  uint32_t Vertex(Vector3 position, Vector3 normal, Vector2 uv);
  void Triangle(uint32_t a, uint32_t b, uint32_t c);

  size_t TriangleCount() const;
  MeshData Build() const;

 private:
  Vector2 PlanarUv(Vector3 p, Vector3 n) const;
  uint32_t PlanarVertex(Vector3 p, Vector3 n);
  void FlatQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n);
  void FlatTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 n);
  void AddBevelBox(Vector3 half, const Xform& at, float bevel);

  std::string name_;
  std::vector<hh::Vertex> vertices_;
  std::map<int, std::vector<uint32_t>> indices_;
  int slot_ = 0;
  Color color_ = Color::white();
  float uvScale_ = 0.5f;
};

// Concatenates meshes, keeping each triangle's material slot.
MeshData Merge(std::span<const MeshData> meshes, std::string name = {});

}  // namespace hh::art
