// The sky's part of the screen: never short of where a ray rises above the lowest dip the ground
// leaves open, and nothing at all when the view sees only ground.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gl/sky_area.h"

namespace hh::gl {
namespace {

struct Pose {
  float pitch, yaw, roll, dip;  // degrees down, turn, roll; tangent of the lowest dip the sky shows
};

class SkyAreaTest : public ::testing::Test {
 protected:
  // Builds the view numbers by way of a real camera, off the origin so that a forgotten eye
  // position shows up. The pose's dip is not used here; callers hand it to SkyAbove themselves.
  View ViewFor(const Pose& p) {
    world.app.screenWidth = 1280;
    world.app.screenHeight = 720;
    GameObject& o = world.CreateObject("Camera");
    o.transform().SetPosition({3, 5, -7});
    o.transform().SetRotation(Quaternion::Euler(p.pitch, p.yaw, p.roll));
    const Camera& cam = o.AddComponent<Camera>();
    View v;
    v.viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
    v.invViewProj = v.viewProj.inverse();
    v.position = o.transform().position();
    v.forward = o.transform().forward();
    v.tanHalfFov = std::tan(cam.fieldOfView * 0.5f * math::kDeg2Rad);
    v.aspect = cam.aspect();
    return v;
  }
  // The tangent of the ray's rise above the horizontal at a screen point.
  static float Rise(const View& v, Vector2 ndc) {
    // Takes the screen point back to the far plane and measures from the eye: an offset of (3, -1,
    // 4) gives -1 / 5 = -0.2.
    const Vector3 far = v.invViewProj.MultiplyPoint({ndc.x, ndc.y, 1});
    const Vector3 d = far - v.position;
    return d.y / std::sqrt(d.x * d.x + d.z * d.z);
  }
  static bool Inside(const SkyArea& a, Vector2 p) {
    if (a.count < 3) return false;
    for (int i = 0; i < a.count; ++i) {
      const Vector2 e0 = a.corners[size_t(i)], e1 = a.corners[size_t((i + 1) % a.count)];
      // The cross product is negative when p lies right of the edge, so corners must run
      // counter-clockwise round a convex shape. The small tolerance counts points on an edge as
      // inside.
      if ((e1.x - e0.x) * (p.y - e0.y) - (e1.y - e0.y) * (p.x - e0.x) < -1e-4f) return false;
    }
    return true;
  }
  World world{WorldOptions{.echoLog = false, .captureLog = true}};
};

TEST_F(SkyAreaTest, CoversEveryPointWhereTheSkyMayShowAndSparesTheGround) {
  const Pose poses[] = {{0, 0, 0, 0.02f},    {15, 40, 0, 0.02f}, {-20, 200, 0, 0.05f},
                        {10, -70, 12, 0.1f}, {35, 0, 0, 0.3f},   {5, 90, -25, 0.02f}};
  for (const Pose& p : poses) {
    const View v = ViewFor(p);
    const SkyArea a = SkyAbove(v, p.dip);
    int spared = 0;
    for (int y = 0; y <= 40; ++y)
      for (int x = 0; x <= 40; ++x) {
        // 41 steps each way run from -1 to 1, so the screen's borders are tested too.
        const Vector2 ndc{x / 20.0f - 1, y / 20.0f - 1};
        const float rise = Rise(v, ndc);
        // Checked one way only: the area may take in some ground but must not miss any open sky.
        if (rise >= -p.dip) {
          EXPECT_TRUE(Inside(a, ndc)) << "pitch " << p.pitch << " yaw " << p.yaw << " roll " << p.roll
                                      << " at " << ndc.x << "," << ndc.y;
        }
        spared += !Inside(a, ndc);
      }
    // Without this an area that covers the whole screen would pass.
    EXPECT_GT(spared, 0) << "pitch " << p.pitch << ": some ground left out";
  }
}

TEST_F(SkyAreaTest, ALevelViewDrawsTheSkyFromJustBelowTheMiddleUp) {
  const SkyArea a = SkyAbove(ViewFor({0, 30, 0, 0.02f}), 0.02f);
  ASSERT_EQ(a.count, 4);
  float low = 1;
  for (int i = 0; i < a.count; ++i) low = std::min(low, a.corners[size_t(i)].y);
  // The edge dips below the horizon at y = 0. For a 60 degree field of view it is at -0.02 /
  // 0.577, about -0.035 in the middle column, and somewhat lower at the sides.
  EXPECT_LT(low, 0);
  EXPECT_GT(low, -0.15f);
}

TEST_F(SkyAreaTest, GroundOnlyDrawsNoSkyAndOddViewsDrawItAll) {
  EXPECT_EQ(SkyAbove(ViewFor({80, 0, 0, 0.02f}), 0.02f).count, 0) << "looking down at the ground";
  EXPECT_EQ(SkyAbove(ViewFor({89.5f, 0, 0, 0.02f}), 0.02f).count, 4) << "straight down: no heading";
  // A dip of 50 is nearly 89 degrees down, so almost any ray may still meet sky.
  EXPECT_EQ(SkyAbove(ViewFor({0, 0, 0, 50}), 50).count, 4) << "high above the ground";
  View ortho = ViewFor({0, 0, 0, 0.02f});
  // Orthographic rays are parallel, so the view has no horizon line to cut along.
  ortho.orthographic = true;
  EXPECT_EQ(SkyAbove(ortho, 0.02f).count, 4);
}

}  // namespace
}  // namespace hh::gl
