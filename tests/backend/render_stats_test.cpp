/*
 * Draws small scenes with the real renderer and checks what it reports about a frame (draw calls,
 * triangles, instances, shaded fragments) as well as the pixels of particles, projectors and
 * screenshots. A test fills the fixture's world, draws with Frame() and then reads
 * renderer->stats() or the picture. Fragment counts arrive some frames after the drawing and need
 * a desktop GL context, so the tests for them change the context before they build a scene, draw
 * several frames and skip where no count comes.
 */
#include <gtest/gtest.h>

#include "backend/gl_fixture.h"
#include "platform/render/particle_system.h"
#include "platform/render/projector.h"
#include "platform/ui/ui.h"

namespace hh::test {
namespace {

class RenderStatsTest : public GlTest {
 protected:
  // Looks along +Z at the origin from 30 units away. Clearing to plain black adds no draw calls,
  // so the counts hold only what the test put in.
  Camera& FlatCamera() {
    Camera& c = AddCamera({0, 0, -30}, {0, 0, 0});
    c.clearFlags = CameraClearFlags::SolidColor;
    c.backgroundColor = Color::black();
    return c;
  }
  // The fixture's off-screen window has an ES context, which has no pipeline statistics: counting
  // tests draw in a desktop GL context instead.
  void UseDesktopContext() {
    // GL objects belong to the context they were made in, so they are released while the old
    // window still exists.
    renderer->ReleaseGpu();
    window.reset();
    GlWindowConfig c;
    c.width = kWidth;
    c.height = kHeight;
    c.hidden = true;
    c.videoDriver = "offscreen";
    c.api = GlApi::Core33;
    std::string error;
    window = GlWindow::Create(c, error);
    // An assertion in a helper leaves only the helper. Callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE so that the test stops as well.
    ASSERT_TRUE(window) << error;
  }
  // Skips the test where the context or driver cannot count (after a first frame).
  bool Counts() {
    if (renderer->glslVersion() != "330 core") return false;
    // A negative value means that nothing was counted; zero would be a real count.
    return renderer->stats().fragments >= 0;
  }
};

TEST_F(RenderStatsTest, CountsOneCallAndTheTrianglesOfAMesh) {
  FlatCamera();
  AddMesh(MakeMesh(BoxMesh({1, 1, 1})), Colored(Color::white(), "Unlit"), {0, 0, 0});
  Frame();
  EXPECT_EQ(renderer->stats().drawCalls, 1);
  // Six faces of two triangles.
  EXPECT_EQ(renderer->stats().triangles, 12);
  EXPECT_EQ(renderer->stats().cameras, 1);
}

TEST_F(RenderStatsTest, CopiesOfAMeshShareOneInstancedCall) {
  FlatCamera();
  MeshPtr box = MakeMesh(BoxMesh({0.5f, 0.5f, 0.5f}));
  MaterialPtr m = Colored(Color::white(), "Unlit");
  // Ten columns by five rows, x from -5 to 4 and y from -2 to 2, all in view. The copies share
  // both the mesh and the material object, which is what lets them go out in one call.
  for (int i = 0; i < 50; ++i) AddMesh(box, m, {float(i % 10) - 5, float(i / 10) - 2, 0});
  Frame();
  EXPECT_EQ(renderer->stats().drawCalls, 1);
  EXPECT_EQ(renderer->stats().triangles, 50 * 12);
  EXPECT_EQ(renderer->stats().instances, 50);
}

TEST_F(RenderStatsTest, EachMaterialNeedsItsOwnCall) {
  FlatCamera();
  MeshPtr box = MakeMesh(BoxMesh({0.5f, 0.5f, 0.5f}));
  // Colored() runs in each round, so the five boxes share a mesh but no material and cannot be
  // merged.
  for (int i = 0; i < 5; ++i) AddMesh(box, Colored({0.2f * float(i), 1, 1}, "Unlit"), {float(i) - 2, 0, 0});
  Frame();
  EXPECT_EQ(renderer->stats().drawCalls, 5);
}

TEST_F(RenderStatsTest, ObjectsOutsideTheViewAreNotDrawn) {
  FlatCamera();
  MeshPtr box = MakeMesh(BoxMesh({1, 1, 1}));
  AddMesh(box, Colored(Color::white(), "Unlit"), {0, 0, -60});  // behind the camera
  AddMesh(box, Colored(Color::white(), "Unlit"), {500, 0, 0});  // far to the side
  Frame();
  EXPECT_EQ(renderer->stats().drawCalls, 0);
  EXPECT_EQ(renderer->stats().triangles, 0);
}

TEST_F(RenderStatsTest, UiWithoutSpritesIsOneCall) {
  ui::Canvas& canvas = ui::CreateCanvas(*world, "Canvas");
  for (int i = 0; i < 40; ++i) {
    ui::RectTransform& r = ui::CreateUiObject(*world, "W", &canvas.transform());
    r.SetSizeDelta({100, 40});
    // Eight columns by five rows, x from -400 to 370 and y from -100 to 100.
    r.SetAnchoredPosition({float(i % 8) * 110 - 400, float(i / 8) * 50 - 100});
    // Images and labels alternate, so a renderer that changed state between the two kinds would
    // need a call for nearly every widget.
    if (i % 2)
      r.gameObject().AddComponent<ui::Image>();
    else
      r.gameObject().AddComponent<ui::Text>().text = "Label";
  }
  Frame();
  EXPECT_EQ(renderer->stats().uiDrawCalls, 1);
  // One quad for each of the 40 widgets would make 80 triangles; a label has several letters, so
  // the total must be higher.
  EXPECT_GT(renderer->stats().triangles, 40 * 2);
}

TEST_F(RenderStatsTest, ParticlesDrawTintedBillboardsInOneCall) {
  Camera& c = FlatCamera();
  c.transform().SetPosition({0, 0, -10});
  GameObject& o = world->CreateObject("Smoke");
  ParticleSystem& ps = o.AddComponent<ParticleSystem>();
  ps.playOnAwake = false;
  // With no speed the particles stay where they are emitted, so the puff still covers the centre
  // pixel read below.
  ps.startSpeed = 0;
  ps.startSize = 3;
  ps.shapeAngle = 0;
  ps.material = MakeMaterial("Particles");
  ps.material->SetColor("_TintColor", {1, 0, 0, 0.5f});
  ps.Emit(20);
  Frame();
  EXPECT_EQ(renderer->stats().drawCalls, 1);
  EXPECT_EQ(renderer->stats().instances, 20);
  const Rgb p = At(kWidth / 2, kHeight / 2);
  EXPECT_GT(p.r, 100) << "the tint colours the puff";
  EXPECT_LT(p.g, 20);
}

TEST_F(RenderStatsTest, ProjectorAddsItsColourToTheGroundBelow) {
  // The slight offset in z keeps the view from being exactly vertical, where the direction would
  // be parallel to the up axis and leave the camera's roll undefined.
  Camera& c = AddCamera({0, 8, -0.01f}, {0, 0, 0});
  c.clearFlags = CameraClearFlags::SolidColor;
  // 0.2 thick and centred at -0.1, so the surface lies at y = 0.
  AddMesh(MakeMesh(BoxMesh({20, 0.2f, 20})), Colored({0.2f, 0.2f, 0.2f}, "Unlit"), {0, -0.1f, 0});
  Frame();
  // Read before the projector exists. Nothing else changes between the two frames, so the
  // difference is the projector's alone.
  const Rgb before = At(kWidth / 2, kHeight / 2);
  GameObject& o = world->CreateObject("Neon");
  o.transform().SetPosition({0, 2, 0});
  // Turns forward (+Z) to point straight down. From y = 2 the far plane, 5 units away, lies beyond
  // the ground.
  o.transform().SetRotation(Quaternion::Euler(90, 0, 0));
  Projector& p = o.AddComponent<Projector>();
  p.orthographic = true;
  p.orthographicSize = 2;
  p.farClipPlane = 5;
  p.material = MakeMaterial("Projector");
  p.material->SetColor({0, 1, 1, 1});
  Frame();
  const Rgb lit = At(kWidth / 2, kHeight / 2);
  EXPECT_GT(lit.g, before.g + 60);
  EXPECT_GT(lit.b, before.b + 60);
  EXPECT_NEAR(lit.r, before.r, 4) << "additive cyan leaves red alone";
  EXPECT_NEAR(At(5, 5).g, At(5, 5).r, 4) << "outside its frustum nothing changes";
}

TEST_F(RenderStatsTest, ScreenshotIsWrittenTopDown) {
  Camera& c = FlatCamera();
  c.transform().SetPosition({0, 0, -10});
  // Bright block in the upper half only.
  AddMesh(MakeMesh(BoxMesh({40, 20, 1})), Colored(Color::white(), "Unlit"), {0, 10, 0});
  const std::string file = ::testing::TempDir() + "/shot_test.png";
  world->app.CaptureScreenshot(file);
  world->Tick(1.0 / 60);
  // The capture call only queues a file name. This writes the queued pictures, returns how many
  // were written and empties the queue.
  EXPECT_EQ(FulfilScreenshotRequests(*world, kWidth, kHeight), 1);
  EXPECT_TRUE(world->app.screenshotRequests.empty());
  std::vector<uint8_t> rgba;
  ReadFramebuffer(kWidth, kHeight, rgba);
  // Four bytes a pixel, so this is the red byte of the middle pixel in row 5. GL itself hands out
  // rows from the bottom up; without a flip the two checks would swap.
  EXPECT_GT(rgba[(size_t(5) * kWidth + kWidth / 2) * 4], 200) << "row 0 is the top";
  EXPECT_LT(rgba[(size_t(kHeight - 5) * kWidth + kWidth / 2) * 4], 20);
  FILE* f = std::fopen(file.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char sig[8] = {};
  EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
  std::fclose(f);
  // A PNG file starts with one non-text byte, followed by these three letters.
  EXPECT_EQ(sig[1], 'P');
  EXPECT_EQ(sig[2], 'N');
  EXPECT_EQ(sig[3], 'G');
}

TEST_F(RenderStatsTest, UnwritableScreenshotIsLoggedNotFatal) {
  FlatCamera();
  world->app.CaptureScreenshot("/nonexistent-dir/x/shot.png");
  world->Tick(1.0 / 60);
  // The return value counts files written, not requests handled.
  EXPECT_EQ(FulfilScreenshotRequests(*world, kWidth, kHeight), 0);
  EXPECT_TRUE(world->log.Contains(LogLevel::Error, "cannot write screenshot /nonexistent-dir/x/shot.png"));
}

// A wall that fills the view shades each pixel about once; a second wall behind it adds what the
// driver shades of hidden surfaces. Read a few frames late, so a few frames are drawn first.
TEST_F(RenderStatsTest, CountsTheFragmentsShaded) {
  ASSERT_NO_FATAL_FAILURE(UseDesktopContext());
  FlatCamera();
  MeshPtr wall = MakeMesh(BoxMesh({200, 200, 1}));
  AddMesh(wall, Colored(Color::white(), "Unlit"), {0, 0, 0});
  for (int i = 0; i < 6; ++i) Frame();
  // Asked only after drawing, as the version is not known before a first frame.
  if (renderer->glslVersion() != "330 core") GTEST_SKIP() << "no desktop GL context off-screen";
  const long long one = renderer->stats().fragments;
  if (one < 0) GTEST_SKIP() << "this desktop GL driver counts no fragments";
  const double pixels = double(kWidth) * kHeight;
  EXPECT_GT(one, pixels * 0.95);
  EXPECT_LT(one, pixels * 1.3);
  // The camera sits at z = -30, so this wall is hidden behind the first.
  AddMesh(wall, Colored(Color::red(), "Unlit"), {0, 0, 10});
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_EQ(renderer->stats().drawCalls, 2);
  // The hidden wall is still submitted, hence two calls, but the driver may reject its pixels
  // before shading them. The count may therefore stay the same, though it cannot fall.
  EXPECT_GE(renderer->stats().fragments, one);
}

// Counted by pass, the frame's fragments go to what drew them and add up to the frame's count.
TEST_F(RenderStatsTest, CountsTheFragmentsOfEachPass) {
  ASSERT_NO_FATAL_FAILURE(UseDesktopContext());
  renderer->CountFragmentsByPass(true);
  FlatCamera();
  AddMesh(MakeMesh(BoxMesh({200, 200, 1})), Colored(Color::white(), "Unlit"), {0, 0, 0});
  ui::Canvas& canvas = ui::CreateCanvas(*world, "Canvas");
  ui::RectTransform& r = ui::CreateUiObject(*world, "Panel", &canvas.transform());
  // With a size delta of zero the panel fills its anchors exactly: half the width by half the
  // height, 0.25 of the pixels.
  r.SetAnchors({0, 0}, {0.5f, 0.5f});  // the lower left quarter, whatever the canvas' scale
  r.SetSizeDelta({0, 0});
  r.gameObject().AddComponent<ui::Image>();
  for (int i = 0; i < 3; ++i) Frame();
  if (!Counts()) GTEST_SKIP() << "no desktop GL context off-screen, or it counts no fragments";
  const RenderStats& s = renderer->stats();
  ASSERT_TRUE(s.passesCounted);
  const double pixels = double(kWidth) * kHeight;
  auto perPixel = [&](gl::FragmentPass p) { return double(s.passFragments[size_t(p)]) / pixels; };
  EXPECT_NEAR(perPixel(gl::FragmentPass::Props), 1.0, 0.1) << "the wall covers the view";
  EXPECT_NEAR(perPixel(gl::FragmentPass::Ui), 0.25, 0.05) << "the panel covers a quarter";
  EXPECT_EQ(perPixel(gl::FragmentPass::Terrain), 0);
  EXPECT_EQ(perPixel(gl::FragmentPass::Sky), 0);
  long long sum = 0;
  for (long long n : s.passFragments) sum += n;
  // The panel lies over a wall that is shaded in full, so the sum comes to about 1.25 fragments a
  // pixel.
  EXPECT_EQ(sum, s.fragments);
  // Back to one query a frame: the frame is still counted, no longer by pass.
  renderer->CountFragmentsByPass(false);
  // Enough frames for the late results of the per-pass queries to drain. The sum was taken
  // beforehand, since the stats are overwritten as frames go by.
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_FALSE(renderer->stats().passesCounted);
  EXPECT_NEAR(double(renderer->stats().fragments) / pixels, double(sum) / pixels, 0.05);
}

}  // namespace
}  // namespace hh::test
