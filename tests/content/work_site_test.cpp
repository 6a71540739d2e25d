// The ground jobs' sites in the real mission scene, one row per job: the patch lies flat on its site's
// pad with room to turn round beyond it, the loading zone takes the machine as it reaches the patch's
// near end, the finish lies clear of the work; the HUD shows the gauge and what to do there, and the
// machine's tool starts raised and works the ground only once its key has lowered it.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <string_view>

#include "app/scenario_player.h"
#include "app/script.h"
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
  const char* machine;
  const char* lower;  // the key that holds the tool's lever towards the ground
};

const SiteCase kSites[] = {
    {content::kVillageLane, "VillageLane", "Strip", "LEVELLED 0 %", "LEVEL", "Grader", "K"},
    {content::kFarmField, "FarmField", "Field", "WORKED 0 %", "WORK", "Tractor", "K"},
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
  int Play(std::string_view script) { return player.Run(app::ParseScript(script)); }
  WorkSpot& Spot() { return *world.FindByPath(Root() + "Job/" + GetParam().patch)->GetComponent<WorkSpot>(); }
  std::string GaugeText() {
    return world.FindByPath("Canvas/ControlPanel/WorkGauge/Text")->GetComponent<ui::Text>()->text;
  }
  // The working edge's height over the patch's ground.
  float EdgeHeight() {
    const WorkSpot& spot = Spot();
    return spot.transform().InverseTransformPoint(spot.tool->position()).y;
  }
  // Carries the machine (as it stands, facing along the patch) to a spot before the patch's near end.
  std::string CarryBeforeThePatch() {
    const Transform& spot = Spot().transform();
    const Vector3 at = spot.TransformPoint({0, 0, -Spot().size.y * 0.5f - 6});
    const Vector3 from = world.FindByPath(GetParam().machine)->transform().position();
    const content::GroundGrid& ground = content::GroundGrid::Of(world);
    const float y = from.y - ground.HeightAt(from.x, from.z) + ground.HeightAt(at.x, at.z) + 0.05f;
    return std::string("set ") + GetParam().machine + " Transform.position \"(" + std::to_string(at.x) +
           ", " + std::to_string(y) + ", " + std::to_string(at.z) + ")\"\nframes 30\n";
  }

  World world;
  TickHost host{world};
  std::ostringstream out;
  app::ScenarioPlayer player{world, host, out};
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

TEST_P(WorkSite, TheToolStartsRaisedAndWorksOnlyWhenItsKeyHasLoweredIt) {
  const SiteCase& site = GetParam();
  GameObject* gauge = world.FindByPath("Canvas/ControlPanel/WorkGauge");
  ASSERT_NE(gauge, nullptr);
  EXPECT_TRUE(gauge->activeInHierarchy());
  EXPECT_EQ(GaugeText(), site.gaugeText);
  EXPECT_EQ(world.FindByPath("Canvas/ControlPanel/GuidanceArrow/Face/Stage")->GetComponent<ui::Text>()->text,
            site.arrowWord);
  WorkSpot& spot = Spot();
  ASSERT_TRUE(spot.tool);
  EXPECT_EQ(gauge->GetComponent<WorkGauge>()->spot.get(), &spot);

  // Raised, the machine drives the length of the patch and works none of it.
  EXPECT_GT(EdgeHeight(), spot.lowBy + 0.15f);
  const std::string pass = "key down W\nwait 4\nkey up W\nkey down Space\nwait 2\nkey up Space\n";
  ASSERT_EQ(Play(CarryBeforeThePatch() + "key down E\nwait 0.3\nkey up E\n" + pass), 0) << out.str();
  EXPECT_EQ(spot.workedCells(), 0);
  EXPECT_EQ(GaugeText(), site.gaugeText);

  // Its key lowers the tool into the ground's reach (and no deeper than a few centimetres); then the
  // same drive works the cells it passes and the gauge counts them.
  ASSERT_EQ(
      Play(CarryBeforeThePatch() + "key down " + site.lower + "\nwait 2.5\nkey up " + site.lower + "\n"), 0)
      << out.str();
  EXPECT_LE(EdgeHeight(), spot.lowBy);
  EXPECT_GT(EdgeHeight(), -0.1f);
  ASSERT_EQ(Play(pass), 0) << out.str();
  EXPECT_GT(spot.progress(), 0.1f);
  EXPECT_NE(GaugeText(), site.gaugeText);
}

INSTANTIATE_TEST_SUITE_P(Jobs, WorkSite, ::testing::ValuesIn(kSites),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hh::test
