#pragma once
// The sun's shadow map: a depth texture rendered from the light over a square round the camera. What
// stays put is drawn once into a kept map (again only when the light, the square or the still casters
// change); each frame copies the kept depth back into the live map where moving casters drew and
// draws them there, so a frame costs the truck and the cars, not the forest.
#include "platform/render/gl/frame.h"
#include "platform/render/gl/gl_object.h"

namespace hh::gl {

struct ShadowFit {
  Matrix4x4 viewProj;       // world to the light's clip space
  Matrix4x4 textureMatrix;  // world to map coordinates and depth, 0..1
  Frustum frustum;
  float texelWorld = 0.1f;  // metres one texel covers
};

// Where the light box round `position` is centred: the point snapped, in the light's axes, to a grid
// of `step` metres, so the kept map is redrawn only when the camera crosses a grid line.
Vector3 ShadowAnchor(Vector3 position, Vector3 sunDir, float step);
// A light box reaching `radius` metres round the anchor across the light (and 300 m towards the sun
// for tall casters); map texels line up with the anchor grid when step is a multiple of a texel.
ShadowFit FitShadowAround(Vector3 anchor, Vector3 sunDir, float radius, int mapSize);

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
  // (Re)creates both maps at size x size when it differs; false when the driver refuses.
  bool Ensure(int size);
  // Binds the kept map, cleared whole, for the casters that stay put.
  void BeginKept();
  // Binds the live map with the kept depth copied back where moving casters drew last time or draw
  // now, leaving the drawing scissored to `moving`: copying and clearing whole maps each frame is the
  // costliest part of shadows on a software rasteriser.
  void BeginMoving(const TexelRect& moving);
  // Restores the state the Begin calls changed (scissor off).
  void End() const;
  // The live map, the one surfaces read.
  GLuint texture() const { return live_.id(); }
  int size() const { return size_; }
  void Release();

 private:
  void CopyKept(const TexelRect& r) const;

  Object kept_, keptFramebuffer_, live_, liveFramebuffer_;
  int size_ = 0;
  TexelRect drawn_;  // live texels that may differ from the kept map
};

}  // namespace hh::gl
