/*
 * Draws batches of instanced mesh runs, picking a shader program for each surface run from a table
 * of compiled variants. Init comes first; then Upload fills the one instance buffer, and the runs
 * drawn afterwards index into it, so a batch's matrices must be in place before its draw call. The
 * surface, depth and projector passes each set the GL state they need, send their runs through
 * Draw, and put blending, depth writes and culling back, because the next pass starts from those
 * defaults.
 */
#include "platform/render/gl/surface_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/render/gl/shader_sources.h"

namespace hh::gl {

namespace {

// Each sampler uniform is given the same unit number its texture is bound to, so the shadow map
// can stay bound on its own unit while materials change the main one.
constexpr GLint kMainUnit = 0, kShadowUnit = 1, kFalloffUnit = 2;

int ModeOf(Surface s) {
  switch (s) {
    case Surface::Unlit:
      return 1;
    case Surface::Glass:
      return 2;
    default:
      return 0;
  }
}

// Every count above 1 shares index 2, so a single build has to serve all of them.
int TapsIndex(int taps) {
  return taps <= 0 ? 0 : taps == 1 ? 1 : 2;
}

// Packs the options into one index, with fog changing fastest: mode 2, textured, 4 taps, fog 3
// gives ((2 * 2 + 1) * 3 + 2) * 4 + 3 = 71, the last of the 72 slots. A new option value needs
// both this formula and kSurfaceVariants changed, or two variants would share a slot.
int SurfaceVariant(const glsl::SurfaceOptions& o) {
  return ((o.mode * 2 + (o.textured ? 1 : 0)) * 3 + TapsIndex(o.shadowTaps)) * 4 + o.fog;
}

// Linear fog's factor as dist * x + y (clamped in the shader), so no fragment divides: 1 up to the
// start, 0 from the end; a start at or past the end is a hard edge at the start.
Vector2 FogLinearRamp(const Lighting& light) {
  // With start 100 and end 300 the ramp is (-0.005, 1.5), which gives 1 at 100, 0.5 at 200 and 0
  // at 300.
  const float start = light.fog[2], end = light.fog[3];
  if (end > start) return {-1.0f / (end - start), end / (end - start)};
  constexpr float kEdge = 1e20f;
  return {-kEdge, start * kEdge};
}

// The fog mode as the programs are built for it (Lighting::fog[0]).
int FogOf(const Lighting& light) {
  // The clamp keeps the value inside the four fog slots; a larger one would spill into the next
  // taps group of the variant index.
  return std::clamp(int(std::lround(light.fog[0])), 0, 3);
}

}  // namespace

// Both stages get the same defines, so what the vertex stage passes on matches what the fragment
// stage expects. Reads glsl_, which Init stores beforehand.
bool SurfacePass::Build(const glsl::SurfaceOptions& o, std::string& error) {
  const std::string defines = glsl::SurfaceDefines(o);
  const std::string vertex = defines + std::string(glsl::SurfaceVertex());
  const std::string fragment = defines + std::string(glsl::SurfaceFragment());
  return surface_[size_t(SurfaceVariant(o))].Build(glsl_, vertex, fragment, error);
}

const Program* SurfacePass::Surface(const glsl::SurfaceOptions& o) {
  const auto i = size_t(SurfaceVariant(o));
  if (surface_[i].valid()) return &surface_[i];
  // Every option was compiled once in Init, so a later build fails only when the driver runs short;
  // it is not tried again each frame.
  std::string error;
  // A failure is remembered until Release clears the flags; the error text is dropped here and the
  // caller only sees null.
  if (failed_[i] || !Build(o, error)) {
    failed_[i] = true;
    return nullptr;
  }
  return &surface_[i];
}

bool SurfacePass::Init(std::string_view glsl, std::string& error) {
  // Kept as an owned copy, because variants built during later draws still need it after the
  // caller's view may have gone.
  glsl_ = std::string(glsl);
  // The rest are built on first use; these cover every option once, so a fault in the sources shows
  // here. Their number grows with each option, and most scenes use a handful.
  const glsl::SurfaceOptions first[] = {
      {0, true, 4, 1}, {0, false, 1, 0}, {1, true, 0, 2}, {2, true, 4, 3}, {0, true, 0, 1}};
  for (const glsl::SurfaceOptions& o : first)
    if (!Build(o, error)) return false;
  if (!depth_.Build(glsl, glsl::DepthVertex(), glsl::DepthFragment(), error)) return false;
  if (!projector_.Build(glsl, glsl::ProjectorVertex(), glsl::ProjectorFragment(), error)) return false;
  instances_ = MakeBuffer();
  return true;
}

void SurfacePass::Release() {
  for (Program& p : surface_) p.Release();
  // Forgetting the failures lets every variant be tried again after another Init.
  failed_ = {};
  depth_.Release();
  projector_.Release();
  instances_.Reset();
}

// Replaces the whole buffer, so a run's first index counts from the start of the latest upload and
// runs belonging to an earlier one can no longer be drawn.
void SurfacePass::Upload(const std::vector<Matrix4x4>& instances) {
  glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
  // Orphaning: the driver hands out fresh storage while earlier draws still read the old one.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(Matrix4x4)), instances.data(),
               GL_STREAM_DRAW);
}

void SurfacePass::Draw(const Run& run, RenderStats& stats) const {
  const SubMesh& sub = run.mesh->submeshes[size_t(run.sub)];
  if (sub.indexCount == 0 || run.count == 0) return;
  glBindVertexArray(run.mesh->vao.id());
  // Attribute pointers record the buffer bound at the time they are set, and binding a vertex
  // array does not restore that binding, so it is bound again here. The run's start is reached by
  // moving the pointers to its first matrix, as the draw call itself takes no first instance.
  glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
  PointInstanceMatrices(GLintptr(run.first) * GLintptr(sizeof(Matrix4x4)));
  glDrawElementsInstanced(GL_TRIANGLES, GLsizei(sub.indexCount), GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(uintptr_t(sub.firstIndex) * sizeof(uint32_t)),
                          run.count);
  stats.Count(int(sub.indexCount), run.count);
}

void SurfacePass::SetFrameUniforms(const Program& p, const View& view, const Lighting& light) const {
  p.Set(U::ViewProj, view.viewProj);
  p.Set(U::CameraPos, view.position);
  p.Set(U::SunDir, light.sunDir);
  p.Set3(U::SunColor, light.sunColor);
  p.Set3(U::Ambient, light.ambient);
  p.Set3(U::SkyColor, light.sky);
  p.Set3(U::HorizonColor, light.horizon);
  p.Set3(U::FogColor, light.fogColor);
  p.Set(U::Fog, light.fog[0], light.fog[1], light.fog[2], light.fog[3]);
  p.Set(U::FogLinear, FogLinearRamp(light));
}

void SurfacePass::SetShadowUniforms(const Program& p, const Lighting& light) const {
  p.Set(U::ShadowMatrix, light.shadowMatrix);
  p.Set(U::NormalBias, light.normalBias);
  p.Set(U::ShadowMap, kShadowUnit);
  p.Set(U::ShadowParams, light.shadowStrength, light.shadowTexel, 1.0f, light.shadowReach);
}

void SurfacePass::BindMaterial(const Program& p, const MaterialState& m, GLuint texture) const {
  p.Set(U::Color, m.color);
  p.Set3(U::Emission, m.emission);
  const float gloss = math::Clamp01(m.glossiness);
  // The exponent doubles with every tenth of gloss: gloss 0 gives 2, 0.5 gives 64 and 1 gives
  // 2048. The last component grows with it, from 0.4 through 2.88 to 82.24, so it must be derived
  // from the same power.
  const float power = std::exp2(gloss * 10.0f + 1.0f);
  p.Set(U::Surface, gloss, math::Clamp01(m.metallic), power, (power + 8.0f) / 25.0f);
  // Without a texture the run uses an untextured variant, so the unit may keep whatever was bound
  // before.
  if (!texture) return;
  p.Set(U::MainTex, kMainUnit);
  glActiveTexture(GL_TEXTURE0 + kMainUnit);
  glBindTexture(GL_TEXTURE_2D, texture);
}

void SurfacePass::DrawSurfaces(const View& view, const Lighting& light, const std::vector<Run>& runs,
                               bool blended, GpuCache& cache, RenderStats& stats) {
  if (runs.empty()) return;
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, light.shadowTexture);
  if (blended) {
    glEnable(GL_BLEND);
    // Alpha has its own factors so the target's coverage stays right: 0.5 over an opaque 1 gives
    // 0.5 + 0.5 = 1, where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still tested against the opaque depth but do not hide one another, so
    // the result depends on the order of the runs.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
  }
  // A program gets this view's uniforms the first time it is used in the pass; uniforms stay with
  // their program, so switching back needs only the material again.
  std::array<bool, kSurfaceVariants> prepared{};
  const int fog = FogOf(light);
  const Program* program = nullptr;
  const MaterialState* bound = nullptr;
  for (const Run& run : runs) {
    const MaterialState& m = *run.material;
    const GLuint tex = cache.Texture(m.mainTex);
    const int mode = ModeOf(m.surface);
    // Unlit surfaces take no shadows. Zero taps then selects the variant without them, and its
    // shadow uniforms are left unset.
    const bool shadows = light.shadows && run.receiveShadows && mode != 1;
    const glsl::SurfaceOptions options{mode, tex != 0, shadows ? light.shadowTaps : 0, fog};
    const int variant = SurfaceVariant(options);
    const Program* built = Surface(options);
    // A variant that could not be built loses only its own runs; the rest of the pass goes on.
    if (!built) continue;
    const Program& p = *built;
    if (&p != program) {
      program = &p;
      // Material uniforms belong to the program, so a switch forces them to be set again even when
      // the next run has the same material.
      bound = nullptr;
      p.Use();
      if (!prepared[size_t(variant)]) {
        prepared[size_t(variant)] = true;
        SetFrameUniforms(p, view, light);
        if (shadows) SetShadowUniforms(p, light);
      }
    }
    if (&m != bound) {
      bound = &m;
      BindMaterial(p, m, tex);
    }
    // In a blended pass the run's own pass is ignored and everything counts as Blended.
    if (counter_) counter_->Pass(blended ? FragmentPass::Blended : run.pass);
    Draw(run, stats);
  }
  if (blended) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
  }
}

// Draws into whatever framebuffer is bound, so the shadow map's target has to be bound and the
// matrices uploaded beforehand.
void SurfacePass::DrawDepth(const Matrix4x4& lightViewProj, const std::vector<Run>& runs,
                            RenderStats& stats) {
  depth_.Use();
  depth_.Set(U::ViewProj, lightViewProj);
  // Both faces: open meshes (a canopy, a trailer bed) still cast.
  glDisable(GL_CULL_FACE);
  // Pushes the stored depth away from the light, more on steep slopes, so a lit surface does not
  // shadow itself through depth rounding.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  // Draw adds to the general totals; the growth over this loop is also credited to the shadow
  // figures, so shadow draws appear in both.
  const int before = stats.drawCalls, trianglesBefore = stats.triangles;
  for (const Run& run : runs) Draw(run, stats);
  stats.shadowDrawCalls += stats.drawCalls - before;
  stats.shadowTriangles += stats.triangles - trianglesBefore;
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
}

void SurfacePass::DrawProjector(const View& view, const Lighting& light, const ProjectorView& pv,
                                const std::vector<Run>& runs, GpuCache& cache, RenderStats& stats) {
  if (runs.empty() || !pv.material) return;
  projector_.Use();
  SetFrameUniforms(projector_, view, light);
  projector_.Set(U::Projector, pv.clip);
  projector_.Set(U::ProjectorPos, pv.position);
  projector_.Set(U::ProjectorDir, pv.forward);
  projector_.Set(U::ProjectorRange, Vector2{pv.nearPlane, pv.farPlane});
  projector_.Set(U::Color, pv.material->color);
  projector_.Set(U::MainTex, kMainUnit);
  projector_.Set(U::FalloffTex, kFalloffUnit);
  const GLuint pattern = cache.Texture(pv.material->mainTex);
  const GLuint falloff = cache.Texture(pv.material->falloffTex);
  // Bit 0 marks a pattern and bit 1 a falloff, so 3 means both. A missing one gets the white
  // texture below, leaving no sampler without a valid image.
  projector_.Set(U::HasTex, (pattern ? 1 : 0) | (falloff ? 2 : 0));
  glActiveTexture(GL_TEXTURE0 + kMainUnit);
  glBindTexture(GL_TEXTURE_2D, pattern ? pattern : cache.WhiteTexture());
  glActiveTexture(GL_TEXTURE0 + kFalloffUnit);
  glBindTexture(GL_TEXTURE_2D, falloff ? falloff : cache.WhiteTexture());
  glEnable(GL_BLEND);
  // Purely additive: the projector's light is summed onto receivers already drawn, and overlapping
  // projectors add up in any order.
  glBlendFunc(GL_ONE, GL_ONE);
  glDepthMask(GL_FALSE);
  // Receivers are drawn a second time at the depth they already have, which a strict less-than
  // test would reject. The negative offset also pulls them slightly towards the eye, against
  // rounding differences.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -2.0f);
  for (const Run& run : runs) Draw(run, stats);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace hh::gl
