#pragma once
// Mesh data as the renderer uploads it: one vertex and index buffer, split into sub-meshes that each
// draw with one material slot of the renderer that shows it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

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

}  // namespace hh
