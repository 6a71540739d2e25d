#pragma once
// GLSL bodies shared by GL 3.3 core and GLES 3.0 (the #version line is added at run time).
#include <string>
#include <string_view>

namespace hh::gl::glsl {

// Lit, unlit and glass surfaces; per-instance model matrix at attributes 4..7. Both stages are built
// per variant with SurfaceDefines in front: a software rasteriser runs every branch of a shader, so
// what a surface does not need (texture, shadow lookups, glass) is compiled out rather than skipped.
std::string_view SurfaceVertex();
std::string_view SurfaceFragment();
// mode: 0 lit, 1 unlit, 2 glass.
std::string SurfaceDefines(int mode, bool textured, bool shadows);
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
