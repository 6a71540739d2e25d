// What the surface programs leave out for speed must not show: surfaces wholly beyond the shadowed
// reach are drawn without the shadow lookup, each fog mode is built into its own program, and the
// quality levels differ in how many shadow-map comparisons soften an edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "backend/gl_fixture.h"
#include "platform/render/gl/gpu_cache.h"
#include "platform/render/gl/scene_items.h"
#include "platform/render/quality.h"

namespace hh::test {
namespace {

class SurfaceCostTest : public GlTest {};

struct ReachCase {
  float z;               // centre of a 2 m cube ahead of the camera
  bool receives;         // the renderer's own setting
  bool expectedShadows;  // with a reach of 40 m
};

TEST_F(SurfaceCostTest, OnlySurfacesReachingIntoTheShadowedDistanceLookUpShadows) {
  Camera& cam = AddCamera({0, 0, 0}, {0, 0, 10});
  const ReachCase cases[] = {
      {10, true, true},      // well inside
      {40.5f, true, true},   // its near face at 39.5 m inside
      {41.5f, true, false},  // near face at 40.5 m: beyond, though its bounding sphere reaches in
      {43, true, false},     // wholly beyond
      {200, true, false},    // far
      {10, false, false},    // inside, but it does not take shadows
  };
  for (const ReachCase& c : cases) {
    MeshRenderer& r = AddMesh(MakeMesh(BoxMesh({2, 2, 2})), Colored(Color::white()), {0, 0, c.z});
    r.receiveShadows = c.receives;
  }
  world->Tick(1.0 / 60);
  gl::GpuCache cache;
  gl::SceneItems items;
  items.Collect(*scene, cache, 64);
  gl::View view;
  view.position = cam.transform().position();
  view.forward = cam.transform().forward();
  view.viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
  view.frustum = gl::Frustum::FromClip(view.viewProj);
  view.tanHalfFov = std::tan(cam.fieldOfView * 0.5f * math::kDeg2Rad);
  view.pixelHeight = float(kHeight);
  std::vector<gl::DrawItem> opaque, blended;
  items.SelectVisible(view, 40, opaque, blended);
  ASSERT_EQ(opaque.size(), std::size(cases));
  for (const ReachCase& c : cases) {
    int found = 0;
    for (const gl::DrawItem& item : opaque) {
      const float z = items.matrices()[size_t(item.matrix)](2, 3);
      if (std::fabs(z - c.z) > 1e-3f || found) continue;
      // Two cubes stand at 10 m: tell them apart by the renderer's own setting.
      if (c.z == 10 && item.receiveShadows != c.expectedShadows) continue;
      EXPECT_EQ(item.receiveShadows, c.expectedShadows) << "cube at " << c.z;
      ++found;
    }
    EXPECT_EQ(found, 1) << "cube at " << c.z;
  }
  items.SelectVisible(view, 1e30f, opaque, blended);
  EXPECT_EQ(
      std::count_if(opaque.begin(), opaque.end(), [](const gl::DrawItem& i) { return i.receiveShadows; }),
      std::count_if(std::begin(cases), std::end(cases), [](const ReachCase& c) { return c.receives; }))
      << "with no reach every receiver keeps its shadows";
  cache.Release();
}

struct FogModeCase {
  FogMode mode;
  float density, start, end;
};

// An unlit red wall 59.5 m away in green fog: each mode mixes as RenderSettings::FogFactor says.
TEST_F(SurfaceCostTest, EveryFogModeMixesAsTheSettingsSay) {
  Camera& c = AddCamera({0, 0, -60}, {0, 0, 0});
  c.clearFlags = CameraClearFlags::SolidColor;
  c.backgroundColor = Color::black();
  AddMesh(MakeMesh(BoxMesh({8, 8, 1})), Colored({1, 0, 0}, "Unlit"), {0, 0, 0});
  const FogModeCase cases[] = {
      {FogMode::Linear, 0, 10, 100},
      {FogMode::Linear, 0, 50, 50},  // start = end: a hard edge, the wall beyond it
      {FogMode::Exponential, 0.012f, 0, 0},
      {FogMode::ExponentialSquared, 0.015f, 0, 0},
  };
  for (const FogModeCase& fc : cases) {
    scene->settings.fog = true;
    scene->settings.fogMode = fc.mode;
    scene->settings.fogColor = {0, 1, 0, 1};
    scene->settings.fogDensity = fc.density;
    scene->settings.fogStartDistance = fc.start;
    scene->settings.fogEndDistance = fc.end;
    Frame();
    const float f = scene->settings.FogFactor(59.5f);
    const Rgb got = At(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(got.r, 255 * f, 6) << "mode " << int(fc.mode) << " factor " << f;
    EXPECT_NEAR(got.g, 255 * (1 - f), 6) << "mode " << int(fc.mode) << " factor " << f;
  }
  scene->settings.fog = false;
  Frame();
  EXPECT_GT(At(kWidth / 2, kHeight / 2).r, 250) << "no fog";
}

// Pixels along a row across the edge of a cube's shadow that are neither shadow nor lit.
class ShadowEdgeTest : public GlTest {
 protected:
  void Build() {
    cam = &AddCamera({0, 4, -4}, {0, 0, 1});
    sun = &AddSun({60, 90, 0});  // from the left (-x), so the shadow's edges run along z
    AddMesh(MakeMesh(BoxMesh({60, 0.2f, 60})), Colored({0.8f, 0.8f, 0.8f}), {0, -0.1f, 0}, "Ground")
        .shadowCastingMode = ShadowCasting::Off;
    AddMesh(MakeMesh(BoxMesh({1, 1, 1})), Colored({0.2f, 0.2f, 0.9f}), {-1, 0.5f, 1.2f}, "Cube");
  }
  // On the ground row at z = 1.2 from the cube's far side rightwards.
  int Penumbra() {
    int shadow = 255, lit = 0;
    std::vector<int> row;
    for (float x = -0.4f; x < 2.5f; x += 0.002f) row.push_back(AtWorld(*cam, {x, 0.001f, 1.2f}).luma());
    for (int v : row) {
      shadow = std::min(shadow, v);
      lit = std::max(lit, v);
    }
    const int margin = (lit - shadow) / 10;
    int between = 0, last = -1;
    for (float x = -0.4f; x < 2.5f; x += 0.002f) {
      const Vector3 s = cam->WorldToScreenPoint({x, 0.001f, 1.2f});
      if (int(s.x) == last) continue;  // each screen pixel once
      last = int(s.x);
      const int v = AtWorld(*cam, {x, 0.001f, 1.2f}).luma();
      if (v > shadow + margin && v < lit - margin) ++between;
    }
    EXPECT_GT(lit - shadow, 40) << "a shadow shows";
    return between;
  }
  Camera* cam = nullptr;
  Light* sun = nullptr;
};

TEST_F(ShadowEdgeTest, FewerComparisonsGiveAHarderEdgeAtTheSameTexelSize) {
  // Medium and High spend the same metres per texel (twice the reach on twice the map).
  const QualityLevel &medium = QualityFor(2), &high = QualityFor(3);
  ASSERT_FLOAT_EQ(medium.shadowDistance / float(medium.shadowResolution),
                  high.shadowDistance / float(high.shadowResolution));
  ASSERT_LT(medium.shadowTaps, high.shadowTaps);
  Build();
  world->app.qualityLevel = 2;
  Frame();
  Save("shadow_edge_medium.png");
  const int hard = Penumbra();
  world->app.qualityLevel = 3;
  Frame();
  Save("shadow_edge_high.png");
  const int soft = Penumbra();
  EXPECT_GE(hard, 1) << "even one comparison filters 2x2 texels";
  EXPECT_GT(soft, hard) << "medium " << hard << " high " << soft;
}

}  // namespace
}  // namespace hh::test
