// The mission world: its ground under the roads, places and water, the bridges, the trees off the
// roads, the built places, the player's start off the traffic lanes, and a modest draw count.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/carry_fixture.h"
#include "content/mission/mission_layout.h"
#include "content/mission/mission_route.h"
#include "content/mission/mission_scene.h"
#include "content/mission/road_network.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_scene.h"
#include "platform/render/terrain.h"

namespace hh::test {
namespace {

namespace L = content::mission_layout;

// Builds the mission scene on its own in a quiet world and measures it: heights, distances, names
// and counts are compared with the layout and the road network it was made from. The constructor
// has already loaded the scene when a test begins, so most tests read it without a single tick.
// Only the test of the player's start runs physics, through Frames, and only the restart test
// loads the scene a second time. The ground is asked in two ways, by sampling the terrain's height
// and by casting rays at colliders, so that what is drawn and what can be driven on are held
// together.
class MissionScene : public ::testing::Test {
 protected:
  MissionScene() : world(QuietWorld()) {
    // The mission is the only scene in this list, so its index is 0 here.
    world.SetBuildList({{"Mission", content::BuildMission}});
    world.LoadSceneNow(0);
  }
  void Frames(int n) {
    // Fixed steps of a sixtieth of a second, so Frames(90) is a second and a half of game time
    // whatever the speed of the machine.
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
  // The town, the pass, the west hills, the lake's shore and a few points between.
  const Vector2 points[] = {{-150, -250}, {860, 640}, {-900, 300}, {560, -700}, {150, 400}, {-500, -900}};
  float highest = -100;
  for (Vector2 p : points) {
    const Vector3 world_point{p.x, 0, p.y};
    const float drawn = terrain->SampleWorldHeight(world_point);
    // The collider is sampled in the terrain's own coordinates, so the origin is taken off x and z
    // going in and added to the height coming out. The drawn terrain takes a world point and needs
    // neither.
    const float solid = collider->SampleHeight(p.x - origin.x, p.y - origin.z) + origin.y;
    EXPECT_NEAR(drawn, solid, 0.3f) << p.x << ", " << p.y;
    RaycastHit hit;
    // The ray starts at 300, well above the hills, and reaches down to -300. It stops at the first
    // collider, so a hit near the drawn height also shows that nothing solid stands over the
    // point.
    ASSERT_TRUE(PhysicsOf(world)->Raycast({p.x, 300, p.y}, Vector3::down(), hit, 600)) << p.x << ", " << p.y;
    EXPECT_NEAR(hit.point.y, drawn, 0.5f) << "a ray lands on the drawn ground";
    highest = std::max(highest, drawn);
  }
  EXPECT_NEAR(terrain->SampleWorldHeight({-150, 0, -250}), 8.0f, 0.3f) << "the town stands on flat ground";
  EXPECT_GT(highest, 50.0f) << "the pass rises high over the town";
  EXPECT_LT(terrain->SampleWorldHeight({720, 0, -830}), L::kWaterLevel - 1)
      << "the lake's bed is under water";
  EXPECT_LT(terrain->SampleWorldHeight({330, 0, 150}), L::kWaterLevel - 1) << "so is the river's";
}

// Every road lies on its cut or filled band of ground, but where it crosses the river on a deck, whose
// top a ray finds at the road's height with the water below.
TEST_F(MissionScene, RoadsLieOnTheGroundAndCrossTheRiverOnBridges) {
  Terrain* terrain = world.FindByPath("Terrain")->GetComponent<Terrain>();
  const content::RoadNetwork& network = content::RoadNetwork::Of(world);
  ASSERT_EQ(network.bridges().size(), 2u);
  // Widens each span by 4 m at both ends, where the ground falls away from the road towards the
  // river: a bridge from 100 to 140 m leaves out 96 to 144.
  auto onBridge = [&](int road, float metres) {
    for (const content::BridgeSpan& b : network.bridges())
      if (b.road == road && metres >= b.fromMetres - 4 && metres <= b.toMetres + 4) return true;
    return false;
  };
  for (size_t r = 0; r < network.roads().size(); ++r) {
    const content::NetworkRoad& road = network.roads()[r];
    SCOPED_TRACE(road.def->name);
    for (size_t i = 0; i < road.centre.size(); ++i) {
      // Skips both checks below for a point on a deck, as the ground under it is the river's bed.
      // The decks are checked by ray after this loop.
      if (onBridge(int(r), road.along[i])) continue;
      // Where roads meet their bands overlap, each sample taking the nearest road's height; a steep
      // track bends over more than the ground's grid follows.
      const bool nearEnd = road.along[i] < 20 || road.along[i] > road.length() - 20;
      const bool track = road.def->surface == L::Surface::Track;
      // The wider limit near a road's end is tested first, so it holds for tracks as well; away
      // from the ends a track gets 0.2 m and other roads 0.12 m.
      ASSERT_NEAR(terrain->SampleWorldHeight(road.centre[i]), road.centre[i].y,
                  nearEnd ? 0.25f
                  : track ? 0.2f
                          : 0.12f)
          << road.along[i] << " m";
      if (i > 0) {
        // Height gained over metres travelled along the road, up or down alike. The limit of 0.125
        // is one metre in eight: 0.5 m over a 5 m step is 0.1 and passes, 0.7 m is 0.14 and fails.
        const float rise =
            std::fabs(road.centre[i].y - road.centre[i - 1].y) / (road.along[i] - road.along[i - 1]);
        ASSERT_LT(rise, 0.125f) << "no wall to climb at " << road.along[i] << " m";
      }
    }
  }
  for (const content::BridgeSpan& b : network.bridges()) {
    // The ray starts 10 m over the deck's middle and could reach 20 m below it, so a missing deck
    // would let it through to the ground and fail the height check.
    const Vector3 middle = (b.from + b.to) * 0.5f;
    RaycastHit hit;
    ASSERT_TRUE(PhysicsOf(world)->Raycast(middle + Vector3{0, 10, 0}, Vector3::down(), hit, 30));
    EXPECT_NEAR(hit.point.y, middle.y, 0.05f) << "the deck carries the road";
    EXPECT_GT(middle.y, L::kWaterLevel + 3) << "above the water";
    float lowest = 100;
    // Samples the terrain, which knows nothing of the deck, about every twentieth of the span. One
    // point deep enough is all that is asked, since the banks at both ends are higher.
    for (float t = 0; t <= 1; t += 0.05f)
      lowest = std::min(lowest, terrain->SampleWorldHeight(Vector3::Lerp(b.from, b.to, t)));
    EXPECT_LT(lowest, L::kWaterLevel - 1) << "the river flows under it";
  }
}

TEST_F(MissionScene, TreesStandOffTheRoadsWithTrunksToHit) {
  Terrain* terrain = world.FindByPath("Terrain")->GetComponent<Terrain>();
  ASSERT_GE(terrain->treeInstanceCount(), 1500);
  ASSERT_GE(terrain->terrainData->treePrototypes.size(), 2u);
  const content::RoadNetwork& network = content::RoadNetwork::Of(world);
  const auto& trees = terrain->terrainData->treeInstances;
  for (size_t i = 0; i < trees.size(); ++i) {
    const Vector3 at = terrain->TreeWorldPosition(trees[i]);
    // ASSERT ends the test at the first bad tree; with 1500 or more of them, EXPECT could bury the
    // cause under repeated failures.
    ASSERT_NEAR(at.y, terrain->SampleWorldHeight(at), 0.05f) << "on the ground";
    ASSERT_GT(at.y, L::kWaterLevel) << "not in the water";
    // The distance to the roads is checked for every seventh tree only, which makes 215 searches
    // for 1500 trees.
    if (i % 7 == 0) {
      ASSERT_GT(network.DistanceToRoad({at.x, at.z}), L::kPavedWidth * 0.5f + 5) << at.x << ", " << at.z;
    }
  }
  std::vector<CapsuleCollider*> trunks;
  world.FindObjectsOfType(trunks, true);
  // Capsules are used elsewhere in the scene too, so only those below the Trees object count as
  // trunks.
  int underTrees = 0;
  for (CapsuleCollider* c : trunks)
    underTrees += c->transform().IsChildOf(world.FindByPath("Trees")->transform());
  EXPECT_EQ(underTrees, terrain->treeInstanceCount()) << "a trunk for every tree";
}

TEST_F(MissionScene, PlacesOfTheMapAreBuilt) {
  std::vector<BoxCollider*> boxes;
  world.FindObjectsOfType(boxes, true);
  int refuel = 0;
  // Counts a box only if it is a trigger as well as rightly named: a solid box would stop the
  // truck instead of letting it drive in.
  for (BoxCollider* b : boxes) refuel += b->isTrigger && b->gameObject().name() == "RefuelZone";
  EXPECT_EQ(refuel, 3) << "a station in the town, one at the pass, one on the north road";
  EXPECT_NE(world.FindByPath("FuelStation/RefuelZone"), nullptr);
  EXPECT_GE(world.FindByPath("Buildings")->transform().childCount(), 30);
  for (const char* name : {"sawmillShed", "warehouse", "house"})
    EXPECT_NE(world.FindByPath(std::string("Buildings/") + name), nullptr) << name;
  EXPECT_NE(world.FindByPath("Bridge0/Deck"), nullptr);
  EXPECT_NE(world.FindByPath("Bridge1/Deck"), nullptr);
  EXPECT_NE(world.FindByPath("Water"), nullptr);
}

// The log stacks dressing camps and deliveries lie beside the pads, never on the room a truck and
// trailer need to come in, stand at the crane or the finish and turn round.
TEST_F(MissionScene, DecorLogStacksLieOffEveryPad) {
  std::vector<BoxCollider*> boxes;
  world.FindObjectsOfType(boxes, true);
  const content::RoadNetwork& network = content::RoadNetwork::Of(world);
  int stacks = 0;
  for (BoxCollider* box : boxes) {
    if (box->gameObject().name() != "LogPile") continue;
    ++stacks;
    const Transform& t = box->transform();
    for (const L::PlaceDef& place : L::Places()) {
      if (place.kind != L::PlaceKind::LoadingCamp && place.kind != L::PlaceKind::Delivery) continue;
      const content::PlaceFrame f = content::FrameOf(network, place);
      // The three bits of the number choose the sides of the box: corner 5 is binary 101, which
      // gives +x, -y, +z. Counting from 0 to 7 visits each corner once.
      for (int corner = 0; corner < 8; ++corner) {
        const Vector3 half = box->size * 0.5f;
        const Vector3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                            corner & 4 ? half.z : -half.z};
        // Takes the corner from the box to the world, then into the pad's frame, by subtracting
        // the mouth and undoing the pad's rotation. The order matters, as the rotation is about
        // the mouth.
        const Vector3 onPad =
            Quaternion::Inverse(f.rotation) * (t.TransformPoint(box->center + local) - f.mouth);
        // In the pad's frame x runs to both sides of the mouth and z inwards from it: a pad of 40
        // by 60 covers x from -20 to 20 and z from 0 to 60. Height plays no part.
        const bool inside = std::fabs(onPad.x) < f.size.x * 0.5f && onPad.z > 0 && onPad.z < f.size.y;
        EXPECT_FALSE(inside) << "a log stack on the pad of " << place.name << " at " << onPad.x << ", "
                             << onPad.z;
      }
    }
  }
  // Without this count the test would pass on a map where no stack was found at all.
  EXPECT_EQ(stacks, 10) << "eight camps and the two sawmills have their stacks";
}

TEST_F(MissionScene, GateHingeTurnedAboutItsOwnZSwingsTheBarOpen) {
  GameObject* gate = world.FindByPath("Missions/Mission0/Gate");
  GameObject* hinge = world.FindByPath("Missions/Mission0/Gate/Hinge");
  GameObject* bar = world.FindByPath("Missions/Mission0/Gate/Hinge/bar");
  ASSERT_NE(hinge, nullptr);
  ASSERT_NE(bar, nullptr);
  // The gate's forward is the way through it. It lies above the hinge, so it stays put while the
  // bar turns and can be compared with both poses.
  const Vector3 road = gate->transform().forward();
  const Vector3 closed = bar->transform().right();  // the bar reaches along its +X
  EXPECT_NEAR(Vector3::Dot(closed, road), 0.0f, 1e-3f) << "closed: across the camp's mouth";
  // A turn of -90 about the hinge's own Z. The bar stays level only if that axis stands upright in
  // the world, which the check on open.y proves.
  hinge->transform().Rotate({0, 0, -90}, Space::Self);
  const Vector3 open = bar->transform().right();
  EXPECT_NEAR(open.y, 0.0f, 1e-3f) << "it swings level";
  // The absolute value accepts a bar pointing either into the camp or out of it; both leave the
  // way free.
  EXPECT_NEAR(std::fabs(Vector3::Dot(open, road)), 1.0f, 1e-3f) << "open: along the road";
}

TEST_F(MissionScene, PlayerStartsOnTheDepotPadWithTrailerAndLogs) {
  GameObject* truck = world.FindWithTag("Vehicle");
  ASSERT_NE(truck, nullptr);
  const art::Pose start = content::StartPoseOf(world, 0);
  const Vector3 frame = start.position + Vector3{0, 1, 0};  // the truck's origin is in its frame, 1 m up
  EXPECT_LT(Vector3::Distance(truck->transform().position(), frame), 0.5f);
  EXPECT_NE(world.FindByPath("Trailer/LoadZone"), nullptr);
  std::vector<GameObject*> all;
  world.FindGameObjectsWithTag("wood", all);
  // Picked by distance before any tick, so the same logs are followed even if physics rolls one
  // beyond the 20 m.
  std::vector<GameObject*> logs;  // the loose ones beside the start; the camps have their piles
  for (GameObject* log : all)
    if (Vector3::Distance(log->transform().position(), start.position) < 20) logs.push_back(log);
  EXPECT_EQ(logs.size(), 4u);
  // Gives the logs time to drop and the truck time to settle on its suspension; the heights below
  // mean nothing before that.
  Frames(90);
  for (GameObject* log : logs)
    EXPECT_LT(log->transform().position().y, start.position.y + 0.6f) << "the logs lie on the ground";
  for (GameObject* log : all) EXPECT_GT(log->transform().position().y, -3.0f) << "no log falls through";
  EXPECT_NEAR(truck->transform().position().y, frame.y, 0.3f) << "the truck stands on its wheels";
}

// What a frame can draw: the renderers within the fog's reach of the truck (farther ones are culled).
TEST_F(MissionScene, DrawCallsStayModest) {
  RenderScene* render = world.GetSystem<RenderScene>();
  ASSERT_NE(render, nullptr);
  const Vector3 truck = world.FindWithTag("Vehicle")->transform().position();
  size_t calls = 0, near = 0;
  for (MeshRenderer* r : render->renderers) {
    const Bounds b = r->worldBounds();
    // Clamps the truck's position into the box, which gives the box's nearest point: for a box
    // from x 10 to 20 and a truck at 4 it is 10, so 6 away. A truck inside the box gets distance
    // 0.
    const Vector3 closest = Vector3::Min(Vector3::Max(truck, b.min), b.max);
    if (Vector3::Distance(closest, truck) > render->settings.fogEndDistance) continue;
    ++near;
    // Counts one call for each material of a renderer, so an object with three materials costs
    // three.
    calls += r->sharedMaterials.size();
  }
  EXPECT_LT(calls, 280u) << near << " renderers in reach of " << render->renderers.size();
  EXPECT_LE(world.FindByPath("StaticProps")->transform().childCount(), 320)
      << "props merged by material and by square of the map";
  // The count above relies on the fog to hide what lies beyond its end; with fog switched off the
  // limit would say nothing about a frame.
  EXPECT_TRUE(render->settings.fog);
}

// What every mission paints the same (the minimap, the slots' textures) is painted once for the world:
// a restart reuses it, while the scene's materials stay its own.
TEST_F(MissionScene, ARestartReusesThePaintedTexturesNotTheMaterials) {
  // Returns null both for a missing object and for one without a renderer, so the caller can
  // assert once before using it.
  auto drawn = [&](std::string_view name) -> MeshRenderer* {
    GameObject* o = world.Find(name);
    return o ? o->GetComponent<MeshRenderer>() : nullptr;
  };
  // Looks for the asphalt by its material name and skips materials without a texture, because it
  // is the textures that are compared after the restart.
  auto textured = [&] {
    std::vector<MeshRenderer*> renderers;
    world.FindObjectsOfType(renderers, true);
    std::vector<MaterialPtr> out;
    for (MeshRenderer* r : renderers)
      for (const MaterialPtr& m : r->sharedMaterials)
        if (m && m->mainTexture() && m->name == "asphalt") out.push_back(m);
    return out;
  };
  MeshRenderer* map = drawn("MapPlane");
  ASSERT_NE(map, nullptr);
  // The texture and the materials are kept here, before the reload; the renderer itself belongs to
  // the old scene and must not be used afterwards, so it is looked up again.
  const TexturePtr mapTexture = map->sharedMaterial()->mainTexture();
  ASSERT_NE(mapTexture, nullptr);
  const std::vector<MaterialPtr> roads = textured();
  ASSERT_FALSE(roads.empty()) << "the roads' asphalt";

  // Loading the same index again in the same world is the restart; a second World would not show
  // whether painted textures are kept.
  world.LoadSceneNow(0);
  MeshRenderer* mapAgain = drawn("MapPlane");
  ASSERT_NE(mapAgain, nullptr);
  EXPECT_EQ(mapAgain->sharedMaterial()->mainTexture(), mapTexture);
  const std::vector<MaterialPtr> roadsAgain = textured();
  ASSERT_FALSE(roadsAgain.empty());
  // The two checks belong together: different materials show that the scene was really rebuilt,
  // and the same texture behind them shows that the painting was not repeated.
  EXPECT_NE(roadsAgain.front(), roads.front()) << "a new scene, new materials";
  EXPECT_EQ(roadsAgain.front()->mainTexture(), roads.front()->mainTexture());
}

}  // namespace
}  // namespace hh::test
