/*
 * Draws small scenes through the GL fixture and judges them by the pixels read back. Each test
 * places cameras, lights or meshes, calls Frame() and then samples by screen position with At or
 * by world position through a camera with AtWorld. A change to the scene shows only in pixels read
 * after another Frame(), so tests of a change draw again before they compare. Bounds are loose, so
 * small shading differences do not fail them.
 */
#include <gtest/gtest.h>

#include "backend/gl_fixture.h"

namespace hh::test {
namespace {

class SceneRenderTest : public GlTest {
 protected:
  // A red cube on a grey plane under a sun from the upper left, seen from the front and above.
  void BuildCubeScene() {
    cam = &AddCamera({0, 3, -6}, {0, 0.5f, 0});
    sun = &AddSun({50, 120, 0});
    // A centre at -0.1 and a half height of 0.1 put the upper face at y = 0, where the cube stands
    // and the shadow is sampled.
    AddMesh(MakeMesh(BoxMesh({20, 0.2f, 20})), Colored({0.7f, 0.7f, 0.7f}), {0, -0.1f, 0}, "Ground");
    cube = &AddMesh(MakeMesh(BoxMesh({1, 1, 1})), Colored({0.85f, 0.1f, 0.1f}), {0, 0.5f, 0}, "Cube");
  }
  // Where the shadow of the cube's top centre falls on the ground.
  Vector3 ShadowPoint() const {
    // Follows the light from the top centre (0, 1, 0) until it has dropped 1 m. With the sun
    // pitched 50 degrees d.y is about -0.77, so the step is about 1.31 and the point lands some
    // 0.84 m from the origin, clear of the cube. d.y must be negative; a level sun would divide by
    // zero. The extra millimetre keeps the point just above the ground's face.
    const Vector3 d = sun->direction();
    return Vector3{0, 1, 0} + d * (1.0f / -d.y) + Vector3{0, 0.001f, 0};
  }
  // Null until BuildCubeScene() runs; ShadowPoint() dereferences sun and needs that call first.
  Camera* cam = nullptr;
  Light* sun = nullptr;
  MeshRenderer* cube = nullptr;
};

TEST_F(SceneRenderTest, SkyCubeAndShadowShowWhereExpected) {
  BuildCubeScene();
  Frame();
  Save("cube_scene.png");
  // Rows count from the bottom, so this is just under the top edge, above the horizon.
  const Rgb sky = At(kWidth / 2, kHeight - 2);
  EXPECT_GT(sky.b, sky.r) << "the sky is blue";
  EXPECT_GT(sky.b, 150);
  const Rgb top = AtWorld(*cam, {0, 1, 0});
  EXPECT_GT(top.r, top.g + 120) << "the cube's sunlit top is red";
  EXPECT_GT(top.r, top.b + 120);
  const Rgb front = AtWorld(*cam, {0, 0.5f, -0.5f});
  EXPECT_GT(front.r, front.g + 20) << "its front, turned from the sun, is a darker red";
  EXPECT_LT(front.r, top.r * 2 / 3);
  // Lit ground on the side facing the sun against the cube's shadow behind it.
  const Vector3 d = sun->direction();
  const Vector3 towardsSun = Vector3{-d.x, 0, -d.z}.normalized();
  // Two metres out clears the cube, whose corners reach about 0.71 m from its middle, on the side
  // opposite its shadow.
  const Rgb lit = AtWorld(*cam, towardsSun * 2.0f);
  const Rgb shadow = AtWorld(*cam, ShadowPoint());
  EXPECT_LT(shadow.luma(), lit.luma() * 8 / 10) << "shadow " << shadow.luma() << " lit " << lit.luma();
}

TEST_F(SceneRenderTest, NoShadowWhenTheSunCastsNone) {
  BuildCubeScene();
  sun->shadows = LightShadows::None;
  Frame();
  const Vector3 d = sun->direction();
  const Rgb lit = AtWorld(*cam, Vector3{-d.x, 0, -d.z}.normalized() * 2.0f);
  // The same spot that must be dark in the test above; here it has to match open ground.
  const Rgb where = AtWorld(*cam, ShadowPoint());
  EXPECT_NEAR(where.luma(), lit.luma(), 12);
}

TEST_F(SceneRenderTest, SolidColourCameraFillsOnlyItsViewport) {
  Camera& left = AddCamera({0, 0, -5}, {0, 0, 0});
  left.clearFlags = CameraClearFlags::SolidColor;
  left.backgroundColor = {1, 0, 0, 1};
  // The rect is in fractions of the screen. A clear that ignored it would let one camera flood
  // both halves, so each side is also checked for the other's colour.
  left.rect = {0, 0, 0.5f, 1};
  Camera& right = AddCamera({0, 0, -5}, {0, 0, 0});
  right.clearFlags = CameraClearFlags::SolidColor;
  right.backgroundColor = {0, 0, 1, 1};
  right.rect = {0.5f, 0, 0.5f, 1};
  Frame();
  EXPECT_GT(At(10, 10).r, 240);
  EXPECT_LT(At(10, 10).b, 15);
  EXPECT_GT(At(kWidth - 10, 10).b, 240);
  EXPECT_LT(At(kWidth - 10, 10).r, 15);
}

TEST_F(SceneRenderTest, HigherDepthCameraDrawsLast) {
  Camera& a = AddCamera({0, 0, -5}, {0, 0, 0});
  a.clearFlags = CameraClearFlags::SolidColor;
  a.backgroundColor = {0, 1, 0, 1};
  // Created first but given the higher depth: drawing in creation order would leave b's magenta on
  // top instead of green.
  a.depth = 5;
  Camera& b = AddCamera({0, 0, -5}, {0, 0, 0});
  b.clearFlags = CameraClearFlags::SolidColor;
  b.backgroundColor = {1, 0, 1, 1};
  b.depth = -1;
  Frame();
  EXPECT_GT(At(kWidth / 2, kHeight / 2).g, 240);
  EXPECT_LT(At(kWidth / 2, kHeight / 2).r, 15);
}

TEST_F(SceneRenderTest, OrthographicCameraKeepsSizeWithDistance) {
  AddSun({50, 30, 0}, LightShadows::None);
  // Counts the lit pixels of the middle row as seen by a new camera at the given distance. That
  // camera is switched off afterwards so the next call's frame shows its own camera alone.
  auto measure = [&](float distance) {
    Camera& c = AddCamera({0, 0, -distance}, {0, 0, 0});
    c.orthographic = true;
    c.orthographicSize = 2;
    c.clearFlags = CameraClearFlags::SolidColor;
    c.backgroundColor = Color::black();
    Frame();
    int lit = 0;
    for (int x = 0; x < kWidth; ++x) lit += At(x, kHeight / 2).luma() > 40 ? 1 : 0;
    c.gameObject().SetActive(false);
    return lit;
  };
  AddMesh(MakeMesh(BoxMesh({1, 1, 1})), Colored(Color::white(), "Unlit"), {0, 0, 0});
  const int near = measure(3), far = measure(30);
  // 1 m of a 4 m high view: a quarter of the height in pixels across.
  EXPECT_NEAR(near, kHeight / 4, 2);
  EXPECT_NEAR(far, near, 1);
}

// A wide overhead map: what lies far to the side but close in depth is still drawn.
TEST_F(SceneRenderTest, OrthographicCameraDrawsToTheEdgesOfAWideView) {
  // The tiny z offset keeps the view from pointing exactly along the vertical, where a look-at has
  // no heading.
  Camera& c = AddCamera({0, 10, 0}, {0, 0, 0.001f});
  c.orthographic = true;
  c.orthographicSize = 200;
  // The box is 10 m deep in the view but about 150 m from the camera, so culling by distance
  // instead of depth would lose it.
  c.farClipPlane = 20;
  c.clearFlags = CameraClearFlags::SolidColor;
  c.backgroundColor = Color::black();
  const Vector3 side{150, 0, 0};
  AddMesh(MakeMesh(BoxMesh({20, 1, 20})), Colored(Color::white(), "Unlit"), side);
  Frame();
  EXPECT_GT(AtWorld(c, side).luma(), 200) << "150 m aside, 10 m below a camera that sees 20 m deep";
}

TEST_F(SceneRenderTest, FogTurnsDistantSurfacesToFogColour) {
  Camera& c = AddCamera({0, 0, -60}, {0, 0, 0});
  c.clearFlags = CameraClearFlags::SolidColor;
  c.backgroundColor = Color::black();
  AddMesh(MakeMesh(BoxMesh({8, 8, 1})), Colored({1, 0, 0}, "Unlit"), {0, 0, 0});
  Frame();
  const Rgb clear = At(kWidth / 2, kHeight / 2);
  scene->settings.fog = true;
  scene->settings.fogMode = FogMode::Linear;
  scene->settings.fogColor = {0, 1, 0, 1};
  scene->settings.fogStartDistance = 10;
  // The wall's near face is 59.5 m away: (59.5 - 10) / (70 - 10) is about 0.83 fog, leaving red
  // near 45 and green near 210.
  scene->settings.fogEndDistance = 70;
  Frame();
  const Rgb fogged = At(kWidth / 2, kHeight / 2);
  EXPECT_GT(clear.r, 240);
  EXPECT_LT(fogged.r, clear.r - 60);
  EXPECT_GT(fogged.g, 100);
}

TEST_F(SceneRenderTest, GlassBlendsOverWhatIsBehind) {
  Camera& c = AddCamera({0, 0, -5}, {0, 0, 0});
  c.clearFlags = CameraClearFlags::SolidColor;
  c.backgroundColor = Color::black();
  AddMesh(MakeMesh(BoxMesh({4, 4, 0.1f})), Colored({1, 0, 0}, "Unlit"), {0, 0, 1});
  // Half alpha should let part of the red wall behind through; glass drawn as opaque would leave
  // no red at all.
  MaterialPtr glass = Colored({0, 0, 1, 0.5f}, "Transparent");
  AddMesh(MakeMesh(BoxMesh({1, 1, 0.1f})), glass, {0, 0, -1});
  Frame();
  const Rgb mix = At(kWidth / 2, kHeight / 2);
  EXPECT_GT(mix.r, 40) << "the red wall shows through";
  EXPECT_GT(mix.b, 20) << "the glass tints it";
}

TEST_F(SceneRenderTest, MaterialColourChangesShowNextFrame) {
  Camera& c = AddCamera({0, 0, -5}, {0, 0, 0});
  c.clearFlags = CameraClearFlags::SolidColor;
  MaterialPtr m = Colored({1, 0, 0}, "Unlit");
  AddMesh(MakeMesh(BoxMesh({2, 2, 2})), m, {0, 0, 0});
  Frame();
  EXPECT_GT(At(kWidth / 2, kHeight / 2).r, 240);
  // The material is changed after it has already been drawn, so a colour kept from the first frame
  // would fail here.
  m->SetColor("_DiffuseColor", {0, 1, 0, 1});
  Frame();
  EXPECT_GT(At(kWidth / 2, kHeight / 2).g, 240) << "_DiffuseColor names the same colour";
  m->SetColor({0, 0, 1, 1});
  Frame();
  EXPECT_GT(At(kWidth / 2, kHeight / 2).b, 240) << "the colour written last wins";
}

TEST_F(SceneRenderTest, VertexColourAndTextureMultiply) {
  Camera& c = AddCamera({0, 0, -5}, {0, 0, 0});
  c.clearFlags = CameraClearFlags::SolidColor;
  MaterialPtr m = Colored({1, 1, 1}, "Unlit");
  auto tex = std::make_shared<Texture>();
  // Four RGBA texels, all zero at first; the loop fills green and alpha to make them opaque green.
  tex->image = {2, 2, std::vector<uint8_t>(16, 0)};
  for (int i = 0; i < 4; ++i) {
    tex->image.rgba[size_t(i) * 4 + 1] = 255;  // green
    tex->image.rgba[size_t(i) * 4 + 3] = 255;
  }
  m->SetMainTexture(tex);
  // Yellow vertices times green texels times the white material give (0, 1, 0): red is lost to the
  // texture.
  AddMesh(MakeMesh(BoxMesh({2, 2, 2}, {1, 1, 0, 1})), m, {0, 0, 0});
  Frame();
  const Rgb p = At(kWidth / 2, kHeight / 2);
  EXPECT_LT(p.r, 15);
  EXPECT_GT(p.g, 240);
}

}  // namespace
}  // namespace hh::test
