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

// A rectangle of map texels, x0 <= x < x1 and y0 <= y < y1; empty when x1 <= x0 or y1 <= y0.
struct TexelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// The texels world-space boxes cover in a map of mapSize seen through the light's viewProj, with a
// margin for the filter's footprint; clamped to the map.
class CasterArea {
 public:
  CasterArea(const Matrix4x4& viewProj, int mapSize) : viewProj_(viewProj), size_(mapSize) {}
  void Add(const Bounds& world);
  TexelRect rect() const;

 private:
  Matrix4x4 viewProj_;
  int size_;
  float minX_ = 1e30f, minY_ = 1e30f, maxX_ = -1e30f, maxY_ = -1e30f;
};

class ShadowMap {
 public:
  // (Re)creates the map at size x size when it differs; false when the driver refuses.
  bool Ensure(int size);
  // Binds the map as the target and clears it where casters drew last time or draw now, leaving the
  // drawing scissored to `casters`: every texel outside it then holds the cleared (unshadowed) depth,
  // and clearing the whole map each frame is the costliest part of a small scene on a software
  // rasteriser.
  void Begin(const TexelRect& casters);
  // Restores the state Begin changed (scissor off).
  void End() const;
  GLuint texture() const { return texture_.id(); }
  int size() const { return size_; }
  void Release();

 private:
  Object texture_, framebuffer_;
  int size_ = 0;
  TexelRect drawn_;  // texels that may hold a caster's depth
};

}  // namespace hh::gl
