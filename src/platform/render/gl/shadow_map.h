#pragma once
// The sun's shadow map: a depth texture rendered from the light over the first metres of the view.
#include "platform/render/gl/frame.h"
#include "platform/render/gl/gl_object.h"

namespace hh::gl {

struct ShadowFit {
  Matrix4x4 viewProj;       // world to the light's clip space
  Matrix4x4 textureMatrix;  // world to map coordinates and depth, 0..1
  Frustum frustum;
  float texelWorld = 0.1f;  // metres one texel covers
};

// A light box around the part of the view within distance metres, snapped to whole texels so the
// shadows do not crawl as the camera moves.
ShadowFit FitShadow(const View& view, Vector3 sunDir, float distance, int mapSize);

class ShadowMap {
 public:
  // (Re)creates the map at size x size when it differs; false when the driver refuses.
  bool Ensure(int size);
  // Binds the map as the target and clears it.
  void Begin() const;
  GLuint texture() const { return texture_.id(); }
  int size() const { return size_; }
  void Release();

 private:
  Object texture_, framebuffer_;
  int size_ = 0;
};

}  // namespace hh::gl
