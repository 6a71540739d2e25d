/*
 * Draws a camera's sky and its particle systems straight from uniforms and one streamed buffer,
 * with no mesh involved. Init has to succeed first, since both draws use the programs and vertex
 * arrays it builds. The sky is a triangle fan over the corners of the given area. Particles of
 * every visible system are flattened into one float array, uploaded once, then drawn with one
 * instanced call per system, farthest system first. Both draws end by setting depth writes and
 * face culling back on.
 */
#include "platform/render/gl/effects_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/render/gl/shader_sources.h"
#include "platform/render/particle_system.h"

namespace hh::gl {

namespace {

// Has to equal the number of floats DrawParticles pushes per particle, because range starts and
// the attribute stride are both derived from it.
constexpr int kFloatsPerParticle = 12;  // position + size, colour, velocity + spin
// Seconds of travel a fast particle's streak shows (rain).
constexpr float kStreakSeconds = 0.03f;

}  // namespace

bool EffectsPass::Init(std::string_view glsl, std::string& error) {
  if (!sky_.Build(glsl, glsl::SkyVertex(), glsl::SkyFragment(), error)) return false;
  if (!particles_.Build(glsl, glsl::ParticleVertex(), glsl::ParticleFragment(), error)) return false;
  emptyVao_ = MakeVertexArray();
  quadVao_ = MakeVertexArray();
  quadVbo_ = MakeBuffer();
  instances_ = MakeBuffer();
  const float corners[] = {-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f, -0.5f};
  glBindVertexArray(quadVao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_.id());
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  // Attributes 4 to 6 hold the three four-float groups of a particle and step once per instance.
  // Only the enables and divisors are set here; their pointers change with each system drawn.
  for (GLuint i = 4; i < 7; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);
  return true;
}

void EffectsPass::Release() {
  sky_.Release();
  particles_.Release();
  emptyVao_.Reset();
  quadVao_.Reset();
  quadVbo_.Reset();
  instances_.Reset();
}

void EffectsPass::DrawSky(const View& view, const Lighting& light, const SkyArea& area, RenderStats& stats) {
  if (area.count < 3) return;
  sky_.Use();
  sky_.Set(U::Corners, area.corners.data(), area.count);
  sky_.Set(U::InvViewProj, view.invViewProj);
  sky_.Set3(U::SkyColor, light.sky);
  sky_.Set3(U::HorizonColor, light.horizon);
  sky_.Set(U::SunDir, light.sunDir);
  sky_.Set3(U::SunColor, light.sunColor);
  sky_.Set3(U::FogColor, light.fogColor);
  sky_.Set(U::Fog, light.fog[0], light.fog[1], light.fog[2], light.fog[3]);
  // Less-or-equal lets sky pass where its depth equals the stored one, which GL_LESS would reject.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  // The core profile refuses to draw without a bound vertex array, even one with no attributes.
  glBindVertexArray(emptyVao_.id());
  glDrawArrays(GL_TRIANGLE_FAN, 0, area.count);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  // A fan of n corners makes n - 2 triangles: 5 corners count as 9 indices, so 3 triangles.
  stats.Count((area.count - 2) * 3, 1);
}

void EffectsPass::DrawParticles(const View& view, const Lighting& light,
                                const std::vector<ParticleSystem*>& systems, float budget, GpuCache& cache,
                                RenderStats& stats) {
  data_.clear();
  ranges_.clear();
  for (const ParticleSystem* ps : systems) {
    const auto& list = ps->particles();
    if (list.empty() || !(view.cullingMask & (1 << (ps->gameObject().layer() & 31)))) continue;
    // Rounded up and at least 1, so a small budget never hides a system entirely: 50 particles at
    // 0.25 give 12.5, so 13.
    const int cap = std::max(1, int(std::ceil(float(ps->maxParticles) * budget)));
    const int count = std::min(int(list.size()), cap);
    const bool local = ps->simulationSpace == SimulationSpace::Local;
    const Matrix4x4 m = local ? ps->transform().localToWorldMatrix() : Matrix4x4::Identity();
    // Counted in particles, not floats: with 360 floats already stored, the next system starts at
    // 30.
    const int first = int(data_.size()) / kFloatsPerParticle;
    for (int i = 0; i < count; ++i) {
      const Particle& p = list[size_t(i)];
      const Vector3 pos = local ? m.MultiplyPoint3x4(p.position) : p.position;
      const Vector3 vel = local ? m.MultiplyVector(p.velocity) : p.velocity;
      data_.insert(data_.end(), {pos.x, pos.y, pos.z, p.size, p.color.r, p.color.g, p.color.b, p.color.a,
                                 vel.x, vel.y, vel.z, 0.0f});
    }
    ranges_.push_back({ps, first, count, Vector3::Distance(view.position, ps->transform().position())});
  }
  if (ranges_.empty()) return;
  // Blending without depth writes needs far systems drawn before near ones. The stable sort keeps
  // equally distant systems in list order, so they don't swap between frames.
  std::stable_sort(ranges_.begin(), ranges_.end(),
                   [](const Range& a, const Range& b) { return a.distance > b.distance; });
  glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data_.size() * sizeof(float)), data_.data(), GL_STREAM_DRAW);
  particles_.Use();
  particles_.Set(U::ViewProj, view.viewProj);
  particles_.Set(U::CameraPos, view.position);
  particles_.Set(U::CameraRight, view.right);
  particles_.Set(U::CameraUp, view.up);
  particles_.Set(U::Stretch, kStreakSeconds);
  particles_.Set(U::MainTex, 0);
  particles_.Set3(U::FogColor, light.fogColor);
  particles_.Set(U::Fog, light.fog[0], light.fog[1], light.fog[2], light.fog[3]);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage accumulates: 0.5 over 0.5 gives 0.75, where the
  // colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(quadVao_.id());
  glActiveTexture(GL_TEXTURE0);
  const GLsizei stride = kFloatsPerParticle * sizeof(float);
  for (const Range& r : ranges_) {
    const MaterialState& mat = cache.Material(r.system->material);
    // Particle shaders double their tint; other shaders give their colour as it is.
    const Color tint = mat.surface == Surface::Particles ? mat.tint : mat.color * 0.5f;
    particles_.Set(U::Color, tint);
    const GLuint tex = cache.Texture(mat.mainTex);
    particles_.Set(U::HasTex, tex ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, tex ? tex : cache.WhiteTexture());
    // The attribute pointers are moved to the system's first particle, as GL 3.3 and ES 3.0 have
    // no base-instance draw. Particle 30 starts at byte 30 * 48 = 1440, its groups at 1440, 1456
    // and 1472.
    const auto base = GLintptr(r.first) * stride;
    for (int a = 0; a < 3; ++a)
      glVertexAttribPointer(GLuint(4 + a), 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(base + GLintptr(a * 4 * sizeof(float))));
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, r.count);
    stats.Count(6, r.count);
  }
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace hh::gl
