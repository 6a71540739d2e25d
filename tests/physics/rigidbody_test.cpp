/*
 * Checks what a Rigidbody does once Bullet steps it: falling, forces, kinematic moves, frozen
 * axes, compound shapes, disabling and centre of mass. The tests place objects through the
 * PhysicsScene helpers, which take world positions, full box sizes and sphere radii. They then run
 * fixed steps of 0.02 s and read the result from the Transform or the Rigidbody. Fields such as
 * useGravity are plain writes that the next step has to pick up. The joint test at the end works
 * on the Bullet world itself.
 */
#include <btBulletDynamicsCommon.h>

#include "physics/physics_scene.h"

namespace hh::test {
namespace {

class RigidbodyTest : public PhysicsScene {};

TEST_F(RigidbodyTest, SphereFallsUnderGravityAndRestsOnFloor) {
  Floor(0);
  GameObject& ball = Object("Ball", {0, 5, 0});
  Sphere(ball, 0.5f);
  Rigidbody& rb = Body(ball);
  Run(25);  // 0.5 s of free fall
  // Free fall from rest drops 0.5 * 9.81 * 0.5² = 1.23 m, to about 3.77. Adding up 25 discrete
  // steps gives about 1.28 m instead, which the 0.1 tolerance has to absorb.
  EXPECT_NEAR(ball.transform().position().y, 5 - 0.5 * 9.81 * 0.25, 0.1);
  EXPECT_LT(rb.velocity().y, -4.0f);
  Run(150);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(rb.velocity().magnitude(), 0.0f, 0.05f);
  // 25 + 150 = 175: Run(n) makes exactly n physics steps, which the step arithmetic in the other
  // physics tests relies on.
  EXPECT_EQ(physics.stepCount(), 175u);
}

TEST_F(RigidbodyTest, GravityCanBeSwitchedOffPerBody) {
  GameObject& ball = Object("Ball", {0, 5, 0});
  Sphere(ball, 0.5f);
  Rigidbody& rb = Body(ball);
  rb.useGravity = false;
  Run(20);
  EXPECT_NEAR(ball.transform().position().y, 5.0f, 1e-4f);
  rb.useGravity = true;
  Run(20);
  EXPECT_LT(ball.transform().position().y, 4.5f);
}

TEST_F(RigidbodyTest, KinematicMovedByTransformPushesDynamicBody) {
  Floor(0);
  GameObject& crate = Object("Crate", {0, 0.5f, 0});
  Box(crate, {1, 1, 1});
  Body(crate, 1);
  GameObject& pusher = Object("Pusher", {-2, 0.5f, 0});
  Box(pusher, {1, 1, 2});
  Body(pusher, 1, true);
  Run(10);
  // 75 moves of 0.04 m take the pusher from x = -2 to 1. Its front face starts at -1.5 and meets
  // the crate's near face at -0.5 after 1 m, or 25 steps; from there on it pushes.
  for (int i = 0; i < 75; ++i) {
    pusher.transform().Translate({0.04f, 0, 0}, Space::World);
    world.Tick(kStep);
  }
  float pusherX = pusher.transform().position().x;
  EXPECT_NEAR(pusherX, 1.0f, 1e-4f);
  // The half widths add up to 0.5 + 0.5 = 1 m, so the 0.9 allows for a little overlap during the
  // push.
  EXPECT_GT(crate.transform().position().x, pusherX + 0.9f);
  EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-5f) << "a kinematic body is never moved by physics";
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsDocumented) {
  struct Case {
    ForceMode mode;
    float mass;
    Vector3 push;
    float expectedSpeed;  // after one 0.02 s step
  };
  // Only Impulse and Force divide by mass, and only Force and Acceleration scale with the step: 10
  // / 2 = 5, 10, 100 / 2 * 0.02 = 1 and 100 * 0.02 = 2.
  const Case cases[] = {
      {ForceMode::Impulse, 2, {10, 0, 0}, 5},
      {ForceMode::VelocityChange, 2, {10, 0, 0}, 10},
      {ForceMode::Force, 2, {100, 0, 0}, 1},
      {ForceMode::Acceleration, 2, {100, 0, 0}, 2},
  };
  float x = 0;
  for (const Case& c : cases) {
    // Earlier bodies stay in the world and keep drifting along x, so 10 m of spacing keeps them
    // from touching the next one.
    GameObject& o = Object("Body", {x += 10, 0, 0});
    Sphere(o, 0.5f);
    Rigidbody& rb = Body(o, c.mass);
    rb.useGravity = false;
    rb.angularDrag = 0;
    Run(1);
    rb.AddForce(c.push, c.mode);
    Run(1);
    EXPECT_NEAR(rb.velocity().x, c.expectedSpeed, 1e-3f) << int(c.mode);
  }
}

TEST_F(RigidbodyTest, ForceAtPositionAlsoSpins) {
  GameObject& o = Object("Plank", {0, 0, 0});
  Box(o, {4, 0.2f, 1});
  Rigidbody& rb = Body(o, 1);
  rb.useGravity = false;
  Run(1);
  // The impulse acts 2 m from the centre, so it gives 1 / 1 kg = 1 m/s upwards and a spin about z:
  // (2, 0, 0) x (0, 1, 0) = (0, 0, 2). With an inertia of (4² + 0.2²) / 12 = 1.34 that is about
  // 1.5 rad/s.
  rb.AddForceAtPosition({0, 1, 0}, {2, 0, 0}, ForceMode::Impulse);
  Run(1);
  EXPECT_NEAR(rb.velocity().y, 1.0f, 1e-3f);
  EXPECT_GT(std::fabs(rb.angularVelocity().z), 0.1f);
}

TEST_F(RigidbodyTest, FrozenAxesDoNotMove) {
  Floor(0);
  GameObject& o = Object("Sled", {0, 0.5f, 0});
  Box(o, {1, 1, 1});
  Rigidbody& rb = Body(o, 1);
  rb.constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation;
  Run(5);
  // Both axes get the same push, so x shows the freeze and z shows that the body is still free to
  // slide. Without friction z would reach 2 m in 0.2 s.
  rb.AddForce({10, 0, 10}, ForceMode::VelocityChange);
  Run(10);
  EXPECT_NEAR(o.transform().position().x, 0.0f, 1e-4f);
  EXPECT_GT(o.transform().position().z, 0.5f);
  EXPECT_TRUE(o.transform().rotation() == Quaternion::identity());
}

TEST_F(RigidbodyTest, MovePositionMovesKinematicBodyAtTheNextStep) {
  GameObject& o = Object("Lift", {0, 0, 0});
  Box(o, {1, 1, 1});
  Rigidbody& rb = Body(o, 1, true);
  rb.MovePosition({0, 2, 0});
  rb.MoveRotation(Quaternion::Euler(0, 90, 0));
  // The move is only queued so far; the pose changes in the step that follows.
  EXPECT_NEAR(o.transform().position().y, 0.0f, 1e-6f);
  Run(1);
  EXPECT_NEAR(o.transform().position().y, 2.0f, 1e-5f);
  EXPECT_TRUE(o.transform().rotation() == Quaternion::Euler(0, 90, 0));
}

TEST_F(RigidbodyTest, ChildCollidersFormOneCompoundBody) {
  Floor(0);
  GameObject& truck = Object("Truck", {0, 3, 0});
  // The body exists before any collider does, so the boxes added to the children below have to be
  // gathered into it later.
  Rigidbody& rb = Body(truck, 1000);
  GameObject& cab = Object("Cab", {0, 3.5f, 2}, &truck.transform());
  Box(cab, {2, 2, 1});
  GameObject& bed = Object("Bed", {0, 3, -1}, &truck.transform());
  Box(bed, {2, 1, 4});
  Run(1);
  EXPECT_EQ(rb.colliders().size(), 2u);
  EXPECT_EQ(cab.GetComponent<Collider>()->attachedRigidbody(), &rb);
  // The 2.5 m drop takes about 0.7 s of these 4 s; the rest is time to settle and fall asleep.
  Run(200);
  // Both shapes reach 0.5 m below the truck's origin, so it comes to rest 0.5 m up.
  EXPECT_NEAR(truck.transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(cab.transform().position().y, 1.0f, 0.05f);
  EXPECT_TRUE(rb.IsSleeping());
}

TEST_F(RigidbodyTest, DisablingTheBodyLeavesItsCollidersAsScenery) {
  GameObject& o = Object("Crate", {0, 5, 0});
  BoxCollider& box = Box(o, {1, 1, 1});
  Rigidbody& rb = Body(o);
  Run(1);
  EXPECT_EQ(box.attachedRigidbody(), &rb);
  rb.SetEnabled(false);
  // The collider lets go of the body at once, without a step in between.
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  float y = o.transform().position().y;
  Run(10);
  EXPECT_FLOAT_EQ(o.transform().position().y, y);
  RaycastHit hit;
  EXPECT_TRUE(physics.Raycast({0, 10, 0}, Vector3::down(), hit));
  EXPECT_EQ(hit.collider, &box);
  rb.SetEnabled(true);
  Run(10);
  EXPECT_LT(o.transform().position().y, y - 0.1f);
}

TEST_F(RigidbodyTest, CenterOfMassFollowsCollidersUntilSet) {
  GameObject& o = Object("Beam", {0, 0, 0});
  GameObject& end = Object("End", {2, 0, 0}, &o.transform());
  Box(end, {1, 1, 1});
  // Kinematic and placed at the origin, the body does not move, so local and world centre of mass
  // can be compared with the same numbers.
  Rigidbody& rb = Body(o, 1, true);
  Run(1);
  EXPECT_TRUE(rb.centerOfMass() == Vector3(2, 0, 0));
  rb.SetCenterOfMass({0, -1, 0});
  EXPECT_TRUE(rb.centerOfMass() == Vector3(0, -1, 0));
  EXPECT_TRUE(rb.worldCenterOfMass() == Vector3(0, -1, 0));
}

}  // namespace
}  // namespace hh::test

namespace hh::test {
namespace {

TEST_F(PhysicsScene, AJointGoesWithEitherOfItsBodies) {
  GameObject& a = Object("a", {0, 5, 0});
  Box(a, {1, 1, 1});
  Body(a);
  GameObject& b = Object("b", {2, 5, 0});
  Box(b, {1, 1, 1});
  Body(b);
  Run(1);
  btRigidBody* ba = a.GetComponent<Rigidbody>()->body();
  btRigidBody* bb = b.GetComponent<Rigidbody>()->body();
  ASSERT_TRUE(ba && bb);
  // Both pivots are the world point (1, 5, 0), so the joint starts without strain. The test owns
  // the joint and Bullet holds just the pointer, so it has to outlive its listing in the world.
  auto joint = std::make_unique<btPoint2PointConstraint>(*ba, *bb, btVector3(1, 0, 0), btVector3(-1, 0, 0));
  physics.bullet().addConstraint(joint.get());
  Run(2);
  world.Destroy(b);
  Run(3);  // stepping with the joint still listed would read the freed body (ASan)
  EXPECT_EQ(physics.bullet().getNumConstraints(), 0);
}

}  // namespace
}  // namespace hh::test
