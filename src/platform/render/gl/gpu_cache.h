#pragma once
// GPU copies of the shared assets: meshes (keyed by the Mesh they came from, re-uploaded when its
// version moves), textures, and materials resolved into the values our shaders take. Entries whose
// asset has gone are dropped by Sweep().
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/gl_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace hh::gl {

struct GpuMesh {
  Object vao, vbo, ibo;
  std::vector<SubMesh> submeshes;     // at least one
  std::vector<Bounds> submeshBounds;  // local bounds of each sub-mesh (terrain chunks cull one by one)
  Bounds bounds;
  uint64_t version = 0;
  int indexCount = 0;
  // A cheaper copy for far away (null when there is none) and how far, in local units, its surface
  // may stray from this one.
  const GpuMesh* coarser = nullptr;
  float coarserError = 0;
  // A terrain chunk's four quarters (each with its own levels), drawn instead of it near the view.
  std::array<const GpuMesh*, 4> quarters{};
};

// Meshes the renderer builds as one set from an asset (a terrain's chunks): the first mesh of each
// piece, and the ownership of every mesh (levels included).
struct MeshSet {
  std::vector<const GpuMesh*> pieces;
  std::vector<std::unique_ptr<GpuMesh>> meshes;
};

// Uploads interleaved vertices and indices into a mesh's buffers and sets its vertex layout
// (attributes 0..3 per vertex, 4..7 the per-instance model matrix).
void UploadMesh(GpuMesh& gpu, const MeshData& data);
// Points the per-instance matrix attributes of the bound VAO at byteOffset in the bound array buffer.
void PointInstanceMatrices(GLintptr byteOffset);

enum class Surface { Lit, Unlit, Transparent, Glass, Particles, Projector };

// A material as our shaders read it.
struct MaterialState {
  Surface surface = Surface::Lit;
  Color color = Color::white();
  Color emission = Color::black();
  Color tint{0.5f, 0.5f, 0.5f, 0.5f};
  float glossiness = 0.5f;
  float metallic = 0;
  const Texture* mainTex = nullptr;
  const Texture* falloffTex = nullptr;
  bool blended() const { return surface != Surface::Lit && surface != Surface::Unlit; }
};

class GpuCache {
 public:
  const GpuMesh* Mesh(const MeshPtr& mesh);
  // For meshes the renderer makes itself (terrain), keyed by the asset they are made from.
  GpuMesh& Owned(const std::shared_ptr<const void>& owner, uint64_t version, bool& needsUpload);
  MeshSet& OwnedSet(const std::shared_ptr<const void>& owner, uint64_t version, bool& needsUpload);
  GLuint Texture(const Texture* texture);
  const MaterialState& Material(const MaterialPtr& material);
  const MaterialState& FallbackMaterial() const { return fallback_; }
  GLuint WhiteTexture();

  // Drops entries whose asset is gone and textures unused for a while; call once a frame.
  void EndFrame();
  void Release();
  int meshCount() const { return int(meshes_.size()); }

 private:
  struct MeshEntry {
    std::weak_ptr<const hh::Mesh> owner;
    GpuMesh gpu;
    std::vector<std::unique_ptr<GpuMesh>> lods;  // ever coarser, chained from gpu.coarser
  };
  void BuildLods(MeshEntry& e, const MeshData& data);
  struct TextureEntry {
    Object texture;
    const void* pixels = nullptr;
    size_t bytes = 0;
    int width = 0, height = 0;
    bool repeat = true;
    uint64_t lastUsed = 0;
  };
  struct MaterialEntry {
    std::weak_ptr<const hh::Material> owner;
    uint64_t version = ~0ull;
    Color lastColor, lastDiffuse;
    MaterialState state;
    std::vector<TexturePtr> keep;  // the textures stay alive while we hold their ids
  };
  void Resolve(MaterialEntry& e, const hh::Material& m);

  std::unordered_map<const hh::Mesh*, MeshEntry> meshes_;
  struct OwnedEntry {
    std::weak_ptr<const void> owner;
    GpuMesh gpu;
    MeshSet set;
  };
  std::unordered_map<const void*, OwnedEntry> owned_;
  std::unordered_map<const hh::Texture*, TextureEntry> textures_;
  std::unordered_map<const hh::Material*, MaterialEntry> materials_;
  MaterialState fallback_;
  uint64_t frame_ = 0;
  Object white_;
};

}  // namespace hh::gl
