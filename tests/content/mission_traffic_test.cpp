// Traffic on the mission loop: merged car templates, a closed ring of lanes, cars placed on the right
// and a small draw budget; every mission's truck and trailer start clear of the lanes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/carry_fixture.h"
#include "content/mission/mission_scene.h"
#include "content/mission/mission_traffic.h"
#include "driving/traffic_system.h"
#include "platform/physics/collider.h"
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

TEST_F(MissionTraffic, LanesCloseIntoARingBothWays) {
  Run(5.1);
  GameObject* west = world.FindByPath("Roads/Road-West");
  ASSERT_NE(west, nullptr);
  RoadSegment* start = west->GetComponent<RoadSegment>();
  for (int side = 0; side < 2; ++side) {
    LaneLink at{Ref<RoadSegment>(start), side};
    for (int hop = 0; hop < 4; ++hop) {
      at = at.segment->NextLane(at.side);
      ASSERT_TRUE(at.segment) << "side " << side << " hop " << hop;
      EXPECT_EQ(at.side, side);
    }
    EXPECT_EQ(at.segment.get(), start);
  }
}

TEST_F(MissionTraffic, CarsDriveOnTheRightWithoutOverlapAndTheDrawsStaySmall) {
  ASSERT_NE(traffic, nullptr);
  const size_t before = DrawSlots();
  Run(12);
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
    EXPECT_NEAR(t.position().y, 0.03f, 0.15f) << "on the road, not floating";
    MeshRenderer* ri = cars[i]->GetComponent<MeshRenderer>();
    for (size_t j = i + 1; j < cars.size(); ++j) {
      const Bounds a = ri->worldBounds();
      const Bounds b = cars[j]->GetComponent<MeshRenderer>()->worldBounds();
      const bool overlap = a.min.x < b.max.x && b.min.x < a.max.x && a.min.z < b.max.z && b.min.z < a.max.z;
      EXPECT_FALSE(overlap) << i << " and " << j;
    }
  }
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
