/*
 * Keeps two depth maps of the same size: a kept one for casters that stay put, and a live one that
 * starts as a copy of it and has the moving casters drawn on top. Ensure comes first, then
 * BeginKept whenever the still casters must be redrawn, then BeginMoving, the moving draws and
 * End. drawn_ remembers which part of the live map differs from the kept one, so only that part is
 * copied back. ShadowAnchor and FitShadowAround place the light's box, and CasterArea finds the
 * texels that casters touch.
 */
#include "platform/render/gl/shadow_map.h"

#include <algorithm>
#include <cmath>

namespace hh::gl {

namespace {

// LookRotation needs an up vector that is not parallel to the view, so a sun within about 8
// degrees of vertical uses forward instead.
Quaternion LightRotation(Vector3 sunDir) {
  return Quaternion::LookRotation(sunDir, std::fabs(sunDir.y) > 0.99f ? Vector3::forward() : Vector3::up());
}

// A depth texture and a framebuffer drawing into it; false when the driver refuses.
bool MakeDepthTarget(int size, Object& texture, Object& framebuffer) {
  texture = MakeTexture();
  glBindTexture(GL_TEXTURE_2D, texture.id());
  // 16 bits: half the memory to clear and read of 24 (stored in 32), and at most a few millimetres
  // of depth steps over the light's few hundred metres, well inside the polygon offset.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes a sampler2DShadow lookup return the comparison's result, lit where the reference is at
  // or nearer than the stored depth; linear filtering then blends results, not depths.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  framebuffer = MakeFramebuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.id());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture.id(), 0);
  const GLenum none = GL_NONE;
  // There is no colour attachment, so colour drawing and reading are switched off.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return ok;
}

// An empty rectangle is passed over, since its coordinates would stretch the result.
TexelRect Union(const TexelRect& a, const TexelRect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

// Snaps in the light's own axes, so small moves give the same anchor and the kept map still fits:
// with step 4, 9.7 becomes 8. The step must be above 0.
Vector3 ShadowAnchor(Vector3 position, Vector3 sunDir, float step) {
  const Quaternion rot = LightRotation(sunDir);
  Vector3 local = Quaternion::Inverse(rot) * position;
  for (int i = 0; i < 3; ++i) local[i] = std::floor(local[i] / step + 0.5f) * step;
  return rot * local;
}

ShadowFit FitShadowAround(Vector3 anchor, Vector3 sunDir, float radius, int mapSize) {
  const Quaternion rot = LightRotation(sunDir);
  // Casters up to 300 m towards the sun still throw their shadow into the box.
  constexpr float kBehind = 300;
  const Matrix4x4 lightView = Matrix4x4::TRS(anchor, rot, Vector3::one()).inverse();
  const Matrix4x4 proj = Matrix4x4::Orthographic(-radius, radius, -radius, radius, -radius - kBehind, radius);
  ShadowFit fit;
  fit.viewProj = proj * lightView;
  // Maps clip coordinates from -1..1 to the 0..1 of texture lookups and stored depth.
  Matrix4x4 bias;
  for (int i = 0; i < 3; ++i) {
    bias(i, i) = 0.5f;
    bias(i, 3) = 0.5f;
  }
  fit.textureMatrix = bias * fit.viewProj;
  fit.frustum = Frustum::FromClip(fit.viewProj);
  fit.texelWorld = 2 * radius / float(mapSize);
  return fit;
}

// Takes all eight corners because the box is turned in light space and any of them may be the
// outermost.
void CasterArea::Add(const Bounds& b) {
  for (int i = 0; i < 8; ++i) {
    const Vector3 corner{(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                         (i & 4) ? b.max.z : b.min.z};
    const Vector3 p = viewProj_.MultiplyPoint3x4(corner);  // orthographic: no divide
    minX_ = std::min(minX_, p.x);
    minY_ = std::min(minY_, p.y);
    maxX_ = std::max(maxX_, p.x);
    maxY_ = std::max(maxY_, p.y);
  }
}

TexelRect CasterArea::rect() const {
  if (maxX_ < minX_) return {};
  // Two texels round it: the four offset lookups and their bilinear footprint reach that far.
  constexpr int kMargin = 2;
  // With 1024 texels, 0.25 lands on texel 640, and the margins widen it to 638 and 642.
  const auto texel = [&](float ndc) { return (ndc * 0.5f + 0.5f) * float(size_); };
  const auto lo = [&](float ndc) { return std::clamp(int(std::floor(texel(ndc))) - kMargin, 0, size_); };
  const auto hi = [&](float ndc) { return std::clamp(int(std::ceil(texel(ndc))) + kMargin, 0, size_); };
  return {lo(minX_), lo(minY_), hi(maxX_), hi(maxY_)};
}

bool ShadowMap::Ensure(int size) {
  if (size == size_ && live_) return true;
  Release();
  if (!MakeDepthTarget(size, kept_, keptFramebuffer_) || !MakeDepthTarget(size, live_, liveFramebuffer_)) {
    Release();
    return false;
  }
  size_ = size;
  drawn_ = {0, 0, size, size};  // nothing copied into the live map yet
  return true;
}

void ShadowMap::BeginKept() {
  // The full viewport, depth writes and no scissor must be set before the clear, which obeys the
  // mask and the scissor.
  glBindFramebuffer(GL_FRAMEBUFFER, keptFramebuffer_.id());
  glViewport(0, 0, size_, size_);
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  glClear(GL_DEPTH_BUFFER_BIT);
  drawn_ = {0, 0, size_, size_};  // the whole live map is out of date now
}

void ShadowMap::CopyKept(const TexelRect& r) const {
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, keptFramebuffer_.id());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, liveFramebuffer_.id());
  glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

void ShadowMap::BeginMoving(const TexelRect& moving) {
  // Covers both the old moving shadows, which must be erased, and the area about to be drawn:
  // 10..20 and 15..30 restore 10..30.
  const TexelRect restore = Union(drawn_, moving);
  if (!restore.empty()) CopyKept(restore);
  glBindFramebuffer(GL_FRAMEBUFFER, liveFramebuffer_.id());
  glViewport(0, 0, size_, size_);
  glDepthMask(GL_TRUE);
  glEnable(GL_SCISSOR_TEST);
  drawn_ = moving;
  if (moving.empty()) {
    // A zero-sized scissor lets no draw touch the map, matching the empty drawn_.
    glScissor(0, 0, 0, 0);
  } else {
    glScissor(moving.x0, moving.y0, moving.x1 - moving.x0, moving.y1 - moving.y0);
  }
}

// Left on, the scissor would clip later passes. The live framebuffer stays bound, so the caller
// binds its own next.
void ShadowMap::End() const {
  glDisable(GL_SCISSOR_TEST);
}

void ShadowMap::Release() {
  liveFramebuffer_.Reset();
  live_.Reset();
  keptFramebuffer_.Reset();
  kept_.Reset();
  // Clearing the size makes the next Ensure build new targets.
  size_ = 0;
  drawn_ = {};
}

}  // namespace hh::gl
