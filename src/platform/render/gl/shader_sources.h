#pragma once
// GLSL bodies shared by GL 3.3 core and GLES 3.0 (the #version line is added at run time).
#include <string>
#include <string_view>

namespace hh::gl::glsl {

// What a surface program is built for.
struct SurfaceOptions {
  int mode = 0;  // 0 lit, 1 unlit, 2 glass
  bool textured = false;
  int shadowTaps = 0;  // shadow-map comparisons per fragment: 0 (none), 1 or 4
  int fog = 0;         // 0 off, 1 linear, 2 exponential, 3 exponential squared
};

// Lit, unlit and glass surfaces; per-instance model matrix at attributes 4..7. Both stages are built
// per variant with SurfaceDefines in front: a software rasteriser runs every branch of a shader, so
// what a surface does not need (texture, shadow lookups, glass, other fog modes) is compiled out
// rather than skipped.
std::string_view SurfaceVertex();
std::string_view SurfaceFragment();
std::string SurfaceDefines(const SurfaceOptions& options);
// Depth only, for the sun's shadow map.
std::string_view DepthVertex();
std::string_view DepthFragment();
// Full-screen sky gradient with the sun's glow.
std::string_view SkyVertex();
std::string_view SkyFragment();
// Camera-facing quads stretched along their velocity.
std::string_view ParticleVertex();
std::string_view ParticleFragment();
// A projector's pattern laid onto receiving geometry, added to what is there.
std::string_view ProjectorVertex();
std::string_view ProjectorFragment();
// Screen-space UI: rounded rectangles, fills and glyphs in one batch.
std::string_view UiVertex();
std::string_view UiFragment();

}  // namespace hh::gl::glsl
