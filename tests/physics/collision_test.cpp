/*
 * Lets spheres fall or fly into each other and checks the Collision data that ContactLog wrote to
 * the journal. Each receiver sees the contact from its own side: the normal points towards it, and
 * the relative velocity is the other object's velocity minus its own. Objects have to be given a
 * log before the steps that should be recorded.
 */
#include "physics/physics_scene.h"

namespace hh::test {
namespace {

class CollisionTest : public PhysicsScene {};

TEST_F(CollisionTest, LandingReportsRelativeVelocityAndNormalToBothSides) {
  GameObject& floor = Floor(0);
  Log(floor);
  // With a radius of 0.5 the underside starts at 1.5, the drop height used for the expected speed.
  GameObject& ball = Object("Ball", {0, 2, 0});
  Sphere(ball, 0.5f);
  Body(ball);
  Log(ball);
  Run(60);
  ASSERT_EQ(journal.Count("Ball", "CollisionEnter"), 1);
  ASSERT_EQ(journal.Count("Floor", "CollisionEnter"), 1);
  // Refers into journal.entries, so it holds only until more is logged: another Run could make the
  // vector reallocate. The count checked above also rules out a null from First.
  const Collision& onBall = journal.First("Ball", "CollisionEnter")->collision;
  EXPECT_EQ(onBall.gameObject, &floor);
  // The floor has a collider but no Rigidbody.
  EXPECT_EQ(onBall.rigidbody, nullptr);
  EXPECT_EQ(onBall.transform, &floor.transform());
  ASSERT_GE(onBall.contactCount, 1);
  EXPECT_TRUE(onBall.contacts[0].normal == Vector3::up()) << ToString(onBall.contacts[0].normal);
  EXPECT_NEAR(onBall.contacts[0].point.y, 0.0f, 0.05f);
  // A 1.5 m drop: the floor approaches the ball at about sqrt(2 g h).
  EXPECT_NEAR(onBall.relativeVelocity.y, std::sqrt(2 * 9.81f * 1.5f), 0.35f);
  EXPECT_NEAR(onBall.relativeVelocity.x, 0.0f, 1e-3f);

  const Collision& onFloor = journal.First("Floor", "CollisionEnter")->collision;
  EXPECT_EQ(onFloor.gameObject, &ball);
  EXPECT_EQ(onFloor.rigidbody, ball.GetComponent<Rigidbody>());
  ASSERT_GE(onFloor.contactCount, 1);
  EXPECT_TRUE(onFloor.contacts[0].normal == Vector3::down());
  EXPECT_EQ(onFloor.contacts[0].thisCollider, floor.GetComponent<Collider>());
  EXPECT_NEAR(onFloor.relativeVelocity.y, -onBall.relativeVelocity.y, 1e-4f);

  // The fall takes about 0.55 s, or 28 of the 60 steps, which leaves plenty of resting steps to
  // report.
  EXPECT_GT(journal.Count("Ball", "CollisionStay"), 10);
  EXPECT_EQ(journal.Count("Ball", "CollisionExit"), 0);
}

TEST_F(CollisionTest, BouncingOffGivesExit) {
  Floor(0);
  GameObject& ball = Object("Ball", {0, 3, 0});
  SphereCollider& sphere = Sphere(ball, 0.5f);
  sphere.bounciness = 1;
  Body(ball);
  Log(ball);
  Floor(0).GetComponent<Collider>()->bounciness = 1;
  // The underside falls 2.5 m in about 0.71 s, so the first landing comes near step 36 and the
  // ball has time to lift off again.
  Run(60);
  EXPECT_GE(journal.Count("Ball", "CollisionEnter"), 2);
  EXPECT_GE(journal.Count("Ball", "CollisionExit"), 1);
}

TEST_F(CollisionTest, TwoBodiesReportEachOther) {
  GameObject& a = Object("A", {-2, 0, 0});
  Sphere(a, 0.5f);
  Rigidbody& ra = Body(a);
  // Without gravity both spheres stay on the X axis, so the contact normal has no other component.
  ra.useGravity = false;
  Log(a);
  GameObject& b = Object("B", {2, 0, 0});
  Sphere(b, 0.5f);
  Rigidbody& rbB = Body(b);
  rbB.useGravity = false;
  Log(b);
  Run(1);
  ra.SetVelocity({3, 0, 0});
  rbB.SetVelocity({-3, 0, 0});
  // The gap between the surfaces is 4 - 2 * 0.5 = 3 m and closes at 6 m/s, so they meet after
  // about 25 steps.
  Run(40);
  ASSERT_EQ(journal.Count("A", "CollisionEnter"), 1);
  const Collision& onA = journal.First("A", "CollisionEnter")->collision;
  EXPECT_EQ(onA.rigidbody, &rbB);
  // B's velocity minus A's: -3 - 3 = -6.
  EXPECT_NEAR(onA.relativeVelocity.x, -6.0f, 0.1f);
  EXPECT_TRUE(onA.contacts[0].normal == Vector3::left());
  EXPECT_LT(ra.velocity().x, 0.0f) << "they bounce apart";
}

}  // namespace
}  // namespace hh::test
