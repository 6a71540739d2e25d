/*
 * Drives a CharacterController with SimpleMove, one call after every world tick, and checks where
 * its feet end up on flat ground, against a wall, at a step and on a ramp. Positions are those of
 * the controller's centre, so the expected values are offset by half its height or by its radius.
 * The step test builds a world of its own for each case; the others use the fixture's.
 */
#include "physics/physics_scene.h"

namespace hh::test {
namespace {

class CharacterControllerTest : public PhysicsScene {
 protected:
  CharacterController& Walker(Vector3 at) {
    GameObject& o = Object("Walker", at);
    auto& cc = o.AddComponent<CharacterController>();
    cc.height = 2;
    cc.radius = 0.5f;
    return cc;
  }
  // Covers speed * frames / 50 metres when nothing blocks the way. The move comes after the tick,
  // so grounded state and velocity read afterwards belong to the last SimpleMove.
  void Walk(CharacterController& cc, Vector3 speed, int frames) {
    for (int i = 0; i < frames; ++i) {
      world.Tick(kStep);
      cc.SimpleMove(speed);
    }
  }
  float Feet(const CharacterController& cc) const { return cc.transform().position().y - cc.height / 2; }
};

TEST_F(CharacterControllerTest, FallsToTheGroundAndStaysThere) {
  Floor(0);
  CharacterController& cc = Walker({0, 3, 0});
  // Even at zero speed SimpleMove must be called, since it is what applies gravity. The feet start
  // at 2 and need about 0.64 s to fall; 60 frames give 1.2 s.
  Walk(cc, Vector3::zero(), 60);
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_NEAR(Feet(cc), 0.0f, cc.skinWidth + 0.01f);
  EXPECT_GE(Feet(cc), 0.0f);
  Walk(cc, {2, 0, 0}, 50);
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_NEAR(cc.transform().position().x, 2.0f, 0.05f);
  EXPECT_NEAR(Feet(cc), 0.0f, cc.skinWidth + 0.01f);
  EXPECT_NEAR(cc.velocity().x, 2.0f, 0.05f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWall) {
  Floor(0);
  GameObject& wall = Object("Wall", {3, 1.5f, 0});
  Box(wall, {1, 3, 40});
  // The wall's near face is at x 2.5, so with a radius of 0.5 the centre can get no further than
  // 2.0.
  CharacterController& cc = Walker({0, 1.05f, 0});
  Walk(cc, Vector3::zero(), 5);
  bool sides = false;
  for (int i = 0; i < 100; ++i) {
    world.Tick(kStep);
    cc.SimpleMove({2, 0, 2});
    // One frame of side contact is enough, so the flag is gathered over the whole walk.
    sides = sides || HasFlag(cc.collisionFlags(), CollisionFlags::Sides);
  }
  EXPECT_TRUE(sides);
  EXPECT_LE(cc.transform().position().x, 2.0f);
  EXPECT_GT(cc.transform().position().x, 1.8f);
  // Unhindered, 100 frames at 2 m/s cover 4 m along Z; losing the X part must not cost much of
  // that.
  EXPECT_GT(cc.transform().position().z, 3.0f) << "the blocked part of the motion turns into sliding";
  EXPECT_TRUE(cc.isGrounded());
}

TEST_F(CharacterControllerTest, ClimbsStepsUpToStepOffsetOnly) {
  struct Case {
    float rise;
    bool climbs;
  };
  for (Case c : {Case{0.2f, true}, Case{0.6f, false}}) {
    SCOPED_TRACE(c.rise);
    // A fresh world for each case keeps the low step and the high one from standing in the same
    // place.
    World w(QuietWorld());
    w.AddSystem<Physics>();
    GameObject& floor = w.CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().size = {40, 1, 40};
    GameObject& step = w.CreateObject("Step");
    step.transform().SetPosition({4, c.rise / 2, 0});
    // Spans x 2 to 6 with its underside at y 0. In 120 frames the walker can cover 4.8 m, which
    // ends on top of the step and not beyond it.
    step.AddComponent<BoxCollider>().size = {4, c.rise, 4};
    GameObject& o = w.CreateObject("Walker");
    o.transform().SetPosition({0, 1.05f, 0});
    auto& cc = o.AddComponent<CharacterController>();
    cc.stepOffset = 0.3f;
    for (int i = 0; i < 120; ++i) {
      w.Tick(kStep);
      cc.SimpleMove({2, 0, 0});
    }
    // Taking off 1 relies on a controller height of 2.
    float feet = o.transform().position().y - 1;
    if (c.climbs) {
      EXPECT_GT(o.transform().position().x, 3.0f);
      EXPECT_NEAR(feet, c.rise, cc.skinWidth + 0.02f);
    } else {
      // Blocked by the face at x 2, the centre stays near 2 - 0.5 = 1.5.
      EXPECT_LT(o.transform().position().x, 1.6f);
      EXPECT_NEAR(feet, 0.0f, cc.skinWidth + 0.02f);
    }
  }
}

TEST_F(CharacterControllerTest, WalksUpAndDownASlopeWithoutSinking) {
  Floor(0);
  GameObject& ramp = Object("Ramp", {4, 0, 0});
  ramp.transform().SetRotation(Quaternion::Euler(0, 0, 20));  // a 20 degree ramp rising towards +X
  Box(ramp, {8, 0.5f, 4});
  CharacterController& cc = Walker({0, 1.1f, 0});
  cc.slopeLimit = 45;
  float highest = 0;
  std::vector<RaycastHit> hits;
  for (int i = 0; i < 200; ++i) {
    world.Tick(kStep);
    // Two seconds up and two back. At x 6 the ramp's surface is about 1 m high: 0.25 / cos 20 + 2
    // * tan 20.
    cc.SimpleMove({i < 100 ? 3.0f : -3.0f, 0, 0});
    const Vector3 p = cc.transform().position();
    physics.RaycastAll(p + Vector3::up() * 5, Vector3::down(), hits, 20, ~0, false);
    // The ray starts above the walker and meets it first, so its own collider is skipped. Hits
    // come nearest first, which makes the next one the topmost ground, ramp or floor.
    auto ground =
        std::find_if(hits.begin(), hits.end(), [&](const RaycastHit& h) { return h.collider != &cc; });
    ASSERT_NE(ground, hits.end()) << i;
    highest = std::max(highest, Feet(cc));
    ASSERT_GE(Feet(cc) + 0.02f, ground->point.y) << "sank into the ground at frame " << i;
  }
  EXPECT_GT(highest, 0.8f) << "it went up the ramp";
  EXPECT_LT(cc.transform().position().x, 1.0f) << "and came back down";
  EXPECT_TRUE(cc.isGrounded());
}

}  // namespace
}  // namespace hh::test
