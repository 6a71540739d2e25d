/*
 * Lets a test draw real frames and check the colours that come out. SetUp makes the window first
 * and the world with its two systems after it. A test then fills the world through the Add helpers
 * and calls Frame, which ticks once and copies the framebuffer into pixels. At, AtWorld and Save
 * work from that copy, so they need a Frame call before them and don't see later changes to the
 * scene.
 */
#pragma once
// An off-screen GL window (SDL's "offscreen" driver: EGL on Mesa, no display needed) with a world that
// has a RenderScene and a GlRenderer, plus small scene builders and pixel helpers.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_scene.h"
#include "platform/window/gl_window.h"
#include "platform/window/screenshot.h"

namespace hh::test {

// A box centred on the origin, faces wound clockwise seen from outside.
inline MeshData BoxMesh(Vector3 size, Color color = Color::white()) {
  MeshData m;
  m.name = "box";
  const Vector3 h = size * 0.5f;
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& n : normals) {
    // The side direction must not be parallel to the normal, or the cross product below would be
    // zero; the top and bottom faces therefore take z instead of y.
    const Vector3 e1 = std::fabs(n.y) > 0.5f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
    const Vector3 e2 = Vector3::Cross(n, e1);
    // Each face gets four vertices of its own, 24 in all, because neighbouring faces differ in
    // normal and uv at a shared corner.
    const auto base = uint32_t(m.vertices.size());
    // For size (2, 4, 6), h is (1, 2, 3); the top face then has c = (0, 2, 0), a = (0, 0, 3) and b
    // = (1, 0, 0).
    const Vector3 c = Vector3::Scale(n, h);
    const Vector3 a = Vector3::Scale(e1, h), b = Vector3::Scale(e2, h);
    // The corners run around the face in this order; swapping a and b would reverse the winding.
    const Vector3 corners[4] = {c - a - b, c + a - b, c + a + b, c - a + b};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) m.vertices.push_back({corners[i], n, uvs[i], color});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return m;
}

struct Rgb {
  int r = 0, g = 0, b = 0;
  // The weights add up to 100, so a grey keeps its value. Integer division rounds down: (200, 100,
  // 50) gives 12450 / 100 = 124.
  int luma() const { return (r * 30 + g * 59 + b * 11) / 100; }
};

class GlTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 180;

  // A failed assert here ends SetUp early and the test body is skipped, but TearDown still runs,
  // with whatever was built so far.
  void SetUp() override {
    // The GL driver stays loaded for the whole run, so what it keeps is not reported as leaked.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Made once per process and never destroyed. The hint above has to be set before video starts.
    // A failure is remembered as null, so later tests stop at the assert too.
    static SDL_Window* const kKeeper =
        SDL_InitSubSystem(SDL_INIT_VIDEO) == 0
            ? SDL_CreateWindow("keeper", 0, 0, 8, 8, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)
            : nullptr;
    ASSERT_TRUE(kKeeper) << SDL_GetError();
    GlWindowConfig c;
    c.width = kWidth;
    c.height = kHeight;
    c.hidden = true;
    c.videoDriver = "offscreen";
    std::string error;
    window = GlWindow::Create(c, error);
    ASSERT_TRUE(window) << error;
    world = std::make_unique<World>(WorldOptions{.echoLog = false, .captureLog = true});
    world->app.hasView = true;
    SyncScreen();
    scene = &world->AddSystem<RenderScene>();
    renderer = &world->AddSystem<GlRenderer>();
  }

  // GPU objects go while the window still stands, then the world, then the window. The renderer is
  // null when SetUp stopped early.
  void TearDown() override {
    if (renderer) renderer->ReleaseGpu();
    world.reset();
    window.reset();
  }

  // Call again after the window changes size: Frame, At and Save all take the size from the
  // world's app.
  void SyncScreen() {
    int w = 0, h = 0;
    window->DrawableSize(w, h);
    world->app.screenWidth = w;
    world->app.screenHeight = h;
  }
  // One frame; the pixels read back top-down.
  void Frame() {
    // A fixed step keeps the result independent of the machine's speed.
    world->Tick(1.0 / 60);
    // A failure here leaves Frame but not the calling test, and pixels keeps what it held before.
    ASSERT_TRUE(renderer->ready()) << renderer->error();
    ReadFramebuffer(world->app.screenWidth, world->app.screenHeight, pixels);
  }

  // x, y in screen pixels with the origin at the bottom left (as the engine counts them).
  Rgb At(int x, int y) const {
    // Four bytes per pixel, top row first, so y is flipped: in a 320x180 view (0, 0) is row 179,
    // byte 229120. The point must lie inside the screen.
    const int w = world->app.screenWidth, h = world->app.screenHeight;
    const size_t i = (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  // Fractions of a pixel are cut off, and the point must project onto the screen in the last frame
  // drawn.
  Rgb AtWorld(const Camera& cam, Vector3 p) const {
    const Vector3 s = cam.WorldToScreenPoint(p);
    return At(int(s.x), int(s.y));
  }
  void Save(const std::string& name) const {
    const std::string dir = ::testing::TempDir();
    WritePng(dir + "/" + name, world->app.screenWidth, world->app.screenHeight, pixels);
  }

  Camera& AddCamera(Vector3 position, Vector3 target) {
    GameObject& o = world->CreateObject("Main Camera");
    o.SetTag("MainCamera");
    // Position comes before LookAt, since the direction to the target depends on it.
    o.transform().SetPosition(position);
    o.transform().LookAt(target);
    return o.AddComponent<Camera>();
  }
  Light& AddSun(Vector3 euler, LightShadows shadows = LightShadows::Soft) {
    GameObject& o = world->CreateObject("Sun");
    o.transform().SetRotation(Quaternion::Euler(euler));
    Light& l = o.AddComponent<Light>();
    l.type = LightType::Directional;
    l.shadows = shadows;
    return l;
  }
  MeshRenderer& AddMesh(const MeshPtr& mesh, const MaterialPtr& material, Vector3 position,
                        const std::string& name = "Mesh") {
    GameObject& o = world->CreateObject(name);
    o.transform().SetPosition(position);
    o.AddComponent<MeshFilter>().sharedMesh = mesh;
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    r.SetSharedMaterial(material);
    return r;
  }
  static MaterialPtr Colored(Color c, std::string shader = "Standard") {
    MaterialPtr m = MakeMaterial(std::move(shader));
    m->SetColor(c);
    return m;
  }

  std::unique_ptr<GlWindow> window;
  std::unique_ptr<World> world;
  // Both point at systems added to the world, so they are of no use once the world is reset.
  RenderScene* scene = nullptr;
  GlRenderer* renderer = nullptr;
  std::vector<uint8_t> pixels;
};

}  // namespace hh::test
