#include "physics/physics_scene.h"

namespace hh::test {
namespace {

// A kinematic bucket with a floor, a back wall and two side walls, open towards +Z, and a loose
// crate inside it parented to it the way carrying zones parent logs.
class CarriedBodyTest : public PhysicsScene {
 protected:
  void SetUp() override {
    Floor(-10);
    bucket = &Object("Bucket", {0, 2, 0});
    Body(*bucket, 100, true);
    Transform* b = &bucket->transform();
    Box(Object("Floor", {0, 1.9f, 0}, b), {2, 0.2f, 2});
    Box(Object("Back", {0, 2.5f, -1.1f}, b), {2.4f, 1.2f, 0.2f});
    Box(Object("Left", {-1.1f, 2.5f, 0}, b), {0.2f, 1.2f, 2});
    Box(Object("Right", {1.1f, 2.5f, 0}, b), {0.2f, 1.2f, 2});
    crate = &Object("Crate", {0, 2.3f, 0}, b);
    Box(*crate, {0.6f, 0.6f, 0.6f});
    crateBody = &Body(*crate, 1);
    Run(30);
  }
  Vector3 CrateInBucket() const {
    return bucket->transform().InverseTransformPoint(crate->transform().position());
  }

  GameObject* bucket = nullptr;
  GameObject* crate = nullptr;
  Rigidbody* crateBody = nullptr;
};

TEST_F(CarriedBodyTest, SettlesOnTheBucketFloor) {
  EXPECT_NEAR(CrateInBucket().y, 0.3f, 0.03f);
  EXPECT_NEAR(crateBody->velocity().magnitude(), 0.0f, 0.05f);
}

TEST_F(CarriedBodyTest, RidesWhenTheBucketMovesAndStops) {
  const Vector3 start = CrateInBucket();
  for (int i = 0; i < 100; ++i) {
    bucket->transform().Translate({0.04f, 0.01f, 0.03f}, Space::World);  // 2.5 m/s, climbing a little
    world.Tick(kStep);
    ASSERT_LT((CrateInBucket() - start).magnitude(), 0.05f) << "frame " << i;
  }
  EXPECT_NEAR(crate->transform().position().x, 4.0f, 0.05f);
  EXPECT_NEAR(crateBody->velocity().x, 2.0f, 0.1f) << "a carried body moves with its carrier";
  Run(20);  // the bucket stops; the crate stops with it
  EXPECT_LT((CrateInBucket() - start).magnitude(), 0.05f);
  EXPECT_NEAR(crateBody->velocity().magnitude(), 0.0f, 0.05f);
}

TEST_F(CarriedBodyTest, RidesWhileTheBucketTurnsSlowly) {
  const Vector3 start = CrateInBucket();
  for (int i = 0; i < 90; ++i) {
    bucket->transform().Rotate({0, 1, 0}, 1.0f, Space::World);
    world.Tick(kStep);
  }
  EXPECT_LT((CrateInBucket() - start).magnitude(), 0.05f);
}

TEST_F(CarriedBodyTest, SlidesOutWhenTheBucketTipsOver) {
  for (int i = 0; i < 45; ++i) {
    bucket->transform().Rotate({1, 0, 0}, 2.0f, Space::World);  // open side turns down
    world.Tick(kStep);
  }
  Run(50);
  EXPECT_GT(CrateInBucket().z, 1.5f) << "the crate left through the open side";
  EXPECT_LT(crate->transform().position().y, 0.0f) << "and fell";
  EXPECT_EQ(crate->transform().parent(), &bucket->transform()) << "physics never re-parents";
}

TEST_F(CarriedBodyTest, ReleasedBodyKeepsItsWorldVelocity) {
  for (int i = 0; i < 20; ++i) {
    bucket->transform().Translate({0.04f, 0, 0}, Space::World);
    world.Tick(kStep);
  }
  crate->transform().SetParent(nullptr);
  bucket->transform().Translate({0.04f, 0, 0}, Space::World);
  world.Tick(kStep);
  EXPECT_NEAR(crateBody->velocity().x, 2.0f, 0.2f);
}

TEST_F(CarriedBodyTest, CarriedByADynamicParentWithoutDoubleMotion) {
  // Parent the crate under a dynamic cart; physics alone moves both, so the crate is never carried twice.
  GameObject& cart = Object("Cart", {10, -9.5f, 0});
  Box(cart, {3, 1, 3});
  Rigidbody& cartBody = Body(cart, 50);
  Run(20);
  crate->transform().SetParent(&cart.transform());
  crate->transform().SetPosition({10, -8.7f, 0});
  Run(20);
  cartBody.SetVelocity({1, 0, 0});
  Run(10);
  const Vector3 rel = cart.transform().InverseTransformPoint(crate->transform().position());
  EXPECT_NEAR(rel.x, 0.0f, 0.1f);
  EXPECT_NEAR(rel.y, 0.8f, 0.05f);
}

}  // namespace
}  // namespace hh::test
