#pragma once
// Draws runs of mesh instances: lit/unlit/glass surfaces, depth for the shadow map, and projector
// patterns laid over receivers. One instance buffer is refilled before each batch of runs.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/gl/fragment_counter.h"
#include "platform/render/gl/frame.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/gpu_cache.h"
#include "platform/render/gl/scene_items.h"
#include "platform/render/gl/shader_sources.h"

namespace hh::gl {

struct ProjectorView {
  Matrix4x4 clip;  // world to the projector's clip space
  Vector3 position;
  Vector3 forward;
  float nearPlane = 0.1f, farPlane = 100;
  const MaterialState* material = nullptr;
};

class SurfacePass {
 public:
  bool Init(std::string_view glslVersion, std::string& error);
  void Release();

  // Where the surfaces' fragments are counted by pass (not owned; may be null).
  void SetCounter(FragmentCounter* counter) { counter_ = counter; }
  void Upload(const std::vector<Matrix4x4>& instances);
  // Opaque runs, or blended ones (alpha blending, no depth writes) in the order given.
  void DrawSurfaces(const View& view, const Lighting& light, const std::vector<Run>& runs, bool blended,
                    GpuCache& cache, RenderStats& stats);
  void DrawDepth(const Matrix4x4& lightViewProj, const std::vector<Run>& runs, RenderStats& stats);
  void DrawProjector(const View& view, const Lighting& light, const ProjectorView& projector,
                     const std::vector<Run>& runs, GpuCache& cache, RenderStats& stats);

 private:
  void Draw(const Run& run, RenderStats& stats) const;
  void SetFrameUniforms(const Program& p, const View& view, const Lighting& light) const;
  void SetShadowUniforms(const Program& p, const Lighting& light) const;
  void BindMaterial(const Program& p, const MaterialState& m, GLuint texture) const;

  bool Build(const glsl::SurfaceOptions& options, std::string& error);
  // The program for these options, built the first time it is asked for; null if that failed.
  const Program* Surface(const glsl::SurfaceOptions& options);

  // Surface programs by mode (lit, unlit, glass), texture, shadow taps (0, 1, 4) and fog mode (0..3):
  // SurfaceVariant().
  static constexpr int kSurfaceVariants = 3 * 2 * 3 * 4;
  std::array<Program, kSurfaceVariants> surface_;
  std::array<bool, kSurfaceVariants> failed_{};
  std::string glsl_;
  Program depth_, projector_;
  Object instances_;
  FragmentCounter* counter_ = nullptr;
};

}  // namespace hh::gl
