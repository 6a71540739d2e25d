// The step only looks at colliders whose transform chain or settings changed: every kind of change a
// script can make to static scenery must still reach Bullet in the next step.
#include <cmath>

#include "physics/physics_scene.h"
#include "platform/physics/terrain_collider.h"

namespace hh::test {
namespace {

struct SceneryChange {
  const char* name;
  void (*apply)(GameObject& grand, GameObject& parent, BoxCollider& box, GameObject& other);
  float top;  // where a ray from above meets the box afterwards; NaN: it misses
};

class SceneryChangeTest : public PhysicsScene, public ::testing::WithParamInterface<SceneryChange> {};

// A 2 x 1 x 2 box under two plain objects, all at the origin: its top is at 0.5.
TEST_P(SceneryChangeTest, ReachesBulletInTheNextStep) {
  GameObject& grand = Object("Grand", {0, 0, 0});
  GameObject& parent = Object("Parent", {0, 0, 0}, &grand.transform());
  GameObject& crate = Object("Crate", {0, 0, 0}, &parent.transform());
  BoxCollider& box = Box(crate, {2, 1, 2});
  GameObject& other = Object("Other", {0, 3, 0});
  Run(5);
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 10, 0}, Vector3::down(), hit, Physics::kInfinity, ~0, false));
  ASSERT_NEAR(hit.point.y, 0.5f, 1e-3f);
  GetParam().apply(grand, parent, box, other);
  Run(1);
  const bool hits = physics.Raycast({0, 10, 0}, Vector3::down(), hit, Physics::kInfinity, ~0, false);
  if (std::isnan(GetParam().top)) {
    EXPECT_FALSE(hits);
  } else {
    ASSERT_TRUE(hits);
    EXPECT_NEAR(hit.point.y, GetParam().top, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, SceneryChangeTest,
    ::testing::Values(
        SceneryChange{"ownMove",
                      [](GameObject&, GameObject&, BoxCollider& box, GameObject&) {
                        box.transform().SetPosition({0, 2, 0});
                      },
                      2.5f},
        SceneryChange{"parentMove",
                      [](GameObject&, GameObject& parent, BoxCollider&, GameObject&) {
                        parent.transform().SetLocalPosition({0, 1, 0});
                      },
                      1.5f},
        SceneryChange{"grandparentScaled",
                      [](GameObject& grand, GameObject&, BoxCollider&, GameObject&) {
                        grand.transform().SetLocalScale({1, 3, 1});
                      },
                      1.5f},
        SceneryChange{"grandparentMovedAway",
                      [](GameObject& grand, GameObject&, BoxCollider&, GameObject&) {
                        grand.transform().SetPosition({5, 0, 0});
                      },
                      NAN},
        SceneryChange{"resized",
                      [](GameObject&, GameObject&, BoxCollider& box, GameObject&) {
                        box.size = {2, 4, 2};
                      },
                      2.0f},
        SceneryChange{"centreShifted",
                      [](GameObject&, GameObject&, BoxCollider& box, GameObject&) {
                        box.center = {0, 1, 0};
                      },
                      1.5f},
        SceneryChange{"madeTrigger",
                      [](GameObject&, GameObject&, BoxCollider& box, GameObject&) { box.isTrigger = true; },
                      NAN},
        SceneryChange{"resizedByName",
                      [](GameObject&, GameObject&, BoxCollider& box, GameObject&) {
                        ASSERT_TRUE(box.GetClass().FindField("size")->set(box, "2 6 2", nullptr));
                      },
                      3.0f},
        SceneryChange{"reparentedUnderAnother",
                      [](GameObject&, GameObject&, BoxCollider& box, GameObject& other) {
                        box.transform().SetParent(&other.transform(), false);
                      },
                      3.5f},
        SceneryChange{"oldParentMovedAfterReparenting",
                      [](GameObject& grand, GameObject&, BoxCollider& box, GameObject& other) {
                        box.transform().SetParent(&other.transform(), true);
                        grand.transform().SetPosition({5, 0, 0});
                        other.transform().SetPosition({0, -2, 0});
                      },
                      -4.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// A platform lowered by a script carries the ball resting on it, then slides out from under it.
TEST_F(PhysicsScene, SceneryMovedThroughItsParentStillCarriesABody) {
  GameObject& lift = Object("Lift", {0, 0, 0});
  Box(Object("Deck", {0, -0.5f, 0}, &lift.transform()), {2, 1, 2});
  GameObject& ball = Object("Ball", {0, 0.5f, 0});
  Sphere(ball, 0.5f);
  Body(ball, 1);
  Run(25);
  ASSERT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
  for (int i = 1; i <= 60; ++i) {  // 0.25 m/s, in less time than the ball needs to fall asleep
    const float top = -0.005f * float(i);
    lift.transform().SetPosition({0, top, 0});
    world.Tick(kStep);
    ASSERT_NEAR(ball.transform().position().y, top + 0.5f, 0.05f) << "step " << i;
  }
  lift.transform().SetPosition({5, -0.3f, 0});
  Run(40);
  EXPECT_LT(ball.transform().position().y, -1.5f);
}

// A static zone carried off by its parent reports the exit, and the enter when it comes back.
TEST_F(PhysicsScene, ZoneMovedThroughItsParentReportsExitAndEnter) {
  Floor(0);
  GameObject& gate = Object("Gate", {0, 0, 0});
  GameObject& zone = Object("Zone", {0, 1, 0}, &gate.transform());
  Box(zone, {3, 2, 3}, true);
  Log(zone);
  GameObject& crate = Object("Crate", {0, 0.5f, 0});
  Box(crate, {1, 1, 1});
  Rigidbody& rb = Body(crate, 10);
  Run(150);
  ASSERT_TRUE(rb.IsSleeping());
  ASSERT_EQ(journal.Count("Zone", "TriggerEnter"), 1);
  gate.transform().SetPosition({0, 0, 10});
  Run(1);
  EXPECT_EQ(journal.Count("Zone", "TriggerExit"), 1);
  gate.transform().SetPosition({0, 0, 0});
  Run(1);
  EXPECT_EQ(journal.Count("Zone", "TriggerEnter"), 2);
  EXPECT_EQ(journal.Count("Zone", "TriggerExit"), 1);
}

// A height field's heights edited in place are not a setting: it is looked at every step.
TEST_F(PhysicsScene, TerrainEditedInPlaceIsRebuilt) {
  GameObject& ground = Object("Ground", {-10, 0, -10});
  auto& terrain = ground.AddComponent<TerrainCollider>();
  terrain.resolution = 3;
  terrain.size = {20, 8, 20};
  terrain.heights = {0, 0, 0, 0, 0.5f, 0, 0, 0, 0};
  Run(2);
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 10, 0}, Vector3::down(), hit));
  ASSERT_NEAR(hit.point.y, 4.0f, 1e-3f);
  terrain.heights[4] = 0.25f;
  terrain.MarkHeightsChanged();
  Run(1);
  ASSERT_TRUE(physics.Raycast({0, 10, 0}, Vector3::down(), hit));
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
}

}  // namespace
}  // namespace hh::test
