#pragma once
// What one frame's passes share: the view being drawn, the sun and fog, and the counters.
#include <array>
#include <cstdint>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace hh::gl {

// What a frame's fragments are shaded for, in the breakdown counted on request
// (GlRenderer::CountFragmentsByPass). Inset: cameras that draw into part of the screen (the minimap).
enum class FragmentPass : uint8_t {
  Other,
  Shadows,
  Terrain,
  Trees,
  Props,
  Moving,
  Sky,
  Projectors,
  Blended,
  Particles,
  Inset,
  Post,
  Ui,
  Count
};
constexpr int kFragmentPasses = int(FragmentPass::Count);
// Lower-case one-word names, as print-fps shows them.
const char* FragmentPassName(FragmentPass pass);

// Counted over a whole frame, every camera and the UI included.
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int instances = 0;  // objects drawn (an instanced call counts each copy)
  int cameras = 0;
  int shadowDrawCalls = 0;
  int shadowTriangles = 0;  // of triangles, those drawn into the shadow map
  int shadowMapsKept = 0;   // times the still casters were drawn into the kept shadow map
  int uiDrawCalls = 0;
  // Fragment shader invocations of the frame, counted by a GL pipeline-statistics query; -1 where
  // the driver has none. Read a frame or two late so the CPU never waits for the GPU.
  long long fragments = -1;
  // The same by pass, when counted by pass (then they add up to `fragments`); else all 0.
  std::array<long long, kFragmentPasses> passFragments{};
  bool passesCounted = false;
  void Count(int indexCount, int copies) {
    ++drawCalls;
    triangles += indexCount / 3 * copies;
    instances += copies;
  }
};

// Six planes (a, b, c, d) with a*x + b*y + c*z + d >= 0 inside, from a GL clip matrix.
struct Frustum {
  std::array<Vector3, 6> normal;
  std::array<float, 6> offset{};
  static Frustum FromClip(const Matrix4x4& viewProj);
  bool Intersects(const Bounds& box) const;
  bool IntersectsSphere(Vector3 centre, float radius) const;
};

// Axis-aligned box around a local box moved by a matrix.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m);

struct View {
  Matrix4x4 viewProj;
  Matrix4x4 invViewProj;
  Vector3 position;
  Vector3 forward{0, 0, 1};
  Vector3 right{1, 0, 0};
  Vector3 up{0, 1, 0};
  Frustum frustum;
  float drawDistance = 1000;
  float tanHalfFov = 0.577f;  // perspective only
  float aspect = 1;
  float pixelHeight = 720;  // of the viewport
  int cullingMask = -1;
  bool orthographic = false;
};

struct Lighting {
  Vector3 sunDir{0.3f, -0.8f, 0.5f};  // the way the light travels
  Color sunColor{1, 1, 1, 1};
  Color ambient{0.2f, 0.2f, 0.2f, 1};
  Color sky{0.47f, 0.65f, 0.87f, 1};
  Color horizon{0.8f, 0.85f, 0.9f, 1};
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fog[4] = {0, 0, 0, 0};  // mode (0 off), density, start, end
  bool shadows = false;
  float shadowStrength = 1;
  Matrix4x4 shadowMatrix;  // world to shadow-map texture coordinates and depth (0..1)
  float shadowTexel = 1.0f / 1024;
  float normalBias = 0.05f;
  float shadowReach = 1e30f;  // metres from the camera; shadows fade out over its last fifth
  int shadowTaps = 4;         // comparisons per fragment: 1 or 4
  unsigned shadowTexture = 0;
};

}  // namespace hh::gl
