/*
 * Asks physics what rays, lines, swept boxes and spheres meet, and checks which colliders come
 * back, in what order and at what distance. Each test places its objects and runs a step before
 * the first query, because queries answer from what the last step took in. Most shapes are unit
 * cubes, so a face lies 0.5 from its object's centre and the expected distances follow from that.
 */
#include "physics/physics_scene.h"

namespace hh::test {
namespace {

class QueryTest : public PhysicsScene {
 protected:
  GameObject& Crate(const std::string& name, Vector3 at, int layer = 0, bool trigger = false) {
    GameObject& o = Object(name, at);
    o.SetLayer(layer);
    Box(o, {1, 1, 1}, trigger);
    return o;
  }
};

TEST_F(QueryTest, RaycastReturnsTheFirstHit) {
  // Created out of distance order, so neither the first nor the last one made is the right answer.
  Crate("Far", {0, 0, 15});
  GameObject& near = Crate("Near", {0, 0, 5});
  Crate("Middle", {0, 0, 10});
  Run(1);
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, Vector3::forward(), hit));
  EXPECT_EQ(hit.collider, near.GetComponent<Collider>());
  EXPECT_EQ(hit.transform, &near.transform());
  EXPECT_EQ(hit.rigidbody, nullptr);
  // The centre at 5 less half the crate's depth.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_TRUE(hit.point == Vector3(0, 0, 4.5f));
  EXPECT_TRUE(hit.normal == Vector3::back());
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, Vector3::forward(), hit, 4.0f)) << "beyond maxDistance";
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, Vector3::back(), hit));
  // A zero direction gives no ray to follow and counts as a miss.
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, Vector3::zero(), hit));
}

TEST_F(QueryTest, RaycastAllIsNearestFirst) {
  Crate("C", {0, 0, 15});
  Crate("A", {0, 0, 5});
  Crate("B", {0, 0, 10});
  Run(1);
  // Starts with a leftover element: a size of 3 afterwards shows that the call replaces the
  // contents and does not append.
  std::vector<RaycastHit> hits{RaycastHit{}};
  ASSERT_EQ(physics.RaycastAll({0, 0, 0}, Vector3::forward(), hits), 3);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].transform->gameObject().name(), "A");
  EXPECT_EQ(hits[1].transform->gameObject().name(), "B");
  EXPECT_EQ(hits[2].transform->gameObject().name(), "C");
  // The near faces are at 4.5, 9.5 and 14.5, so a limit of 12 drops the last.
  EXPECT_EQ(physics.RaycastAll({0, 0, 0}, Vector3::forward(), hits, 12), 2);
}

// A box swept past a crate that only its edge meets, and through a row: a ray down the middle sees
// none of them.
TEST_F(QueryTest, BoxCastAllFindsWhatTheSweptBoxMeetsNearestFirst) {
  Crate("Edge", {1.2f, 0, 6});  // spans x 0.7 .. 1.7; the box reaches 0.8
  // Spans x -1.7 to -0.7, so the box, reaching -0.8, catches it by 0.1.
  Crate("Far", {-1.2f, 0, 12});
  Crate("Zone", {0, 0, 3}, 0, true);
  // Starts at x 2.5, well outside the sweep, so it must not be reported.
  Crate("Side", {3, 0, 4});
  Run(1);
  std::vector<RaycastHit> hits;
  // Along x 0 there is only the zone, and triggers are switched off here.
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, Vector3::forward(), 20, ~0, false));
  // The second argument holds half extents: this box is 1.6 wide, 0.8 high and 0.4 deep.
  ASSERT_EQ(physics.BoxCastAll({0, 0, 0}, {0.8f, 0.4f, 0.2f}, Quaternion::identity(), Vector3::forward(),
                               hits, 20, ~0, false),
            2);
  EXPECT_EQ(hits[0].transform->gameObject().name(), "Edge");
  EXPECT_NEAR(hits[0].distance, 5.3f, 0.05f);  // its near face at z 5.5, less the box's half depth
  EXPECT_NEAR(hits[0].normal.z, -1, 1e-3f);
  EXPECT_EQ(hits[1].transform->gameObject().name(), "Far");
  EXPECT_EQ(
      physics.BoxCastAll({0, 0, 0}, {0.8f, 0.4f, 0.2f}, Quaternion::identity(), Vector3::forward(), hits, 20),
      3)
      << "the trigger counts when asked";
  // The box touches the zone after 2.5 - 0.2 = 2.3 m, but the nearest solid crate only after 5.3
  // m.
  EXPECT_EQ(
      physics.BoxCastAll({0, 0, 0}, {0.8f, 0.4f, 0.2f}, Quaternion::identity(), Vector3::forward(), hits, 5),
      1)
      << "only the zone lies within 5 m";
  // Turned a quarter round, the box is 1.6 m deep and 0.4 m wide: it slips past both crates.
  EXPECT_EQ(physics.BoxCastAll({0, 0, 0}, {0.8f, 0.4f, 0.2f}, Quaternion::Euler(0, 90, 0), Vector3::forward(),
                               hits, 20, ~0, false),
            0);
}

TEST_F(QueryTest, LinecastHitsTriggersAndRespectsLayerMask) {
  GameObject& zone = Crate("Zone", {5, 0, 0}, 3, true);
  GameObject& wall = Crate("Wall", {10, 0, 0}, 0);
  Run(1);
  RaycastHit hit;
  ASSERT_TRUE(physics.Linecast({0, 0, 0}, {20, 0, 0}, hit));
  EXPECT_EQ(hit.collider, zone.GetComponent<Collider>());
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  // Bit n of the mask stands for layer n, so this leaves out layer 3 alone and the line goes on to
  // the wall.
  ASSERT_TRUE(physics.Linecast({0, 0, 0}, {20, 0, 0}, hit, ~(1 << 3)));
  EXPECT_EQ(hit.collider, wall.GetComponent<Collider>());
  // Neither object is on layer 5.
  EXPECT_FALSE(physics.Linecast({0, 0, 0}, {20, 0, 0}, hit, 1 << 5));
  // The line ends at x 4 and the zone begins at 4.5.
  EXPECT_FALSE(physics.Linecast({0, 0, 0}, {4, 0, 0}, hit)) << "stops short of the zone";
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, Vector3::right(), hit, Physics::kInfinity, ~0, false));
  EXPECT_EQ(hit.collider, wall.GetComponent<Collider>()) << "rays can be told to pass through triggers";
}

TEST_F(QueryTest, RayOnACompoundNamesTheChildAndTheBody) {
  GameObject& truck = Object("Truck", {0, 0, 0});
  // The truck has a body but no collider of its own; the boxes on its two children make up its
  // shape.
  Rigidbody& rb = Body(truck, 10, true);
  GameObject& cab = Object("Cab", {0, 0, 5}, &truck.transform());
  cab.SetLayer(2);
  Box(cab, {1, 1, 1});
  GameObject& bed = Object("Bed", {0, 0, 8}, &truck.transform());
  Box(bed, {1, 1, 1});
  Run(1);
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, Vector3::forward(), hit));
  EXPECT_EQ(hit.collider, cab.GetComponent<Collider>());
  EXPECT_EQ(hit.rigidbody, &rb);
  // The transform is that of the body, while the collider names the child that was hit. Without a
  // body, as in the first test, it is the collider's own object.
  EXPECT_EQ(hit.transform, &truck.transform());
  // Leaves out layer 2, the cab's. The bed behind it is still found although both belong to one
  // body.
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, Vector3::forward(), hit, 100, ~(1 << 2)));
  EXPECT_EQ(hit.collider, bed.GetComponent<Collider>()) << "layer masks apply per child collider";
}

TEST_F(QueryTest, QueriesSeeMovedSceneryAfterTheNextStep) {
  GameObject& crate = Crate("Crate", {0, 0, 5});
  Run(1);
  crate.transform().SetPosition({0, 0, 20});
  Run(1);
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, Vector3::forward(), hit));
  // An answer of 4.5 would mean that the query still saw the old place.
  EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
}

TEST_F(QueryTest, OverlapSphereFindsTouchingColliders) {
  GameObject& a = Crate("A", {1, 0, 0});
  // Its near face is at z 0.7 and that of A at x 0.5, both within the radius of 1; Far begins at
  // 4.5.
  GameObject& b = Crate("B", {0, 0, 1.2f}, 0, true);
  Crate("Far", {5, 0, 0});
  Run(1);
  std::vector<Collider*> found;
  EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1.0f, found), 2);
  // Looks the colliders up with find, so the test doesn't depend on the order of the results.
  EXPECT_NE(std::find(found.begin(), found.end(), a.GetComponent<Collider>()), found.end());
  EXPECT_NE(std::find(found.begin(), found.end(), b.GetComponent<Collider>()), found.end());
  // Without triggers only A is left, and it must be at index 0 of the reused vector.
  EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1.0f, found, ~0, false), 1);
  EXPECT_EQ(found[0], a.GetComponent<Collider>());
}

TEST_F(QueryTest, BoundsCoverScaledShape) {
  GameObject& o = Object("Slab", {1, 2, 3});
  o.transform().SetLocalScale({2, 1, 1});
  Box(o, {1, 1, 1});
  Run(1);
  // Bounds are in world space: the scale of 2 doubles the unit box along X only, and the centre is
  // the object's position.
  Bounds b = o.GetComponent<Collider>()->bounds();
  EXPECT_NEAR(b.size().x, 2.0f, 0.01f);
  EXPECT_NEAR(b.size().y, 1.0f, 0.01f);
  EXPECT_TRUE(b.center() == Vector3(1, 2, 3));
}

}  // namespace
}  // namespace hh::test
