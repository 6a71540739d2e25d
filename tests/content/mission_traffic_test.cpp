// Traffic on the mission world's paved roads: merged car templates, lanes joined at every junction,
// cars placed on the right, on the ground, and a small draw budget; every mission's truck and trailer
// start clear of the lanes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/carry_fixture.h"
#include "content/mission/mission_layout.h"
#include "content/mission/mission_scene.h"
#include "content/mission/mission_terrain.h"
#include "content/mission/mission_traffic.h"
#include "driving/traffic_system.h"
#include "platform/city/traffic_light.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_scene.h"
#include "shell/pref_keys.h"

namespace hh::test {
namespace {

class MissionTraffic : public ::testing::Test {
 protected:
  MissionTraffic() : world(QuietWorld()) {
    world.SetBuildList({{"Mission", content::BuildMission}});
    world.LoadSceneNow(0);
    GameObject* o = world.Find("TrafficSystem");
    traffic = o ? o->GetComponent<TrafficSystem>() : nullptr;
  }
  void Run(double seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) world.Tick(1.0 / 60.0);
  }
  size_t DrawSlots() const {
    size_t calls = 0;
    for (MeshRenderer* r : world.GetSystem<RenderScene>()->renderers) calls += r->sharedMaterials.size();
    return calls;
  }
  std::vector<TrafficCar*> Cars() const {
    std::vector<TrafficCar*> cars;
    world.FindObjectsOfType(cars);
    return cars;
  }
  World world;
  TrafficSystem* traffic = nullptr;
};

TEST_F(MissionTraffic, EachCarTemplateIsOneMeshWithOneMaterial) {
  ASSERT_NE(traffic, nullptr);
  ASSERT_GE(traffic->IaCars.size(), 3u);
  for (const Ref<GameObject>& t : traffic->IaCars) {
    ASSERT_TRUE(t);
    std::vector<MeshRenderer*> renderers;
    t->GetComponentsInChildren(renderers, true);
    ASSERT_EQ(renderers.size(), 1u) << t->name();
    EXPECT_EQ(renderers[0]->sharedMaterials.size(), 1u);
    const MeshFilter* filter = t->GetComponent<MeshFilter>();
    ASSERT_TRUE(filter && filter->sharedMesh);
    EXPECT_GT(filter->sharedMesh->data().indices.size(), 300u);
    const Vector3 size = filter->sharedMesh->bounds().size();
    EXPECT_GT(size.z, 4.0f);
    EXPECT_LT(size.z, 6.0f);
    EXPECT_NE(t->GetComponent<TrafficCar>(), nullptr);
  }
}

// Every lane leads on into another where it ends (a dead end turns round onto the other lane), so a car
// may follow the network as long as it likes.
TEST_F(MissionTraffic, LanesJoinAtEveryJunction) {
  Run(5.1);
  std::vector<RoadSegment*> segments;
  world.FindObjectsOfType(segments);
  ASSERT_GE(segments.size(), 20u);
  for (RoadSegment* road : segments)
    for (int side = 0; side < 2; ++side) {
      const LaneLink& next = road->NextLane(side);
      ASSERT_TRUE(next.segment) << road->gameObject().name() << " side " << side;
      const Vector3 end = road->NodePosition(side, road->waypointCount() - 1);
      const Vector3 start = next.segment->NodePosition(next.side, 0);
      EXPECT_LT(Vector3::Distance(end, start), content::mission_layout::kPavedWidth * 1.3f)
          << road->gameObject().name() << " side " << side << " to " << next.segment->gameObject().name();
    }
  GameObject* street = world.FindByPath("Roads/Road-TownStreet");
  ASSERT_NE(street, nullptr);
  LaneLink at{Ref<RoadSegment>(street->GetComponent<RoadSegment>()), 0};
  std::set<const RoadSegment*> visited;
  for (int hop = 0; hop < 200; ++hop) {
    visited.insert(at.segment.get());
    at = at.segment->NextLane(at.side);
    ASSERT_TRUE(at.segment) << "hop " << hop;
  }
  EXPECT_GE(visited.size(), 5u) << "the lanes lead on through the network";
}

// A car holds itself level at its lane's height (it does not pitch with the road), so its solid box must
// clear the ground under every corner along every lane, over crests, in dips and on the steepest grade,
// with room to spare: a box that scraped the terrain at speed wrecked the car and left it in the road.
TEST_F(MissionTraffic, CarBoxesClearTheGroundAlongEveryLane) {
  constexpr float kRoom = 0.15f;  // metres kept for a car off its lane's middle and the ground's facets
  ASSERT_NE(traffic, nullptr);
  Run(5.1);  // the lanes are laid
  Physics* physics = PhysicsOf(world);
  ASSERT_NE(physics, nullptr);
  std::vector<RoadSegment*> roads;
  world.FindObjectsOfType(roads);
  ASSERT_FALSE(roads.empty());
  std::vector<RaycastHit> hits;
  for (const Ref<GameObject>& t : traffic->IaCars) {
    const BoxCollider* box = t->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    const Vector3 half = box->size * 0.5f;
    const float bottom = box->center.get().y - half.y;
    float worst = -1e9f;
    std::string where;
    for (const RoadSegment* road : roads)
      for (int side = 0; side < 2; ++side)
        for (int k = 0; k + 1 < road->waypointCount(); ++k) {
          const Vector3 a = road->NodePosition(side, k), b = road->NodePosition(side, k + 1);
          const Quaternion heading = road->HeadingAt(side, k);
          const int steps = std::max(1, int(Vector3::Distance(a, b) / 2));
          for (int i = 0; i <= steps; ++i) {
            const Vector3 at = Vector3::Lerp(a, b, float(i) / float(steps));
            for (float sx : {-1.0f, 1.0f})
              for (float sz : {-1.0f, 0.0f, 1.0f}) {
                const Vector3 corner = at + heading * Vector3{box->center.get().x + sx * half.x, bottom,
                                                              box->center.get().z + sz * half.z};
                physics->RaycastAll(corner + Vector3{0, 3, 0}, Vector3::down(), hits, 6, ~0, false);
                for (const RaycastHit& hit : hits) {
                  if (hit.transform->gameObject().name() != "Terrain") continue;
                  const float dig = hit.point.y - corner.y;
                  if (dig > worst) {
                    worst = dig;
                    where = road->gameObject().name() + " side " + std::to_string(side) + " node " +
                            std::to_string(k) + " at " + std::to_string(int(at.x)) + "," +
                            std::to_string(int(at.z));
                  }
                }
              }
          }
        }
    EXPECT_LT(worst, -kRoom) << t->name() << " comes within " << -worst << " m of the ground on " << where;
  }
}

TEST_F(MissionTraffic, CarsDriveOnTheRightWithoutOverlapAndTheDrawsStaySmall) {
  ASSERT_NE(traffic, nullptr);
  Run(1);  // the chosen mission's objects are on
  const size_t before = DrawSlots();
  Run(11);
  const std::vector<TrafficCar*> cars = Cars();
  ASSERT_GT(cars.size(), 0u);
  EXPECT_LE(int(cars.size()), content::kMissionTrafficCars);
  EXPECT_EQ(traffic->nVehicles, int(cars.size()));
  EXPECT_EQ(traffic->playerHits, 0) << "the cars pass the truck at its start";
  EXPECT_LE(DrawSlots(), before + 20);
  GameObject* truck = world.FindWithTag("Vehicle");
  ASSERT_NE(truck, nullptr);
  for (size_t i = 0; i < cars.size(); ++i) {
    const Transform& t = cars[i]->transform();
    const RoadSegment* road = cars[i]->road.get();
    ASSERT_NE(road, nullptr);
    // Right of the way the car drives: the lane node it heads for lies ahead, the centre line to its left.
    const Vector3 ahead = road->NodePosition(cars[i]->side, cars[i]->nextNode) - t.position();
    EXPECT_GT(Vector3::Dot(ahead, t.forward()), -0.5f);
    const float ground = content::GroundGrid::Of(world).HeightAt(t.position().x, t.position().z);
    EXPECT_NEAR(t.position().y, ground + 0.06f, 0.15f) << "on the road, not floating";
    MeshRenderer* ri = cars[i]->GetComponent<MeshRenderer>();
    for (size_t j = i + 1; j < cars.size(); ++j) {
      const Bounds a = ri->worldBounds();
      const Bounds b = cars[j]->GetComponent<MeshRenderer>()->worldBounds();
      const bool overlap = a.min.x < b.max.x && b.min.x < a.max.x && a.min.z < b.max.z && b.min.z < a.max.z;
      EXPECT_FALSE(overlap) << i << " and " << j;
    }
  }
}

// The town's crossing: all four streets stop for lights before it, and the main street and
// the cross street take turns: never is a light of one not red while a light of the other is not red.
TEST_F(MissionTraffic, TheTownCrossingsStreetsTakeTurns) {
  Run(5.1);
  std::vector<TrafficLight*> lights;
  world.FindObjectsOfType(lights);
  ASSERT_EQ(lights.size(), 4u);
  std::vector<bool> mainStreet, wasGreen(lights.size(), false);
  for (const TrafficLight* light : lights) {
    const RoadSegment* road = light->road.get();
    ASSERT_NE(road, nullptr);
    const std::string& name = road->gameObject().name();
    mainStreet.push_back(name == "Road-TownStreet" || name == "Road-TownStreetEast");
    const Vector3 stop = road->NodePosition(light->side, light->node);
    const Vector3 end = road->NodePosition(light->side, road->waypointCount() - 1);
    const float back = Vector3::Distance(stop, end);
    EXPECT_GE(back, 20.0f) << name << ": the stop line leaves room for a truck and trailer turning";
    EXPECT_LT(back, 45.0f) << name << ": the stop line stands by the crossing";
  }
  EXPECT_EQ(std::count(mainStreet.begin(), mainStreet.end(), true), 2);
  // One whole cycle of 25 s, in steps fine enough for its half-second marks.
  for (int frame = 0; frame < 26 * 20; ++frame) {
    world.Tick(1.0 / 20.0);
    bool mainGoes = false, crossGoes = false;
    for (size_t i = 0; i < lights.size(); ++i) {
      const bool goes = lights[i]->phase() != LightPhase::Red;
      (mainStreet[i] ? mainGoes : crossGoes) |= goes;
      if (lights[i]->green()) wasGreen[i] = true;
    }
    ASSERT_FALSE(mainGoes && crossGoes) << "both streets may go at frame " << frame;
  }
  for (size_t i = 0; i < lights.size(); ++i) EXPECT_TRUE(wasGreen[i]) << lights[i]->gameObject().name();
}

// Across the ground, from p to the nearest point of the box.
float ToFootprint(Vector3 p, const Bounds& b) {
  const float dx = std::max({b.min.x - p.x, 0.0f, p.x - b.max.x});
  const float dz = std::max({b.min.z - p.z, 0.0f, p.z - b.max.z});
  return std::hypot(dx, dz);
}

class MissionStart : public ::testing::TestWithParam<int> {};

// The start rule, for any map built with road segments: no lane's centre line passes within half a
// lane width and kClearance of the truck's or the trailer's solid colliders, so no car's path touches
// the standing rig and the truck pulls out onto the road when the player chooses.
TEST_P(MissionStart, TruckAndTrailerStandClearOfEveryLane) {
  constexpr float kClearance = 1.5f;  // metres between a lane's edge and the rig
  World world(QuietWorld());
  world.SetBuildList({{"Mission", content::BuildMission}});
  prefkeys::Write(world.prefs(), prefkeys::kSelectedMission, GetParam());
  world.LoadSceneNow(0);
  for (int i = 0; i < 30; ++i) world.Tick(1.0 / 60);  // the rig settles on its wheels
  std::vector<Bounds> rig;
  for (const char* tag : {"Vehicle", "Trailer"}) {
    std::vector<GameObject*> tagged;
    world.FindGameObjectsWithTag(tag, tagged);
    for (GameObject* o : tagged) {
      std::vector<Collider*> colliders;
      o->GetComponentsInChildren(colliders);
      for (const Collider* c : colliders)
        if (!c->isTrigger) rig.push_back(c->bounds());
    }
  }
  ASSERT_FALSE(rig.empty());
  std::vector<RoadSegment*> roads;
  world.FindObjectsOfType(roads);
  ASSERT_FALSE(roads.empty());
  for (const RoadSegment* road : roads)
    for (int side = 0; side < 2; ++side)
      for (int k = 0; k + 1 < road->waypointCount(); ++k) {
        const Vector3 a = road->NodePosition(side, k), b = road->NodePosition(side, k + 1);
        const int steps = std::max(1, int(std::ceil(Vector3::Distance(a, b) / 0.5f)));
        float nearest = 1e9f;
        for (int i = 0; i <= steps; ++i)
          for (const Bounds& box : rig)
            nearest = std::min(nearest, ToFootprint(Vector3::Lerp(a, b, float(i) / steps), box));
        ASSERT_GE(nearest, std::abs(road->laneWidth) * 0.5f + kClearance)
            << road->gameObject().name() << " side " << side << " from node " << k;
      }
}

INSTANTIATE_TEST_SUITE_P(Missions, MissionStart, ::testing::Range(0, 13));

}  // namespace
}  // namespace hh::test
