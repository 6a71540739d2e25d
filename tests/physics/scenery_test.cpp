/*
 * Checks colliders that serve as scenery, and what contacts do when objects are reparented or the
 * scene changes. Terrain, mesh and box shapes are probed with rays and falling balls after at
 * least one step, because the step is what carries collider changes into Bullet. CatchWood then
 * reparents objects from inside trigger calls, so contact reports and the transform hierarchy act
 * on each other. The last test swaps whole scenes and reads the contact journal.
 */
#include "physics/physics_scene.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/terrain_collider.h"

namespace hh::test {
namespace {

class SceneryTest : public PhysicsScene {
 protected:
  // 3 x 3 samples over 20 x 20 m with a 4 m hump in the middle.
  TerrainCollider& Hill(GameObject& o) {
    auto& t = o.AddComponent<TerrainCollider>();
    t.resolution = 3;
    t.size = {20, 8, 20};
    // Nine samples for the 3 x 3 grid; the fifth is the middle one, and 0.5 of the 8 m height
    // makes the 4 m hump.
    t.heights = {0, 0, 0, 0, 0.5f, 0, 0, 0, 0};
    return t;
  }
};

TEST_F(SceneryTest, TerrainHeightsMatchRaysAndSampling) {
  // The terrain extends from its corner, so this position centres it on the world origin;
  // SampleHeight counts from the corner, hence the + 10 below.
  GameObject& ground = Object("Terrain", {-10, 0, -10});
  TerrainCollider& terrain = Hill(ground);
  Run(1);
  struct Probe {
    float x, z;
  };
  // The probes cover the hump, a grid line, cell diagonals and a cell's inside. At (-5, -5), the
  // middle of a cell with corners at 0, 0, 0 and 4 m, the height is 2 m or 0 m depending on which
  // diagonal splits the cell, so the ray shape and SampleHeight must split it alike.
  for (Probe p : {Probe{0, 0}, Probe{5, 0}, Probe{-5, -5}, Probe{9, 9}, Probe{-2, -2}, Probe{2, -7}}) {
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({p.x, 50, p.z}, Vector3::down(), hit)) << p.x << "," << p.z;
    EXPECT_NEAR(hit.point.y, terrain.SampleHeight(p.x + 10, p.z + 10), 0.02f) << p.x << "," << p.z;
    EXPECT_EQ(hit.collider, &terrain);
  }
  EXPECT_NEAR(terrain.SampleHeight(10, 10), 4.0f, 1e-5f);
}

TEST_F(SceneryTest, BallRestsOnTerrainHumpTop) {
  GameObject& ground = Object("Terrain", {-10, 0, -10});
  Hill(ground);
  GameObject& ball = Object("Ball", {0, 8, 0});
  Sphere(ball, 0.5f);
  Body(ball);
  Run(30);
  EXPECT_GT(ball.transform().position().y, 4.0f) << "it did not fall through the terrain";
}

TEST_F(SceneryTest, MeshColliderIsSolidAndScaled) {
  auto quad = std::make_shared<MeshData>();
  for (Vector3 p : {Vector3{-5, 0, -5}, Vector3{5, 0, -5}, Vector3{5, 0, 5}, Vector3{-5, 0, 5}})
    quad->vertices.push_back(Vertex{p, Vector3::up(), {}, Color::white()});
  // The winding makes both triangles face up: for the first, (10, 0, 10) x (10, 0, 0) = (0, 100,
  // 0).
  quad->indices = {0, 2, 1, 0, 3, 2};
  GameObject& road = Object("Road", {0, 1, 0});
  road.transform().SetLocalScale({2, 1, 2});
  road.AddComponent<MeshCollider>().SetMesh(quad);
  GameObject& ball = Object("Ball", {8, 4, 0});
  Sphere(ball, 0.5f);
  Body(ball);
  Run(100);
  EXPECT_NEAR(ball.transform().position().y, 1.5f, 0.05f) << "scaled to 20 x 20 m, the mesh is under x = 8";
  RaycastHit hit;
  // Like the ball at x = 8, this ray would miss the unscaled quad, which ends at 5.
  ASSERT_TRUE(physics.Raycast({-9, 5, -9}, Vector3::down(), hit));
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
  EXPECT_TRUE(hit.normal == Vector3::up());
}

TEST_F(SceneryTest, ResizedColliderIsRebuilt) {
  GameObject& crate = Object("Crate", {0, 0, 0});
  BoxCollider& box = Box(crate, {1, 1, 1});
  Run(1);
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 10, 0}, Vector3::down(), hit));
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
  // These are plain field writes, so the next step has to notice them. The top moves from 0.5 to 1
  // + 4 / 2 = 3.
  box.size = {1, 4, 1};
  box.center = {0, 1, 0};
  Run(1);
  ASSERT_TRUE(physics.Raycast({0, 10, 0}, Vector3::down(), hit));
  EXPECT_NEAR(hit.point.y, 3.0f, 1e-3f);
}

// A carrying zone as the game builds them: logs tagged "wood" are parented to the zone while inside.
class CatchWood : public Behaviour {
  HH_CLASS(CatchWood, Behaviour)

 public:
  void OnTriggerEnter(Collider& c) override { Catch(c); }
  // Catching on stay as well parents a log again if something else changed its parent while it was
  // inside.
  void OnTriggerStay(Collider& c) override { Catch(c); }
  void OnTriggerExit(Collider& c) override {
    // Detaches the log from whatever parent it has by now, which need not be this zone.
    if (c.CompareTag("wood")) c.transform().SetParent(nullptr);
  }

 private:
  void Catch(Collider& c) {
    if (c.CompareTag("wood")) c.transform().SetParent(&transform());
  }
};
HH_BIND(CatchWood) {}

TEST_F(SceneryTest, CaughtLogTravelsWithItsCarrier) {
  GameObject& trailer = Object("Trailer", {0, 0, 0});
  Body(trailer, 1000, true);
  Box(Object("Bed", {0, -0.1f, 0}, &trailer.transform()), {3, 0.2f, 6});
  GameObject& zone = Object("Zone", {0, 1, 0}, &trailer.transform());
  Box(zone, {3, 2, 6}, true);
  zone.AddComponent<CatchWood>();
  GameObject& log = Object("Log", {0, 3, 0});
  log.SetTag("wood");
  auto& capsule = log.AddComponent<CapsuleCollider>();
  capsule.radius = 0.2f;
  capsule.height = 4;
  capsule.direction = 2;
  Body(log, 100);
  Run(60);
  ASSERT_EQ(log.transform().parent(), &zone.transform());
  const Vector3 rest = zone.transform().InverseTransformPoint(log.transform().position());
  // The bed's top is at y = 0 and the zone's origin at y = 1, so a log lying on the bed has its
  // centre one radius above -1 in zone space.
  EXPECT_NEAR(rest.y, -1 + 0.2f, 0.05f);
  // 150 moves of 0.06 m make 9 m, more than the zone's 6 m length, so a log left behind would have
  // exited and lost its parent.
  for (int i = 0; i < 150; ++i) {
    trailer.transform().Translate({0, 0, 0.06f}, Space::World);  // 3 m/s forward
    world.Tick(kStep);
  }
  EXPECT_EQ(log.transform().parent(), &zone.transform());
  EXPECT_LT((zone.transform().InverseTransformPoint(log.transform().position()) - rest).magnitude(), 0.1f);
}

TEST_F(SceneryTest, SceneChangeDropsContactsQuietly) {
  world.SetBuildList({SceneDef{"Yard",
                               [this](World& w) {
                                 GameObject& zone = w.CreateObject("Zone");
                                 zone.AddComponent<BoxCollider>().isTrigger = true;
                                 Log(zone);
                                 GameObject& ball = w.CreateObject("Ball");
                                 ball.AddComponent<SphereCollider>();
                                 ball.AddComponent<Rigidbody>().isKinematic = true;
                               }},
                      SceneDef{"Empty", [](World&) {}}});
  world.LoadSceneNow(0);
  Run(3);
  // The two shapes overlap from the start: the first step gives the enter, the next two a stay
  // each.
  ASSERT_EQ(journal.Count("Zone", "TriggerStay"), 2);
  world.LoadScene(1);
  Run(3);
  EXPECT_EQ(journal.Count("Zone", "TriggerExit"), 0) << "a scene change is not an exit";
  world.LoadScene(0);
  Run(2);
  // One enter per visit to the yard: the reloaded scene starts without contacts from the first
  // visit.
  EXPECT_EQ(journal.Count("Zone", "TriggerEnter"), 2);
}

}  // namespace
}  // namespace hh::test
