#include "platform/render/gl/shadow_map.h"

#include <algorithm>
#include <cmath>

namespace hh::gl {

ShadowFit FitShadow(const View& view, Vector3 sunDir, float distance, int mapSize) {
  // Smallest sphere holding the camera and the far corners of the slice.
  const float lateral = distance * view.tanHalfFov * std::sqrt(1 + view.aspect * view.aspect);
  const float along = std::min(distance, (distance * distance + lateral * lateral) / (2 * distance));
  const float radius = std::sqrt((distance - along) * (distance - along) + lateral * lateral);
  const Vector3 centre = view.position + view.forward * along;

  const Quaternion rot =
      Quaternion::LookRotation(sunDir, std::fabs(sunDir.y) > 0.99f ? Vector3::forward() : Vector3::up());
  const float texel = 2 * radius / float(mapSize);
  Vector3 local = Quaternion::Inverse(rot) * centre;
  local.x = std::floor(local.x / texel) * texel;
  local.y = std::floor(local.y / texel) * texel;
  const Vector3 snapped = rot * local;

  // Casters up to 300 m towards the sun still throw their shadow into the box.
  constexpr float kBehind = 300;
  const Matrix4x4 lightView = Matrix4x4::TRS(snapped, rot, Vector3::one()).inverse();
  const Matrix4x4 proj = Matrix4x4::Orthographic(-radius, radius, -radius, radius, -radius - kBehind, radius);
  ShadowFit fit;
  fit.viewProj = proj * lightView;
  Matrix4x4 bias;
  for (int i = 0; i < 3; ++i) {
    bias(i, i) = 0.5f;
    bias(i, 3) = 0.5f;
  }
  fit.textureMatrix = bias * fit.viewProj;
  fit.frustum = Frustum::FromClip(fit.viewProj);
  fit.texelWorld = texel;
  return fit;
}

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
  const auto texel = [&](float ndc) { return (ndc * 0.5f + 0.5f) * float(size_); };
  const auto lo = [&](float ndc) { return std::clamp(int(std::floor(texel(ndc))) - kMargin, 0, size_); };
  const auto hi = [&](float ndc) { return std::clamp(int(std::ceil(texel(ndc))) + kMargin, 0, size_); };
  return {lo(minX_), lo(minY_), hi(maxX_), hi(maxY_)};
}

bool ShadowMap::Ensure(int size) {
  if (size == size_ && texture_) return true;
  Release();
  texture_ = MakeTexture();
  glBindTexture(GL_TEXTURE_2D, texture_.id());
  // 16 bits: half the memory to clear and read of 24 (stored in 32), and at most a few millimetres
  // of depth steps over the light's few hundred metres, well inside the polygon offset.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  framebuffer_ = MakeFramebuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_.id(), 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    Release();
    return false;
  }
  size_ = size;
  drawn_ = {0, 0, size, size};  // a new texture holds no cleared depth yet
  return true;
}

void ShadowMap::Begin(const TexelRect& casters) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
  glViewport(0, 0, size_, size_);
  glDepthMask(GL_TRUE);
  TexelRect clear = drawn_;
  if (clear.empty()) {
    clear = casters;
  } else if (!casters.empty()) {
    clear = {std::min(clear.x0, casters.x0), std::min(clear.y0, casters.y0), std::max(clear.x1, casters.x1),
             std::max(clear.y1, casters.y1)};
  }
  glEnable(GL_SCISSOR_TEST);
  if (!clear.empty()) {
    glScissor(clear.x0, clear.y0, clear.x1 - clear.x0, clear.y1 - clear.y0);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  drawn_ = casters;
  if (casters.empty()) {
    glScissor(0, 0, 0, 0);
  } else {
    glScissor(casters.x0, casters.y0, casters.x1 - casters.x0, casters.y1 - casters.y0);
  }
}

void ShadowMap::End() const {
  glDisable(GL_SCISSOR_TEST);
}

void ShadowMap::Release() {
  framebuffer_.Reset();
  texture_.Reset();
  size_ = 0;
  drawn_ = {};
}

}  // namespace hh::gl
