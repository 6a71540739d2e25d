#pragma once
// The OpenGL view: a world system that draws the frame in its render hook. Every enabled camera of
// the RenderScene draws in depth order into its viewport (sky or clear colour, the sun's shadow map,
// opaque objects batched into instanced calls, terrain and trees, projectors, glass and other blended
// surfaces back to front, particles), then every shown canvas on top. Needs a current GL 3.3 core or
// GLES 3.0 context (the window makes one); GPU objects are made on the first frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/world_system.h"
#include "platform/render/gl/font_atlas.h"
#include "platform/render/gl/frame.h"
#include "platform/render/texture.h"

namespace hh {

using RenderStats = gl::RenderStats;

struct GlRendererOptions {
  std::string font = gl::kDefaultFont;
  std::string boldFont = gl::kDefaultBoldFont;
  // Fragments counted pass by pass (RenderStats.passFragments); waits for the rasteriser at the end
  // of every frame, so for finding where the fragments go, not for timing.
  bool countPasses = false;
};

class GlRenderer : public WorldSystem {
 public:
  explicit GlRenderer(GlRendererOptions options = {});
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void OnRender(World& world) override;
  void OnEndFrame(World& world) override;
  // Draws the frame again into another framebuffer, at the size world.app gives the screen (a
  // screenshot larger than the window). The window's framebuffer is bound again afterwards.
  void DrawTo(World& world, unsigned framebuffer);

  // Counters of the last drawn frame.
  const RenderStats& stats() const;
  // Set up and working (false before the first frame and after a failure, see error()).
  bool ready() const;
  const std::string& error() const;
  // The GLSL version line in use: "300 es" or "330 core".
  std::string_view glslVersion() const;

  // Textures for UI images, by sprite name. The resolver is asked for names not registered.
  void RegisterSprite(std::string name, TexturePtr texture);
  void SetSpriteResolver(std::function<TexturePtr(std::string_view)> resolver);

  // See GlRendererOptions::countPasses; from the next frame on.
  void CountFragmentsByPass(bool on);

  // Frees every GPU object. Call while the context is still current, before it is destroyed; the
  // next frame (with a new context) makes them again.
  void ReleaseGpu();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace hh
