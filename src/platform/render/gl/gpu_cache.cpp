/*
 * Keeps GPU copies of meshes and textures, and resolved material settings, keyed by the address of
 * the CPU-side object. A lookup builds the entry on first use and then returns it while it still
 * matches. For shared objects a weak pointer tells a new object at a reused address from the old
 * one, and a version number tells edits; textures are matched by their pixel buffer instead.
 * EndFrame advances the frame count that dates texture use and periodically drops stale entries,
 * which deletes GL names and so needs a current context.
 */
#include "platform/render/gl/gpu_cache.h"

#include "platform/render/gl/mesh_lod.h"

#include <algorithm>
#include <cstddef>

namespace hh::gl {

namespace {

// Tells whether the colour was set on the material itself; out is left alone when it was not.
bool IsSet(const hh::Material& m, std::string_view name, Color& out) {
  for (const auto& [key, value] : m.colors())
    if (key == name) {
      out = value;
      return true;
    }
  return false;
}

// Any shader name not listed is drawn as Lit.
Surface SurfaceOf(std::string_view shader) {
  if (shader == shaders::kUnlit) return Surface::Unlit;
  if (shader == shaders::kTransparent) return Surface::Transparent;
  if (shader == shaders::kGlass) return Surface::Glass;
  if (shader == shaders::kParticles) return Surface::Particles;
  if (shader == shaders::kProjector) return Surface::Projector;
  return Surface::Lit;
}

}  // namespace

// Points attributes 4 to 7 at the four columns of the instance matrices, starting at byteOffset.
// The mesh's vertex array and the instance buffer must both be bound, since GL records the current
// array buffer with each pointer. With byteOffset 128 the columns start at bytes 128, 144, 160 and
// 176.
void PointInstanceMatrices(GLintptr byteOffset) {
  for (int i = 0; i < 4; ++i)
    glVertexAttribPointer(GLuint(4 + i), 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4),
                          reinterpret_cast<const void*>(byteOffset + GLintptr(i * 4 * sizeof(float))));
}

void UploadMesh(GpuMesh& gpu, const MeshData& data) {
  if (!gpu.vao) {
    gpu.vao = MakeVertexArray();
    gpu.vbo = MakeBuffer();
    gpu.ibo = MakeBuffer();
  }
  // The vertex array is bound first because it records the index buffer binding and the attribute
  // layout set below.
  glBindVertexArray(gpu.vao.id());
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo.id());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo.id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  const auto stride = GLsizei(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  // The instance matrix columns advance once per instance, not per vertex. Their pointers are not
  // set here; PointInstanceMatrices does that.
  for (GLuint i = 4; i < 8; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  // Unbound so that a later index buffer binding cannot change this mesh's vertex array.
  glBindVertexArray(0);
  gpu.submeshes = data.submeshes;
  // A mesh without submeshes gets one that covers all its indices, so there is at least one range
  // to draw.
  if (gpu.submeshes.empty()) gpu.submeshes.push_back({0, uint32_t(data.indices.size()), 0});
  for (SubMesh& s : gpu.submeshes) {
    // Clamping the start first keeps the subtraction below from wrapping. With 300 indices, a
    // range starting at 240 with count 100 is cut to 60, and one starting at 400 becomes empty.
    s.firstIndex = std::min<uint32_t>(s.firstIndex, uint32_t(data.indices.size()));
    s.indexCount = std::min<uint32_t>(s.indexCount, uint32_t(data.indices.size()) - s.firstIndex);
  }
  gpu.bounds = data.ComputeBounds();
  gpu.indexCount = int(data.indices.size());
  gpu.submeshBounds.clear();
  for (const SubMesh& s : gpu.submeshes) {
    // Starts inside out, so the first vertex sets both corners. An empty submesh would stay that
    // way and takes the whole mesh's bounds instead.
    Bounds b{{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}};
    for (uint32_t i = s.firstIndex; i < s.firstIndex + s.indexCount; ++i) {
      const Vector3& p = data.vertices[data.indices[i]].position;
      b.min = Vector3::Min(b.min, p);
      b.max = Vector3::Max(b.max, p);
    }
    gpu.submeshBounds.push_back(s.indexCount ? b : gpu.bounds);
  }
}

// Returns null for a missing mesh or one without indices, so callers must check. The pointer is
// for use now, not for keeping: a sweep or Release may free the entry.
const GpuMesh* GpuCache::Mesh(const MeshPtr& mesh) {
  if (!mesh || mesh->data().indices.empty()) return nullptr;
  MeshEntry& e = meshes_[mesh.get()];
  const bool stale = e.owner.lock() != mesh;
  if (stale || e.gpu.version != mesh->version() || !e.gpu.vao) {
    e.owner = mesh;
    UploadMesh(e.gpu, mesh->data());
    // Replaces the bounds computed by the upload, and must come before BuildLods, which sizes its
    // grid cells by them and copies them to every level.
    e.gpu.bounds = mesh->bounds();
    e.gpu.version = mesh->version();
    BuildLods(e, mesh->data());
  }
  return &e.gpu;
}

// Builds a linked chain of coarser meshes, each simplified from the full data rather than from the
// level before, so errors do not add up. The entry owns the levels through e.lods; the coarser
// pointers only refer to them. For a diagonal of 48 the cells are 1, 2, 4 and 8 units wide.
void GpuCache::BuildLods(MeshEntry& e, const MeshData& data) {
  // Grid cells as shares of the mesh's diagonal, finest first. Small meshes are not worth it.
  static const float kCellShares[] = {1.0f / 48, 1.0f / 24, 1.0f / 12, 1.0f / 6};
  constexpr size_t kMinTriangles = 48;
  e.lods.clear();
  e.gpu.coarser = nullptr;
  const float diagonal = e.gpu.bounds.size().magnitude();
  size_t triangles = data.indices.size() / 3;
  if (triangles < kMinTriangles || diagonal <= 0) return;
  GpuMesh* finer = &e.gpu;
  for (float share : kCellShares) {
    const float cell = diagonal * share;
    MeshData coarse = SimplifyByClustering(data, cell);
    const size_t left = coarse.indices.size() / 3;
    // Keep a level only when it saves a good part of what the one before draws.
    if (left == 0 || left * 4 > triangles * 3) continue;
    auto lod = std::make_unique<GpuMesh>();
    UploadMesh(*lod, coarse);
    lod->bounds = e.gpu.bounds;
    lod->version = e.gpu.version;
    finer->coarser = lod.get();
    finer->coarserError = cell;
    finer = lod.get();
    e.lods.push_back(std::move(lod));
    triangles = left;
    // Below 12 triangles a further level would save next to nothing.
    if (triangles < kMinTriangles / 4) break;
  }
}

// The version is recorded at once, before anything is uploaded, so a caller told needsUpload must
// fill the set now; the next call with the same owner and version will not ask again once the set
// has pieces.
MeshSet& GpuCache::OwnedSet(const std::shared_ptr<const void>& owner, uint64_t version, bool& needsUpload) {
  OwnedEntry& e = owned_[owner.get()];
  needsUpload = e.set.pieces.empty() || e.gpu.version != version || e.owner.lock() != owner;
  e.owner = owner;
  e.gpu.version = version;
  return e.set;
}

// Same contract as OwnedSet, for a single mesh: the presence of a vertex array shows that it was
// filled.
GpuMesh& GpuCache::Owned(const std::shared_ptr<const void>& owner, uint64_t version, bool& needsUpload) {
  OwnedEntry& e = owned_[owner.get()];
  needsUpload = !e.gpu.vao || e.gpu.version != version || e.owner.lock() != owner;
  e.owner = owner;
  e.gpu.version = version;
  return e.gpu;
}

// Made on first request, and again after Release. The renderer also binds it in place of the
// shadow map when no shadows were drawn.
GLuint GpuCache::WhiteTexture() {
  if (!white_) {
    white_ = MakeTexture();
    const uint8_t px[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, white_.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  return white_.id();
}

GLuint GpuCache::Texture(const hh::Texture* texture) {
  // Returns 0 for an image that has no size or too few bytes; 2 by 2 pixels need 16. The casts
  // make the product size_t, so large dimensions do not overflow int.
  if (!texture || texture->image.width <= 0 || texture->image.height <= 0 ||
      texture->image.rgba.size() < size_t(texture->image.width) * size_t(texture->image.height) * 4)
    return 0;
  TextureEntry& e = textures_[texture];
  // Marked on every lookup, hit or miss, because EndFrame drops textures by this number.
  e.lastUsed = frame_;
  const ImageData& img = texture->image;
  if (e.texture && e.pixels == img.rgba.data() && e.bytes == img.rgba.size() && e.repeat == texture->repeat)
    return e.texture.id();
  if (!e.texture) e.texture = MakeTexture();
  e.pixels = img.rgba.data();
  e.bytes = img.rgba.size();
  e.width = img.width;
  e.height = img.height;
  e.repeat = texture->repeat;
  glBindTexture(GL_TEXTURE_2D, e.texture.id());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               img.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint wrap = texture->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return e.texture.id();
}

void GpuCache::Resolve(MaterialEntry& e, const hh::Material& m) {
  MaterialState& s = e.state;
  s.surface = SurfaceOf(m.shader());
  // "_Color" and "_DiffuseColor" name the same colour: the one written last wins.
  Color c, d;
  const bool hasC = IsSet(m, "_Color", c), hasD = IsSet(m, "_DiffuseColor", d);
  if (hasC && hasD) {
    // Compared with the values kept by the previous resolve: if _Color went from white to red
    // while _DiffuseColor stayed white, red wins. When neither differs on a later resolve, s.color
    // keeps its value.
    const bool cChanged = !(c == e.lastColor), dChanged = !(d == e.lastDiffuse);
    if (cChanged != dChanged)
      s.color = cChanged ? c : d;
    else if (e.version == ~0ull) {
      // First sight: the property set later in the material's history.
      for (const auto& [key, value] : m.colors())
        if (key == "_Color" || key == "_DiffuseColor") s.color = value;
    } else if (cChanged) {
      s.color = c;
    }
  } else {
    s.color = hasC ? c : (hasD ? d : m.GetColor("_Color"));
  }
  e.lastColor = c;
  e.lastDiffuse = d;
  s.emission = m.GetColor("_EmissionColor");
  s.tint = m.HasProperty("_TintColor") ? m.GetColor("_TintColor") : Color(0.5f, 0.5f, 0.5f, 0.5f);
  s.glossiness = m.HasProperty("_Glossiness") ? m.GetFloat("_Glossiness") : 0.5f;
  s.metallic = m.GetFloat("_Metallic");
  // The state holds raw texture pointers, and keep holds the references that make them valid until
  // the next resolve. The raw pointers are read before the moves, which leave main and falloff
  // null.
  e.keep.clear();
  TexturePtr main = s.surface == Surface::Projector ? m.GetTexture("_ShadowTex") : m.GetTexture("_MainTex");
  TexturePtr falloff = m.GetTexture("_FalloffTex");
  s.mainTex = main.get();
  s.falloffTex = falloff.get();
  e.keep.push_back(std::move(main));
  e.keep.push_back(std::move(falloff));
  e.version = m.version();
}

// Resolves a material again only when its version changed; a null material gets the shared
// fallback state.
const MaterialState& GpuCache::Material(const MaterialPtr& material) {
  if (!material) return fallback_;
  MaterialEntry& e = materials_[material.get()];
  if (e.owner.lock() != material) {
    // Another material now lives at this address, so the whole entry is reset and the old one's
    // remembered colours cannot affect the new one.
    e = MaterialEntry{};
    e.owner = material;
  }
  if (e.version != material->version()) Resolve(e, *material);
  return e.state;
}

void GpuCache::EndFrame() {
  // A texture is known only by its address, so one unused for a few seconds is let go (and uploaded
  // again should it come back).
  constexpr uint64_t kSweepEvery = 240;
  if (++frame_ % kSweepEvery != 0) return;
  std::erase_if(meshes_, [](const auto& kv) { return kv.second.owner.expired(); });
  std::erase_if(materials_, [](const auto& kv) { return kv.second.owner.expired(); });
  std::erase_if(owned_, [](const auto& kv) { return kv.second.owner.expired(); });
  // A texture last used in frame 10 survives the sweep at 240, as 250 is not below it, and goes at
  // 480. Unused textures thus stay for 241 to 480 frames.
  std::erase_if(textures_, [this](const auto& kv) { return kv.second.lastUsed + kSweepEvery < frame_; });
}

// Clearing the maps destroys the entries and with them their GL names, so pointers and references
// handed out earlier become invalid. Later lookups find nothing and build everything anew.
void GpuCache::Release() {
  meshes_.clear();
  owned_.clear();
  textures_.clear();
  materials_.clear();
  white_.Reset();
}

}  // namespace hh::gl
