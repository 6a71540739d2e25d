// The ground jobs' sites in the real mission scene, one row per job: the patch lies flat on its site's
// pad with room to turn round beyond it, the loading zone takes the machine as it reaches the patch's
// near end, the finish lies clear of the work, and the HUD shows the gauge and what to do there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/mission/machine_jobs.h"
#include "content/mission/mission_route.h"
#include "content/mission/mission_terrain.h"
#include "content/mission/road_network.h"
#include "content/mission/work_sites.h"
#include "content/scenes.h"
#include "content/testdrive_fixture.h"
#include "driving/work_gauge.h"
#include "driving/work_spot.h"
#include "platform/core/world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"
#include "shell/guidance_arrow.h"
#include "shell/pref_keys.h"

namespace hh::test {
namespace {

struct SiteCase {
  int mission;
  const char* name;
  const char* patch;
  const char* gaugeText;
  const char* arrowWord;
};

const SiteCase kSites[] = {
    {content::kVillageLane, "VillageLane", "Strip", "LEVELLED 0 %", "LEVEL"},
    {content::kFarmField, "FarmField", "Field", "WORKED 0 %", "WORK"},
};

constexpr float kTurnRoom = 12;  // beyond the patch's far end, for a machine to turn round

bool Inside(const GameObject& zone, Vector3 p) {
  const Vector3 local = zone.transform().InverseTransformPoint(p);
  const Vector3 half = zone.GetComponent<BoxCollider>()->size * 0.5f;
  return std::fabs(local.x) <= half.x && std::fabs(local.z) <= half.z;
}

class WorkSite : public ::testing::TestWithParam<SiteCase> {
 protected:
  WorkSite() : world(WorldOptions{.prefsPath = "", .seed = 5, .echoLog = false, .captureLog = true}) {
    world.SetBuildList(GameScenes());
    prefkeys::Write(world.prefs(), prefkeys::kSavedFuel, 44.0f);
    prefkeys::Write(world.prefs(), prefkeys::kSelectedMission, GetParam().mission);
    world.LoadSceneNow(1);
    for (int i = 0; i < 3; ++i) host.Advance();
  }
  std::string Root() const { return "Missions/Mission" + std::to_string(GetParam().mission) + "/"; }

  World world;
  TickHost host{world};
};

TEST_P(WorkSite, ThePatchLiesFlatOnItsSiteBetweenTheArrivalAndRoomToTurn) {
  const SiteCase& site = GetParam();
  GameObject* patch = world.FindByPath(Root() + "Job/" + site.patch);
  ASSERT_NE(patch, nullptr);
  ASSERT_TRUE(patch->activeInHierarchy());
  const WorkSpot& spot = *patch->GetComponent<WorkSpot>();
  EXPECT_EQ(spot.workedCells(), 0);
  EXPECT_EQ(patch->GetComponent<MeshFilter>()->sharedMesh->data().vertices.size(),
            size_t(spot.cellCount()) * 4);
  EXPECT_NE(world.FindByPath(Root() + "Job/Stakes"), nullptr);

  // Flat: the ground under every corner and the middle is within a few centimetres of the patch's plane.
  const content::GroundGrid& ground = content::GroundGrid::Of(world);
  const Transform& t = patch->transform();
  const Vector2 half = spot.size * 0.5f;
  for (Vector3 local : {Vector3{-half.x, 0, -half.y}, Vector3{half.x, 0, -half.y},
                        Vector3{-half.x, 0, half.y}, Vector3{half.x, 0, half.y}, Vector3{0, 0, 0}}) {
    const Vector3 p = t.TransformPoint(local);
    EXPECT_NEAR(ground.HeightAt(p.x, p.z), p.y, 0.05f) << local.x << ", " << local.z;
  }
  // On the site's pad, with room to turn round beyond the far end.
  const content::PlaceFrame f =
      content::FrameOf(content::RoadNetwork::Of(world), content::PlanOf(site.mission).loading);
  for (float side : {-1.0f, 1.0f}) {
    const Vector3 inSite =
        Quaternion::Inverse(f.rotation) * (t.TransformPoint({side * half.x, 0, half.y}) - f.mouth);
    EXPECT_LE(std::fabs(inSite.x), f.size.x * 0.5f - 3);
    EXPECT_LE(inSite.z, f.size.y - kTurnRoom);
  }
  // Reaching the near end is arriving at the work; the finish lies clear of the patch.
  GameObject& loading = *world.FindByPath(Root() + "LoadingZone");
  GameObject& finish = *world.FindByPath(Root() + "FinishZone");
  EXPECT_TRUE(Inside(loading, t.TransformPoint({0, 0, -half.y + 1})));
  EXPECT_FALSE(Inside(loading, content::StartPoseOf(world, site.mission).position))
      << "the machine starts before it arrives";
  for (float x : {-half.x, half.x})
    for (float z : {-half.y, 0.0f, half.y}) EXPECT_FALSE(Inside(finish, t.TransformPoint({x, 0, z})));
}

TEST_P(WorkSite, TheHudShowsTheGaugeAndWhatToDoThere) {
  const SiteCase& site = GetParam();
  GameObject* gauge = world.FindByPath("Canvas/ControlPanel/WorkGauge");
  ASSERT_NE(gauge, nullptr);
  EXPECT_TRUE(gauge->activeInHierarchy());
  EXPECT_EQ(world.FindByPath("Canvas/ControlPanel/WorkGauge/Text")->GetComponent<ui::Text>()->text,
            site.gaugeText);
  EXPECT_EQ(gauge->GetComponent<WorkGauge>()->spot.get(),
            world.FindByPath(Root() + "Job/" + site.patch)->GetComponent<WorkSpot>());
  const GuidanceArrow* arrow =
      world.FindByPath("Canvas/ControlPanel/GuidanceArrow")->GetComponent<GuidanceArrow>();
  EXPECT_EQ(arrow->loadingWord, site.arrowWord);
  EXPECT_EQ(world.FindByPath("Canvas/ControlPanel/GuidanceArrow/Face/Stage")->GetComponent<ui::Text>()->text,
            site.arrowWord);
}

INSTANTIATE_TEST_SUITE_P(Jobs, WorkSite, ::testing::ValuesIn(kSites),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hh::test
