#include "platform/render/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gl/effects_pass.h"
#include "platform/render/gl/fragment_counter.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/gpu_cache.h"
#include "platform/render/gl/post_pass.h"
#include "platform/render/gl/scene_items.h"
#include "platform/render/gl/shadow_map.h"
#include "platform/render/gl/surface_pass.h"
#include "platform/render/gl/ui_pass.h"
#include "platform/render/light.h"
#include "platform/render/projector.h"
#include "platform/render/quality.h"
#include "platform/render/render_scene.h"
#include "platform/render/screen_effect.h"
#include "platform/render/terrain.h"

namespace hh {

namespace {

// The sun may turn this far (cosine of about half a degree) before the kept shadows are drawn anew.
constexpr float kSunTurnCos = 0.99996f;

// Grid cells per terrain side at each quality level: the height field is drawn coarser on slow devices.
int TerrainCells(int qualityLevel) {
  return qualityLevel <= 1 ? 96 : qualityLevel <= 3 ? 128 : 256;
}

struct Viewport {
  int x = 0, y = 0, width = 0, height = 0;
};

Viewport ViewportOf(const Camera& cam, int screenW, int screenH) {
  const Rect r = cam.pixelRect();
  Viewport v;
  v.x = std::clamp(int(std::lround(r.x)), 0, screenW);
  v.y = std::clamp(int(std::lround(r.y)), 0, screenH);
  v.width = std::clamp(int(std::lround(r.x + r.width)), 0, screenW) - v.x;
  v.height = std::clamp(int(std::lround(r.y + r.height)), 0, screenH) - v.y;
  return v;
}

// Whether drawing the camera writes every pixel of the screen: it fills all of it and clears to the
// sky or a colour.
bool PaintsWholeScreen(const Camera& cam, int screenW, int screenH) {
  const bool fills =
      cam.clearFlags == CameraClearFlags::Skybox || cam.clearFlags == CameraClearFlags::SolidColor;
  const Viewport v = ViewportOf(cam, screenW, screenH);
  return fills && v.x == 0 && v.y == 0 && v.width == screenW && v.height == screenH;
}

gl::View ViewOf(const Camera& cam, const Application& app) {
  gl::View v;
  const Transform& t = cam.transform();
  v.viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
  v.invViewProj = v.viewProj.inverse();
  v.position = t.position();
  v.forward = t.forward();
  v.right = t.right();
  v.up = t.up();
  v.frustum = gl::Frustum::FromClip(v.viewProj);
  v.drawDistance = EffectiveDrawDistance(cam, app);
  v.cullingMask = cam.cullingMask;
  v.orthographic = cam.orthographic;
  v.tanHalfFov = std::tan(cam.fieldOfView * 0.5f * math::kDeg2Rad);
  v.aspect = cam.aspect();
  v.pixelHeight = cam.pixelHeight();
  return v;
}

gl::Lighting LightingOf(const RenderScene& scene) {
  gl::Lighting l;
  const RenderSettings& s = scene.settings;
  l.ambient = s.ambientLight;
  l.sky = s.skyColor;
  l.horizon = s.horizonColor;
  l.fogColor = s.fogColor;
  if (s.fog) {
    l.fog[0] = float(int(s.fogMode));
    l.fog[1] = s.fogDensity;
    l.fog[2] = s.fogStartDistance;
    l.fog[3] = s.fogEndDistance;
  }
  if (const Light* sun = scene.Sun()) {
    const Vector3 d = sun->direction().normalized();
    if (d.sqrMagnitude() > 0) l.sunDir = d;
    l.sunColor = sun->finalColor();
    l.shadowStrength = math::Clamp01(sun->shadowStrength);
  } else {
    l.sunColor = Color::black();
  }
  return l;
}

// Where the sky may show: down to the dip at which the ground ends, at the view's distance or the
// terrain's nearest edge (the ground's lowest possible level is its floor). No ground under the
// camera: the whole screen.
gl::SkyArea SkyOf(const RenderScene& scene, const gl::View& view) {
  for (const Terrain* t : scene.terrains) {
    if (!t->terrainData) continue;
    const Vector3 at = t->GetPosition(), size = t->terrainData->size, p = view.position;
    const float toEdge = std::min({p.x - at.x, at.x + size.x - p.x, p.z - at.z, at.z + size.z - p.z});
    const float above = p.y - at.y;
    if (toEdge <= 1 || above <= 0) continue;
    // A hundredth more for the coarse far ground and the last pixel row.
    return gl::SkyAbove(view, above / std::min(toEdge, view.drawDistance) + 0.01f);
  }
  return gl::WholeSky();
}

}  // namespace

struct GlRenderer::Impl {
  GlRendererOptions options;
  std::string glsl;
  std::string error;
  bool initialised = false;
  bool failed = false;
  GLuint target = 0;  // the framebuffer drawn into: the window's, or an off-screen one

  gl::GpuCache cache;
  gl::SurfacePass surfaces;
  gl::EffectsPass effects;
  gl::PostPass post;
  gl::UiPass ui;
  gl::ShadowMap shadowMap;
  // What the shadow map's kept part was drawn for.
  struct KeptShadow {
    Vector3 anchor;
    Vector3 sunDir;
    float distance = 0;
    int size = 0;
    uint64_t signature = 0;
    bool valid = false;
  } kept;
  gl::FontAtlas atlas;
  gl::SceneItems items;
  gl::FragmentCounter fragments;
  RenderStats stats, building;

  std::map<std::string, TexturePtr, std::less<>> sprites;
  std::function<TexturePtr(std::string_view)> resolver;
  std::map<std::string, TexturePtr, std::less<>> resolved;
  gl::SpriteLookup spriteLookup;

  // Reused every frame.
  std::vector<Camera*> cameras;
  std::vector<gl::DrawItem> opaque, blended, casters, receivers;
  std::vector<gl::Run> runs;
  std::vector<Matrix4x4> instances;
  std::vector<ParticleSystem*> particles;

  bool Init(World& world);
  void Frame(World& world);
  void DrawCamera(World& world, RenderScene& scene, Camera& cam, int screenW, int screenH);
  void RenderShadows(const gl::View& view, gl::Lighting& light, const QualityLevel& q, const Light& sun);
  bool KeptShadowCurrent(Vector3 anchor, Vector3 sunDir, float distance) const;
  void DrawProjectors(RenderScene& scene, const gl::View& view, const gl::Lighting& light);
  void ApplyScreenEffects(const RenderScene& scene, const Camera& cam, const Viewport& vp);
  const Texture* Sprite(std::string_view name);
  void Release();
};

bool GlRenderer::Impl::Init(World& world) {
  glsl = std::string(gl::GlslVersionOfCurrentContext());
  std::string why;
  if (!atlas.Load(options.font, options.boldFont, why)) world.log.Warning("text will not show: " + why);
  if (!surfaces.Init(glsl, why) || !effects.Init(glsl, why) || !post.Init(glsl, why) ||
      !ui.Init(glsl, atlas, why)) {
    error = "GL renderer: " + why;
    world.log.Error(error);
    failed = true;
    return false;
  }
  spriteLookup = [this](std::string_view name) { return Sprite(name); };
  fragments.Init();
  fragments.SetByPass(options.countPasses);
  surfaces.SetCounter(&fragments);
  initialised = true;
  return true;
}

const Texture* GlRenderer::Impl::Sprite(std::string_view name) {
  if (auto it = sprites.find(name); it != sprites.end()) return it->second.get();
  if (!resolver) return nullptr;
  auto it = resolved.find(name);
  if (it == resolved.end()) it = resolved.emplace(std::string(name), resolver(name)).first;
  return it->second.get();
}

// The kept map is drawn again only when what it shows changed; it reaches past the shadowed distance
// by a grid step, so the camera may move that far from its centre before it is redrawn.
bool GlRenderer::Impl::KeptShadowCurrent(Vector3 anchor, Vector3 sunDir, float distance) const {
  return kept.valid && kept.size == shadowMap.size() && kept.distance == distance &&
         kept.signature == items.stillSignature() && Vector3::Distance(kept.anchor, anchor) < 1e-3f &&
         Vector3::Dot(kept.sunDir, sunDir) > kSunTurnCos;
}

void GlRenderer::Impl::RenderShadows(const gl::View& view, gl::Lighting& light, const QualityLevel& q,
                                     const Light& sun) {
  if (!shadowMap.Ensure(q.shadowResolution)) return;
  fragments.Pass(gl::FragmentPass::Shadows);
  const float distance = std::min(q.shadowDistance, view.drawDistance);
  // A grid step of whole texels a quarter of the shadowed distance long.
  const float texel = 2 * distance * 1.25f / float(shadowMap.size());
  const float step = std::max(1.0f, std::round(distance * 0.25f / texel)) * texel;
  // The light's way is kept with the map while the sun turns less than about half a degree.
  const Vector3 sunDir =
      kept.valid && Vector3::Dot(kept.sunDir, light.sunDir) > kSunTurnCos ? kept.sunDir : light.sunDir;
  const Vector3 anchor = gl::ShadowAnchor(view.position, sunDir, step);
  const gl::ShadowFit fit = gl::FitShadowAround(anchor, sunDir, distance + step, shadowMap.size());
  // Parts under about eight texels (wheels at this reach) throw shadows lost inside their body's.
  const float minRadius = fit.texelWorld * 8;
  if (!KeptShadowCurrent(anchor, sunDir, distance)) {
    gl::View around = view;
    around.position = anchor;
    // The camera may stand up to half a step's diagonal from the anchor in each of the light's axes.
    items.SelectCasters(fit.frustum, minRadius, around, step * 0.87f, distance, gl::Casters::Still, casters);
    instances.clear();
    gl::BuildRuns(casters, items.matrices(), true, instances, runs);
    shadowMap.BeginKept();
    surfaces.Upload(instances);
    surfaces.DrawDepth(fit.viewProj, runs, building);
    shadowMap.End();
    kept = {anchor, sunDir, distance, shadowMap.size(), items.stillSignature(), true};
    ++building.shadowMapsKept;
  }
  items.SelectCasters(fit.frustum, minRadius, view, 0, distance, gl::Casters::Moving, casters);
  gl::CasterArea area(fit.viewProj, shadowMap.size());
  for (const gl::DrawItem& c : casters)
    area.Add(gl::TransformBounds(c.mesh->bounds, items.matrices()[size_t(c.matrix)]));
  instances.clear();
  gl::BuildRuns(casters, items.matrices(), true, instances, runs);
  shadowMap.BeginMoving(area.rect());
  surfaces.Upload(instances);
  surfaces.DrawDepth(fit.viewProj, runs, building);
  shadowMap.End();
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  light.shadows = true;
  light.shadowMatrix = fit.textureMatrix;
  light.shadowTexel = 1.0f / float(shadowMap.size());
  light.normalBias = fit.texelWorld * 1.5f;
  light.shadowReach = distance;
  light.shadowTaps = q.shadowTaps;
  light.shadowTexture = shadowMap.texture();
  light.shadowStrength = sun.shadows == LightShadows::None ? 0 : light.shadowStrength;
}

void GlRenderer::Impl::DrawProjectors(RenderScene& scene, const gl::View& view, const gl::Lighting& light) {
  for (Projector* p : scene.projectors) {
    if (!p->material) continue;
    gl::ProjectorView pv;
    pv.clip = p->projectionMatrix() * p->worldToProjectorMatrix();
    pv.position = p->transform().position();
    pv.forward = p->transform().forward();
    pv.nearPlane = p->nearClipPlane;
    pv.farPlane = p->farClipPlane;
    pv.material = &cache.Material(p->material);
    items.SelectReceivers(gl::Frustum::FromClip(pv.clip), p->ignoreLayers, receivers);
    if (receivers.empty()) continue;
    // Receivers outside this camera's view add nothing.
    std::erase_if(receivers, [&](const gl::DrawItem& r) {
      const Matrix4x4& m = items.matrices()[size_t(r.matrix)];
      return !view.frustum.Intersects(gl::TransformBounds(r.mesh->bounds, m));
    });
    instances.clear();
    gl::BuildRuns(receivers, items.matrices(), true, instances, runs);
    surfaces.Upload(instances);
    surfaces.DrawProjector(view, light, pv, runs, cache, building);
  }
}

void GlRenderer::Impl::DrawCamera(World& world, RenderScene& scene, Camera& cam, int screenW, int screenH) {
  const Viewport vp = ViewportOf(cam, screenW, screenH);
  if (vp.width <= 0 || vp.height <= 0) return;
  ++building.cameras;
  // Inside a camera's passes the opaque surfaces name their own kind; an inset (the minimap) is one.
  const bool inset = !PaintsWholeScreen(cam, screenW, screenH);
  const gl::View view = ViewOf(cam, world.app);
  gl::Lighting light = LightingOf(scene);
  const QualityLevel& q = CurrentQuality(world.app);
  const Light* sun = scene.Sun();
  if (q.shadows && sun && sun->shadows != LightShadows::None && !view.orthographic &&
      light.shadowStrength > 0)
    RenderShadows(view, light, q, *sun);
  if (!light.shadowTexture) light.shadowTexture = cache.WhiteTexture();

  glViewport(vp.x, vp.y, vp.width, vp.height);
  glScissor(vp.x, vp.y, vp.width, vp.height);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  switch (cam.clearFlags) {
    case CameraClearFlags::Skybox:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::SolidColor: {
      const Color c = cam.backgroundColor;
      glClearColor(c.r, c.g, c.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }

  items.SelectVisible(view, light.shadows ? light.shadowReach : 1e30f, opaque, blended);
  instances.clear();
  gl::BuildRuns(opaque, items.matrices(), false, instances, runs);
  gl::SortFrontToBack(runs);
  surfaces.Upload(instances);
  surfaces.SetCounter(inset ? nullptr : &fragments);
  if (inset) fragments.Pass(gl::FragmentPass::Inset);
  surfaces.DrawSurfaces(view, light, runs, false, cache, building);
  // The sky after the opaque surfaces, so only what they leave open is shaded.
  if (!inset) fragments.Pass(gl::FragmentPass::Sky);
  if (cam.clearFlags == CameraClearFlags::Skybox) effects.DrawSky(view, light, SkyOf(scene, view), building);

  if (!inset) fragments.Pass(gl::FragmentPass::Projectors);
  DrawProjectors(scene, view, light);

  instances.clear();
  gl::BuildRuns(blended, items.matrices(), false, instances, runs);
  surfaces.Upload(instances);
  surfaces.DrawSurfaces(view, light, runs, true, cache, building);
  surfaces.SetCounter(&fragments);

  if (!inset) fragments.Pass(gl::FragmentPass::Particles);
  particles.assign(scene.particleSystems.begin(), scene.particleSystems.end());
  effects.DrawParticles(view, light, particles, q.particleBudget, cache, building);
  glDisable(GL_SCISSOR_TEST);
  fragments.Pass(gl::FragmentPass::Post);
  ApplyScreenEffects(scene, cam, vp);
}

// The camera's own enabled effects, the glow before the blur so a blurred view blurs its glow too.
void GlRenderer::Impl::ApplyScreenEffects(const RenderScene& scene, const Camera& cam, const Viewport& vp) {
  if (scene.screenEffects.empty()) return;
  const gl::PostViewport view{vp.x, vp.y, vp.width, vp.height};
  for (const ScreenEffectKind kind : {ScreenEffectKind::Bloom, ScreenEffectKind::Blur})
    for (const ScreenEffect* e : scene.screenEffects) {
      if (e->kind != kind || &e->gameObject() != &cam.gameObject()) continue;
      if (kind == ScreenEffectKind::Bloom)
        post.Bloom(target, view, e->strength, e->threshold, building);
      else
        post.Blur(target, view, e->strength, building);
    }
}

void GlRenderer::Impl::Frame(World& world) {
  building = RenderStats{};
  fragments.BeginFrame();
  const int w = std::max(1, world.app.screenWidth), h = std::max(1, world.app.screenHeight);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  RenderScene* scene = world.GetSystem<RenderScene>();
  if (scene) scene->CamerasByDepth(cameras);
  if (!scene) cameras.clear();
  // A first camera that paints every pixel (sky or its own colour) leaves the black fill unseen: on a
  // software rasteriser clearing the colour buffer costs as much as shading a full-screen pass.
  const bool painted = !cameras.empty() && PaintsWholeScreen(*cameras.front(), w, h);
  glClearColor(0, 0, 0, 1);
  glClear(painted ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // our meshes wind clockwise seen from outside
  glDisable(GL_BLEND);

  if (scene && !cameras.empty()) {
    items.Collect(*scene, cache, TerrainCells(world.app.qualityLevel));
    for (Camera* cam : cameras) DrawCamera(world, *scene, *cam, w, h);
  }
  fragments.Pass(gl::FragmentPass::Ui);
  ui.Draw(world, w, h, atlas, spriteLookup, cache, building);
  glBindVertexArray(0);
  fragments.EndFrame();
  building.fragments = fragments.last();
  building.passesCounted = fragments.byPass() && building.fragments >= 0;
  if (building.passesCounted) building.passFragments = fragments.passes();
  stats = building;
}

void GlRenderer::Impl::Release() {
  cache.Release();
  surfaces.Release();
  effects.Release();
  post.Release();
  ui.Release();
  shadowMap.Release();
  kept = {};
  fragments.Release();
  initialised = false;
}

GlRenderer::GlRenderer(GlRendererOptions options) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::OnRender(World& world) {
  if (impl_->failed) return;
  if (!impl_->initialised && !impl_->Init(world)) return;
  impl_->Frame(world);
}

void GlRenderer::DrawTo(World& world, unsigned framebuffer) {
  if (impl_->failed) return;
  if (!impl_->initialised && !impl_->Init(world)) return;
  impl_->target = framebuffer;
  impl_->Frame(world);
  impl_->target = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::OnEndFrame(World&) {
  if (impl_->initialised) impl_->cache.EndFrame();
}

const RenderStats& GlRenderer::stats() const {
  return impl_->stats;
}
bool GlRenderer::ready() const {
  return impl_->initialised && !impl_->failed;
}
const std::string& GlRenderer::error() const {
  return impl_->error;
}
std::string_view GlRenderer::glslVersion() const {
  return impl_->glsl;
}

void GlRenderer::RegisterSprite(std::string name, TexturePtr texture) {
  impl_->sprites[std::move(name)] = std::move(texture);
}

void GlRenderer::SetSpriteResolver(std::function<TexturePtr(std::string_view)> resolver) {
  impl_->resolver = std::move(resolver);
  impl_->resolved.clear();
}

void GlRenderer::CountFragmentsByPass(bool on) {
  impl_->options.countPasses = on;
  impl_->fragments.SetByPass(on);
}

void GlRenderer::ReleaseGpu() {
  impl_->Release();
}

}  // namespace hh
