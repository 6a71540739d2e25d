// The mission world: its ground, the built places, the player's start, and a modest draw count.
#include <gtest/gtest.h>

#include <vector>

#include "content/carry_fixture.h"
#include "content/mission/mission_layout.h"
#include "content/mission/mission_scene.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_scene.h"
#include "platform/render/terrain.h"

namespace hh::test {
namespace {

namespace L = content::mission_layout;

class MissionScene : public ::testing::Test {
 protected:
  MissionScene() : world(QuietWorld()) {
    world.SetBuildList({{"Mission", content::BuildMission}});
    world.LoadSceneNow(0);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60.0);
  }
  World world;
};

TEST_F(MissionScene, DrawnGroundAndItsColliderAgree) {
  GameObject* ground = world.FindByPath("Terrain");
  ASSERT_NE(ground, nullptr);
  Terrain* terrain = ground->GetComponent<Terrain>();
  TerrainCollider* collider = ground->GetComponent<TerrainCollider>();
  ASSERT_NE(terrain, nullptr);
  ASSERT_NE(collider, nullptr);
  const Vector3 origin = ground->transform().position();
  // Basin centre, the rim and hill points in each direction.
  const Vector2 points[] = {{0, 0}, {150, 20}, {-260, 90}, {310, -330}, {-450, -480}, {40, 520}};
  float highest = 0;
  for (Vector2 p : points) {
    const Vector3 world_point{p.x, 0, p.y};
    const float drawn = terrain->SampleWorldHeight(world_point);
    const float solid = collider->SampleHeight(p.x - origin.x, p.y - origin.z) + origin.y;
    EXPECT_NEAR(drawn, solid, 0.3f) << p.x << ", " << p.y;
    RaycastHit hit;
    ASSERT_TRUE(PhysicsOf(world)->Raycast({p.x, 200, p.y}, Vector3::down(), hit, 400)) << p.x << ", " << p.y;
    EXPECT_NEAR(hit.point.y, drawn, 0.5f) << "a ray lands on the drawn ground";
    highest = std::max(highest, drawn);
  }
  EXPECT_NEAR(terrain->SampleWorldHeight({0, 0, 0}), 0.0f, 1e-3f) << "the basin is flat";
  EXPECT_GT(highest, 5.0f) << "hills rise round the basin";
}

TEST_F(MissionScene, TreesStandOnTheHillsWithTrunksToHit) {
  Terrain* terrain = world.FindByPath("Terrain")->GetComponent<Terrain>();
  ASSERT_GE(terrain->treeInstanceCount(), 200);
  ASSERT_GE(terrain->terrainData->treePrototypes.size(), 2u);
  for (const TreeInstance& tree : terrain->terrainData->treeInstances) {
    const Vector3 at = terrain->TreeWorldPosition(tree);
    ASSERT_GT(Vector2(at.x, at.z).magnitude(), L::kFlatRadius) << "no tree in the basin";
    ASSERT_NEAR(at.y, terrain->SampleWorldHeight(at), 0.05f) << "on the ground";
  }
  EXPECT_EQ(world.FindByPath("Trees")->transform().childCount(), terrain->treeInstanceCount());
}

TEST_F(MissionScene, PlacesOfTheRouteAreBuilt) {
  GameObject* loading = world.FindByPath("Markers/LoadingPlace");
  GameObject* delivery = world.FindByPath("Markers/DeliveryPlace");
  ASSERT_NE(loading, nullptr);
  ASSERT_NE(delivery, nullptr);
  EXPECT_TRUE(loading->activeInHierarchy());
  EXPECT_FALSE(delivery->activeInHierarchy()) << "shown once the logs are loaded";
  GameObject* refuel = world.FindByPath("FuelStation/RefuelZone");
  ASSERT_NE(refuel, nullptr);
  EXPECT_TRUE(refuel->GetComponent<BoxCollider>()->isTrigger);
  EXPECT_GE(world.FindByPath("Buildings")->transform().childCount(), 8);
  for (const char* name : {"sawmillShed", "warehouse", "house"})
    EXPECT_NE(world.FindByPath(std::string("Buildings/") + name), nullptr) << name;
}

TEST_F(MissionScene, GateHingeTurnedAboutItsOwnZSwingsTheBarOpen) {
  GameObject* hinge = world.FindByPath("Gate/Hinge");
  GameObject* bar = world.FindByPath("Gate/Hinge/bar");
  ASSERT_NE(hinge, nullptr);
  ASSERT_NE(bar, nullptr);
  const Vector3 closed = bar->transform().right();  // the bar reaches along its +X
  EXPECT_NEAR(std::abs(closed.z), 1.0f, 1e-3f) << "closed: across the yard mouth";
  hinge->transform().Rotate({0, 0, -90}, Space::Self);
  const Vector3 open = bar->transform().right();
  EXPECT_NEAR(open.y, 0.0f, 1e-3f) << "it swings level";
  EXPECT_NEAR(std::abs(open.x), 1.0f, 1e-3f) << "open: along the yard";
}

TEST_F(MissionScene, PlayerStartsInTheLayByWithTrailerAndLogs) {
  GameObject* truck = world.FindWithTag("Vehicle");
  ASSERT_NE(truck, nullptr);
  const Vector3 frame = L::kStart + Vector3{0, 1, 0};  // the truck's origin is in its frame, 1 m up
  EXPECT_LT(Vector3::Distance(truck->transform().position(), frame), 0.5f);
  EXPECT_NE(world.FindByPath("Trailer/LoadZone"), nullptr);
  std::vector<GameObject*> all;
  world.FindGameObjectsWithTag("wood", all);
  std::vector<GameObject*> logs;  // the loose ones beside the start; the loading places have their piles
  for (GameObject* log : all)
    if (Vector3::Distance(log->transform().position(), L::kStartLogs) < 20) logs.push_back(log);
  EXPECT_EQ(logs.size(), 4u);
  Frames(90);
  for (GameObject* log : logs) EXPECT_LT(log->transform().position().y, 0.6f) << "the logs lie on the ground";
  for (GameObject* log : all) EXPECT_GT(log->transform().position().y, -0.2f) << "no log falls through";
  EXPECT_NEAR(truck->transform().position().y, frame.y, 0.3f) << "the truck stands on its wheels";
}

TEST_F(MissionScene, DrawCallsStayModest) {
  RenderScene* render = world.GetSystem<RenderScene>();
  ASSERT_NE(render, nullptr);
  size_t calls = 0;
  for (MeshRenderer* r : render->renderers) calls += r->sharedMaterials.size();
  EXPECT_LT(calls, 260u) << render->renderers.size() << " renderers";
  EXPECT_LE(world.FindByPath("StaticProps")->transform().childCount(), 60)
      << "props merged by material and cell";
  EXPECT_TRUE(render->settings.fog);
}

}  // namespace
}  // namespace hh::test
