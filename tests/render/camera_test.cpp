/*
 * Checks how Camera maps between world, viewport, screen and GL clip space on a 1280 x 720 screen,
 * in perspective and orthographic views. Screen points count from the bottom left in pixels, with
 * z as the distance along the view axis. Results follow the camera's fields and transform straight
 * away: the tests change a value and read the mapping without ticking the world. The rest covers
 * how MainCamera chooses among cameras and how fields are read and written by name.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_scene.h"
#include "render/quiet_world.h"

namespace hh {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    w.app.screenWidth = 1280;
    w.app.screenHeight = 720;
    // With this system MainCamera has registered cameras to choose from; CameraWithoutRegistry
    // covers a world that lacks it.
    w.AddSystem<RenderScene>();
  }
  Camera& MakeCamera(Vector3 position = {}, Vector3 euler = {}) {
    GameObject& o = w.CreateObject("Camera");
    o.transform().SetPosition(position);
    o.transform().SetEulerAngles(euler);
    return o.AddComponent<Camera>();
  }
  World w{test::QuietWorld()};
};

TEST_F(CameraTest, Defaults) {
  Camera& c = MakeCamera();
  EXPECT_FLOAT_EQ(c.fieldOfView, 60);
  EXPECT_FALSE(c.orthographic);
  EXPECT_FLOAT_EQ(c.orthographicSize, 5);
  EXPECT_FLOAT_EQ(c.nearClipPlane, 0.3f);
  EXPECT_FLOAT_EQ(c.farClipPlane, 1000);
  EXPECT_FLOAT_EQ(c.aspect(), 1280.0f / 720.0f);
}

TEST_F(CameraTest, PointOnViewAxisMapsToScreenCentre) {
  Camera& c = MakeCamera({3, 2, -7}, {15, 40, 0});
  // A point on the view axis lands in the middle whatever the pose, so the tilted camera tests
  // position and rotation together; z must return the 25 units.
  const Vector3 p = c.transform().position() + c.transform().forward() * 25;
  const Vector3 s = c.WorldToScreenPoint(p);
  EXPECT_NEAR(s.x, 640, 1e-3);
  EXPECT_NEAR(s.y, 360, 1e-3);
  EXPECT_NEAR(s.z, 25, 1e-4);
}

TEST_F(CameraTest, NarrowerFieldOfViewShowsThingsLarger) {
  Camera& c = MakeCamera();
  const Vector3 p{0, 1, 10};
  const float offset60 = c.WorldToScreenPoint(p).y - 360;
  c.fieldOfView = 45;
  const float offset45 = c.WorldToScreenPoint(p).y - 360;
  EXPECT_GT(offset45, offset60);
  // The height on screen goes with 1 / tan(fov / 2), so the ratio is 0.5774 / 0.4142 = 1.394:
  // about 62.4 pixels grow to 86.9.
  EXPECT_NEAR(offset45 / offset60, std::tan(30 * math::kDeg2Rad) / std::tan(22.5f * math::kDeg2Rad), 1e-4);
  // One unit up at distance 10 with fov 60: 0.1 / tan(30°) of the half height.
  EXPECT_NEAR(offset60, 360 * 0.1f / std::tan(30 * math::kDeg2Rad), 1e-2);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
  Camera& c = MakeCamera();
  c.orthographic = true;
  c.orthographicSize = 5;
  EXPECT_NEAR(c.WorldToScreenPoint({0, 5, 10}).y, 720, 1e-3);
  EXPECT_NEAR(c.WorldToScreenPoint({0, 5, 500}).y, 720, 1e-3);  // no perspective shrink
  c.orthographicSize = 10;
  // 5 units are now half of the half height: 360 + 180 = 540.
  EXPECT_NEAR(c.WorldToScreenPoint({0, 5, 10}).y, 540, 1e-3);
  // The half width is the size times the aspect, so this point lies on the right edge.
  EXPECT_NEAR(c.WorldToScreenPoint({10 * c.aspect(), 0, 1}).x, 1280, 1e-2);
}

struct ScreenCase {
  bool ortho;
  Vector2 screen;
  float depth;
};

class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraRoundTrip, ScreenRayAndWorldPointAgree) {
  const ScreenCase& sc = GetParam();
  Camera& c = MakeCamera({5, 10, -20}, {20, -35, 0});
  c.orthographic = sc.ortho;
  const Ray ray = c.ScreenPointToRay({sc.screen.x, sc.screen.y, 0});
  EXPECT_NEAR(ray.direction.magnitude(), 1, 1e-5);
  // The ray starts on the near plane.
  EXPECT_NEAR(c.WorldToScreenPoint(ray.origin).z, c.nearClipPlane, 1e-4);
  // Here the depth is a length along the ray. Away from the centre of a perspective view that
  // differs from the distance along the view axis, so only x and y are compared.
  const Vector3 along = c.WorldToScreenPoint(ray.GetPoint(sc.depth));
  EXPECT_NEAR(along.x, sc.screen.x, 1e-2);
  EXPECT_NEAR(along.y, sc.screen.y, 1e-2);
  // ScreenToWorldPoint takes z as the distance along the view axis, so this round trip must return
  // all three values.
  const Vector3 world = c.ScreenToWorldPoint({sc.screen.x, sc.screen.y, sc.depth});
  const Vector3 back = c.WorldToScreenPoint(world);
  EXPECT_NEAR(back.x, sc.screen.x, 1e-2);
  EXPECT_NEAR(back.y, sc.screen.y, 1e-2);
  EXPECT_NEAR(back.z, sc.depth, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Points, CameraRoundTrip,
                         ::testing::Values(ScreenCase{false, {640, 360}, 10}, ScreenCase{false, {0, 0}, 3},
                                           ScreenCase{false, {1280, 720}, 100},
                                           ScreenCase{false, {100, 600}, 42},
                                           ScreenCase{true, {640, 360}, 10},
                                           ScreenCase{true, {10, 700}, 55}));

TEST_F(CameraTest, MatricesMatchViewportMapping) {
  for (bool ortho : {false, true}) {
    Camera& c = MakeCamera({1, 2, 3}, {10, 70, 5});
    c.orthographic = ortho;
    // The camera matrix applies first and the projection second, so the order of this product
    // matters.
    const Matrix4x4 vp = c.projectionMatrix() * c.worldToCameraMatrix();
    // The point is given in the camera's own space, 30 units ahead and off centre, which keeps it
    // in view for this pose.
    const Vector3 p = c.transform().TransformPoint({2, -1, 30});
    const Vector3 ndc = vp.MultiplyPoint(p);
    const Vector3 view = c.WorldToViewportPoint(p);
    // Viewport coordinates run from 0 to 1 and clip coordinates from -1 to 1, so 0.5 maps to 0.
    EXPECT_NEAR(ndc.x, view.x * 2 - 1, 1e-4) << ortho;
    EXPECT_NEAR(ndc.y, view.y * 2 - 1, 1e-4) << ortho;
    // GL depth: near plane -1, far plane +1.
    const Vector3 fwd = c.transform().forward(), pos = c.transform().position();
    EXPECT_NEAR(vp.MultiplyPoint(pos + fwd * c.nearClipPlane).z, -1, 1e-3) << ortho;
    EXPECT_NEAR(vp.MultiplyPoint(pos + fwd * c.farClipPlane).z, 1, 1e-3) << ortho;
  }
}

TEST_F(CameraTest, ViewportRectPlacesTheImage) {
  Camera& c = MakeCamera();
  c.rect = {0.5f, 0, 0.5f, 1};
  EXPECT_FLOAT_EQ(c.aspect(), 640.0f / 720.0f);
  // The rect is the right half of the screen, x from 640 to 1280, so a point on the axis lands at
  // 640 + 320 = 960.
  const Vector3 s = c.WorldToScreenPoint({0, 0, 5});
  EXPECT_NEAR(s.x, 960, 1e-3);
  EXPECT_NEAR(s.y, 360, 1e-3);
  const FieldInfo* f = c.GetClass().FindField("rect");
  ASSERT_NE(f, nullptr);
  // The text lists x, y, width and height, and set accepts the same form.
  EXPECT_EQ(f->get(c, nullptr), "(0.5, 0, 0.5, 1)");
  EXPECT_TRUE(f->set(c, "(0, 0.25, 1, 0.5)", nullptr));
  EXPECT_FLOAT_EQ(c.rect.y, 0.25f);
}

TEST_F(CameraTest, MainCameraIsTheEnabledTaggedOne) {
  EXPECT_EQ(MainCamera(w), nullptr);
  Camera& other = MakeCamera();
  Camera& main = MakeCamera();
  main.gameObject().SetTag("MainCamera");
  // The other camera was made first but has no tag, so it is passed over.
  EXPECT_EQ(MainCamera(w), &main);
  main.SetEnabled(false);
  // A disabled camera does not count even with the tag, and there is no fallback to an untagged
  // one.
  EXPECT_EQ(MainCamera(w), nullptr);
  other.gameObject().SetTag("MainCamera");
  EXPECT_EQ(MainCamera(w), &other);
  main.SetEnabled(true);
  // With two candidates the earlier registration decides; that main was tagged first and has just
  // been enabled again does not put it ahead.
  EXPECT_EQ(MainCamera(w), &other);  // registered first
}

// No RenderScene in this world, so the camera has to be found through its object's tag; an
// inactive object is still left out.
TEST(CameraWithoutRegistry, MainCameraSearchesTags) {
  World w(test::QuietWorld());
  GameObject& o = w.CreateObject("Cam");
  o.SetTag("MainCamera");
  Camera& c = o.AddComponent<Camera>();
  EXPECT_EQ(MainCamera(w), &c);
  o.SetActive(false);
  EXPECT_EQ(MainCamera(w), nullptr);
}

TEST_F(CameraTest, FieldsWriteByName) {
  Camera& c = MakeCamera();
  ASSERT_TRUE(c.GetClass().FindField("fieldOfView")->set(c, "45", nullptr));
  EXPECT_FLOAT_EQ(c.fieldOfView, 45);
  // Enum fields take the enumerator's name as text.
  ASSERT_TRUE(c.GetClass().FindField("clearFlags")->set(c, "SolidColor", nullptr));
  EXPECT_EQ(c.clearFlags, CameraClearFlags::SolidColor);
  c.GetClass().FindMethod("SetOrthographicSize")->call(c, Arg::Float(12));
  EXPECT_FLOAT_EQ(c.orthographicSize, 12);
}

}  // namespace
}  // namespace hh
