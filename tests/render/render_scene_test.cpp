/*
 * Checks that the render scene's lists follow which components are enabled and active, and that
 * fog, quality, light falloff and projector volume give the expected numbers. The fixture puts one
 * component of each of six kinds on an object, Counts reads the six list sizes, and All builds the
 * vector to compare them with. Tests that create, disable, reparent or destroy objects compare the
 * two after each step. The fog, quality, light and projector tests do without the fixture and work
 * on their own world or on plain values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/projector.h"
#include "platform/render/quality.h"
#include "platform/render/render_scene.h"
#include "platform/render/terrain.h"
#include "render/quiet_world.h"

namespace hh {
namespace {

class RenderSceneTest : public ::testing::Test {
 protected:
  RenderSceneTest() : scene(w.AddSystem<RenderScene>()) {}

  // One object carrying every registered kind.
  GameObject& MakeEverything(Transform* parent = nullptr) {
    GameObject& o = w.CreateObject("Thing", parent);
    o.AddComponent<Camera>();
    o.AddComponent<MeshRenderer>();
    o.AddComponent<Light>();
    o.AddComponent<Projector>();
    o.AddComponent<ParticleSystem>();
    o.AddComponent<Terrain>();
    return o;
  }
  std::vector<size_t> Counts() const {
    return {scene.cameras.size(),    scene.renderers.size(),       scene.lights.size(),
            scene.projectors.size(), scene.particleSystems.size(), scene.terrains.size()};
  }
  // The 6 has to match the number of lists in Counts; a kind added there alone makes the vectors
  // differ in length and fails every comparison.
  std::vector<size_t> All(size_t n) const { return std::vector<size_t>(6, n); }

  // Must stay declared above scene: members are initialised in declaration order, and scene is
  // bound to a system added to this world.
  World w{test::QuietWorld()};
  RenderScene& scene;
};

TEST_F(RenderSceneTest, EnabledComponentsRegister) {
  MakeEverything();
  EXPECT_EQ(Counts(), All(1));
  MakeEverything();
  EXPECT_EQ(Counts(), All(2));
}

TEST_F(RenderSceneTest, SetActiveRemovesAndRestores) {
  GameObject& root = w.CreateObject("Root");
  GameObject& o = MakeEverything(&root.transform());
  // Only the parent is switched, so the components have to react to a change higher up in the
  // hierarchy, not just to their own object.
  root.SetActive(false);
  EXPECT_EQ(Counts(), All(0));
  root.SetActive(true);
  EXPECT_EQ(Counts(), All(1));
  o.GetComponent<Light>()->SetEnabled(false);
  EXPECT_EQ(scene.lights.size(), 0u);
  EXPECT_EQ(scene.cameras.size(), 1u);
}

TEST_F(RenderSceneTest, DestroyRemoves) {
  GameObject& o = MakeEverything();
  w.Destroy(o);
  // The lists are read after a tick, so Destroy may finish its work at any point up to then.
  w.Tick(1.0 / 60);
  EXPECT_EQ(Counts(), All(0));
}

TEST_F(RenderSceneTest, InactiveAtCreationIsNotRegistered) {
  GameObject& root = w.CreateObject("Root");
  root.SetActive(false);
  MakeEverything(&root.transform());
  EXPECT_EQ(Counts(), All(0));
  root.SetActive(true);
  EXPECT_EQ(Counts(), All(1));
}

TEST_F(RenderSceneTest, CamerasSortByDepthAndSunIsBrightestDirectional) {
  auto& a = w.CreateObject("A").AddComponent<Camera>();
  auto& b = w.CreateObject("B").AddComponent<Camera>();
  a.depth = 2;
  b.depth = -1;
  std::vector<Camera*> order;
  scene.CamerasByDepth(order);
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], &b);
  EXPECT_EQ(order[1], &a);

  EXPECT_EQ(scene.Sun(), nullptr);
  auto& point = w.CreateObject("Lamp").AddComponent<Light>();
  point.type = LightType::Point;
  point.intensity = 10;
  auto& dim = w.CreateObject("Dim").AddComponent<Light>();
  dim.intensity = 0.5f;
  auto& sun = w.CreateObject("Sun").AddComponent<Light>();
  sun.intensity = 1.2f;
  // The lamp is the brightest at 10 but is a point light, so it must not win. Dim and Sun keep the
  // default type, and of those 1.2 beats 0.5.
  EXPECT_EQ(scene.Sun(), &sun);
}

TEST_F(RenderSceneTest, SettingsResetWithTheScene) {
  w.SetBuildList({SceneDef{"A", [](World&) {}}, SceneDef{"B", [](World&) {}}});
  w.LoadSceneNow(0);
  scene.settings.fog = true;
  scene.settings.ambientLight = Color::red();
  // The changed settings belong to scene A. The tick gives the requested load time to happen, and
  // the ambient colour is compared with a fresh RenderSettings so the test holds whatever the
  // default is.
  w.LoadScene(1);
  w.Tick(1.0 / 60);
  EXPECT_FALSE(scene.settings.fog);
  EXPECT_EQ(scene.settings.ambientLight, RenderSettings{}.ambientLight);
}

struct FogCase {
  FogMode mode;
  float distance;
  float expected;
};

class FogFactor : public ::testing::TestWithParam<FogCase> {};

TEST_P(FogFactor, FollowsMode) {
  RenderSettings s;
  s.fog = true;
  s.fogMode = GetParam().mode;
  s.fogDensity = 0.01f;
  s.fogStartDistance = 100;
  s.fogEndDistance = 300;
  EXPECT_NEAR(s.FogFactor(GetParam().distance), GetParam().expected, 1e-5);
}

// A factor of 1 means no fog and 0 means full fog. Linear at 200 gives (300 - 200) / (300 - 100) =
// 0.5, while 50 and 400 lie outside the start and end distances and clamp. At 100 the density
// times distance is 0.01 x 100 = 1, and since 1 squared is still 1, both exponential modes expect
// exp(-1).
INSTANTIATE_TEST_SUITE_P(Modes, FogFactor,
                         ::testing::Values(FogCase{FogMode::Linear, 50, 1},
                                           FogCase{FogMode::Linear, 200, 0.5f},
                                           FogCase{FogMode::Linear, 400, 0},
                                           FogCase{FogMode::Exponential, 100, std::exp(-1.0f)},
                                           FogCase{FogMode::ExponentialSquared, 100, std::exp(-1.0f)},
                                           FogCase{FogMode::ExponentialSquared, 0, 1}));

TEST(FogOff, LeavesColourAlone) {
  EXPECT_FLOAT_EQ(RenderSettings{}.FogFactor(1e6f), 1);
}

TEST(Quality, LevelsGrowAndClamp) {
  for (int level = 1; level < kQualityLevelCount; ++level) {
    EXPECT_GE(QualityFor(level).shadowDistance, QualityFor(level - 1).shadowDistance) << level;
    EXPECT_GE(QualityFor(level).drawDistance, QualityFor(level - 1).drawDistance) << level;
    EXPECT_GE(QualityFor(level).shadowResolution, QualityFor(level - 1).shadowResolution) << level;
  }
  // Addresses are compared, not values: an out-of-range level must return the very entry of the
  // nearest valid level.
  EXPECT_EQ(&QualityFor(-3), &QualityFor(0));
  EXPECT_EQ(&QualityFor(99), &QualityFor(kQualityLevelCount - 1));
  EXPECT_FALSE(QualityFor(1).shadows);
  EXPECT_TRUE(QualityFor(4).shadows);
}

TEST(Quality, DrawDistanceFollowsApplicationLevel) {
  World w(test::QuietWorld());
  Camera& c = w.CreateObject("Cam").AddComponent<Camera>();
  c.farClipPlane = 5000;
  w.app.SetQualityLevel(1);
  const float low = EffectiveDrawDistance(c, w.app);
  w.app.SetQualityLevel(4);
  const float ultra = EffectiveDrawDistance(c, w.app);
  EXPECT_LT(low, ultra);
  EXPECT_FLOAT_EQ(low, QualityFor(1).drawDistance);
  c.farClipPlane = 50;
  // The level is still 4 here, so the camera's own far plane of 50 is now the smaller limit and
  // decides the result.
  EXPECT_FLOAT_EQ(EffectiveDrawDistance(c, w.app), 50);
}

TEST(LightModel, AttenuationByType) {
  World w(test::QuietWorld());
  Light& l = w.CreateObject("L").AddComponent<Light>();
  // A new light keeps its default type, which has no falloff: 100 m away it is still at full
  // strength.
  EXPECT_FLOAT_EQ(l.AttenuationAt({100, 0, 0}), 1);
  l.type = LightType::Point;
  l.range = 10;
  EXPECT_FLOAT_EQ(l.AttenuationAt({0, 0, 0}), 1);
  EXPECT_GT(l.AttenuationAt({5, 0, 0}), 0);
  EXPECT_LT(l.AttenuationAt({5, 0, 0}), 1);
  EXPECT_FLOAT_EQ(l.AttenuationAt({10, 0, 0}), 0);
  l.type = LightType::Spot;  // looks along +Z, 30 degree cone
  EXPECT_GT(l.AttenuationAt({0, 0, 5}), 0);
  // The point is about 5 m away, well inside the range of 10, but almost 89 degrees off the +Z
  // axis, so the cone alone brings it to 0.
  EXPECT_FLOAT_EQ(l.AttenuationAt({5, 0, 0.1f}), 0);
}

TEST(ProjectorModel, FrustumContainment) {
  World w(test::QuietWorld());
  GameObject& o = w.CreateObject("Neon");
  o.transform().SetEulerAngles({90, 0, 0});  // looking down
  Projector& p = o.AddComponent<Projector>();
  p.material = MakeMaterial("Projector", "Neon");
  p.orthographic = true;
  p.orthographicSize = 2;
  p.farClipPlane = 5;
  // Turned to look down, the projector measures depth along -y. Depth 3 lies before the far plane
  // at 5 and the side offsets of 1 are within the size of 2. The next three points fail in turn: 3
  // to the side, behind the projector, and at depth 6.
  EXPECT_TRUE(p.Contains({1, -3, 1}));
  EXPECT_FALSE(p.Contains({3, -3, 0}));
  EXPECT_FALSE(p.Contains({0, 3, 0}));
  EXPECT_FALSE(p.Contains({0, -6, 0}));
  EXPECT_EQ(p.GetClass().FindField("material")->get(p, nullptr), "Neon");
}

}  // namespace
}  // namespace hh
