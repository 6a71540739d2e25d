#pragma once
// Mesh data as the renderer uploads it: one vertex and index buffer, split into sub-meshes that each
// draw with one material slot of the renderer that shows it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/asset_field.h"

namespace hh {

struct Vertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
  Color color = Color::white();
};

struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  int materialSlot = 0;
};

struct Bounds {
  Vector3 min;
  Vector3 max;
  Vector3 center() const { return (min + max) * 0.5f; }
  Vector3 size() const { return max - min; }
};

struct MeshData {
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // triangles, clockwise front faces seen from outside (left-handed)
  std::vector<SubMesh> submeshes;
  Bounds ComputeBounds() const;
};

// RGBA8 image, row 0 at the top.
struct ImageData {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// ---- the mesh asset renderers share ----

// Shared geometry. Editing through data() bumps the version so the GL side re-uploads it.
class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(MeshData data) : name(data.name), data_(std::move(data)), bounds_(data_.ComputeBounds()) {}

  std::string name;
  const MeshData& data() const { return data_; }
  // Hands out the data for editing; call RecalculateBounds after moving vertices.
  MeshData& EditData() {
    ++version_;
    return data_;
  }
  void RecalculateBounds() { bounds_ = data_.ComputeBounds(); }
  const Bounds& bounds() const { return bounds_; }
  size_t triangleCount() const { return data_.indices.size() / 3; }
  int subMeshCount() const { return data_.submeshes.empty() ? 1 : int(data_.submeshes.size()); }
  uint64_t version() const { return version_; }

 private:
  MeshData data_;
  Bounds bounds_;
  uint64_t version_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

inline MeshPtr MakeMesh(MeshData data) {
  return std::make_shared<Mesh>(std::move(data));
}

template <>
struct FieldTraits<MeshPtr> : AssetFieldTraits<MeshPtr> {};

}  // namespace hh
