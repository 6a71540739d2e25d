// The machine jobs of the real mission scene, one table row each: the set-up (the machine, its lever
// panel, the loading marker, the description), the guidance when the machine reaches its work, the
// work done with the machine's own keys moving the markers on, and the finish zone's park button
// paying the mission. The machine is carried between the places (and to the start of each lane of a
// ground job); the work itself goes through the keys.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/scenario_player.h"
#include "app/script.h"
#include "content/mission/machine_job_sites.h"
#include "content/mission/machine_jobs.h"
#include "content/mission/mission_route.h"
#include "content/mission/mission_terrain.h"
#include "content/mission/work_sites.h"
#include "content/scenes.h"
#include "content/testdrive_fixture.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"
#include "shell/log_attechment_next_mis_info.h"
#include "shell/pref_keys.h"

namespace hh::test {
namespace {

struct JobCase {
  int mission;
  const char* name;
  const char* machinePart;  // what the loading and finish zones see, tagged "Trailer"
  const char* leverPanel;
  const char* work;     // keys that do the job at the work place
  const char* putAway;  // keys that make the machine ready to drive on
  // A ground job: the machine is carried to the near end of each lane of its patch (metres across
  // it) and drives the pass down it with the tool held down by `work`.
  std::vector<float> lanes = {};
  const char* pass = "";
  bool facesTheWork = false;  // set down at the work facing it (else as it stands)
  float workAhead = 0;        // the part's work lies this far ahead of the stance
  // The arrow's word once the work is done: only parking is left, unless a load goes to the finish.
  const char* nextWord = "PARK";
};

constexpr const char* kForward = "key down E\nwait 0.3\nkey up E\n";
// Down a whole lane from 3 m before it at the machine's top speed, stopping in the room beyond it.
constexpr const char* kGraderPass = "key down W\nwait 11\nkey up W\nkey down Space\nwait 2\nkey up Space\n";
constexpr const char* kTractorPass = "key down W\nwait 8.5\nkey up W\nkey down Space\nwait 2\nkey up Space\n";

// One bucket load from the heap ahead into the skip on the right, from the arm at rest and back to it.
#define HH_LOAD_INTO_THE_SKIP                                                                      \
  "key down K\nwait 0.35\nkey up K\nkey down N\nwait 1\nkey up N\nkey down I\nwait 1\nkey up I\n"  \
  "key down L\nwait 2\nkey up L\nkey down M\nwait 1.6\nkey up M\nkey down N\nwait 0.6\nkey up N\n" \
  "key down J\nwait 2\nkey up J\nkey down K\nwait 0.65\nkey up K\nwait 0.3\n"

const JobCase kJobs[] = {
    {content::kGravelRun, "GravelRun", "Truck/dumpBody/Load", "Canvas/ControlPanel/DumpPanel",
     "key down V\nwait 4\nkey up V\nwait 2\n", "key down X\nwait 3\nkey up X\n"},
    {content::kVillageLane,
     "VillageLane",
     "Grader/JobZone",
     "Canvas/ControlPanel/GraderPanel",
     "key down K\nwait 1.5\nkey up K\n",
     "key down I\nwait 1.5\nkey up I\n",
     {-1.6f, 1.6f},
     kGraderPass},
    {content::kFarmField,
     "FarmField",
     "Tractor/JobZone",
     "Canvas/ControlPanel/TractorPanel",
     "key down K\nwait 2\nkey up K\n",
     "key down I\nwait 2\nkey up I\n",
     {-2.1f, 0, 2.1f},
     kTractorPass},
    {content::kQuarryDig,
     "QuarryDig",
     "Excavator/JobZone",
     "Canvas/ControlPanel/ExcavatorPanel",
     HH_LOAD_INTO_THE_SKIP HH_LOAD_INTO_THE_SKIP HH_LOAD_INTO_THE_SKIP HH_LOAD_INTO_THE_SKIP,
     "",
     {},
     "",
     true},
    // The grapple's forks under the rack's logs: tilted back they grip them, and the arm lifts them off.
    {content::kLogYardLift,
     "LogYardLift",
     "LogLoader/JobZone",
     "Canvas/ControlPanel/LogLoaderPanel",
     "key down U\nwait 1\nkey up U\nkey down I\nwait 1.5\nkey up I\nwait 0.5\n",
     "",
     {},
     "",
     true,
     content::kLogRackAhead - 4.0f,  // the grapple's hold reaches 4 m ahead of the loader's middle
     "DELIVER"},                     // the logs go to the deck by the entrance
};

class MachineJob : public ::testing::TestWithParam<JobCase> {
 protected:
  MachineJob() : world(WorldOptions{.prefsPath = "", .seed = 5, .echoLog = false, .captureLog = true}) {
    world.SetBuildList(GameScenes());
    prefkeys::Write(world.prefs(), prefkeys::kSavedFuel, 44.0f);
    prefkeys::Write(world.prefs(), prefkeys::kFuelGet, 1);
    prefkeys::Write(world.prefs(), prefkeys::kGameScore, 100);
  }
  int Play(std::string_view script) { return player.Run(app::ParseScript(script)); }
  bool Shown(std::string_view path) {
    GameObject* o = world.FindByPath(path);
    return o && o->activeInHierarchy();
  }
  std::string ArrowWord() {
    GameObject* o = world.FindByPath("Canvas/ControlPanel/GuidanceArrow/Face/Stage");
    return o ? o->GetComponent<ui::Text>()->text : "<none>";
  }
  std::string Info() {
    GameObject* o = world.FindByPath("Canvas/ControlPanel/InfoPanel/InfoImage/Text");
    return o ? o->GetComponent<ui::Text>()->text : "<none>";
  }
  // Carries the machine so that its part stands over `at`, at the same height above the ground, turned
  // to `yaw` when given.
  std::string CarryTo(Vector3 at, const float* yaw = nullptr) {
    GameObject& vehicle = *world.FindWithTag("Vehicle");
    if (yaw) vehicle.transform().SetRotation(Quaternion::Euler(0, *yaw, 0));
    const Vector3 part = world.FindByPath(GetParam().machinePart)->transform().position();
    const Vector3 truck = vehicle.transform().position();
    const content::GroundGrid& ground = content::GroundGrid::Of(world);
    const float lift = ground.HeightAt(at.x, at.z) - ground.HeightAt(truck.x, truck.z) + 0.05f;
    const Vector3 p = truck + Vector3{at.x - part.x, lift, at.z - part.z};
    return "set " + world.PathOf(vehicle) + " Transform.position \"(" + std::to_string(p.x) + ", " +
           std::to_string(p.y) + ", " + std::to_string(p.z) + ")\"\nframes 30\n";
  }

  World world;
  TickHost host{world};
  std::ostringstream out;
  app::ScenarioPlayer player{world, host, out};
};

TEST_P(MachineJob, StartsGuidesCountsTheWorkAndPaysAtTheFinish) {
  const JobCase& job = GetParam();
  prefkeys::Write(world.prefs(), prefkeys::kSelectedMission, job.mission);
  world.LoadSceneNow(1);
  ASSERT_EQ(Play("frames 3\n"), 0) << out.str();
  const content::MissionRouteData& data = content::MissionRouteDataOf(world);
  const auto& texts = data.guidance[size_t(job.mission)]->missionInsfoString;
  const content::MissionPlan plan = content::PlanOf(job.mission);
  const std::string loadingMarker = std::string("Markers/") + plan.loading;
  const std::string finishMarker =
      std::string("Markers/") + plan.finish + (std::string_view(plan.finish) == plan.loading ? "Finish" : "");

  // Set-up: the machine without the trailer, its levers on the HUD, the way to the work marked.
  EXPECT_FALSE(Shown("Trailer"));
  ASSERT_TRUE(Shown(job.machinePart));
  EXPECT_TRUE(world.FindByPath(job.machinePart)->CompareTag("Trailer"));
  EXPECT_TRUE(Shown(job.leverPanel));
  EXPECT_TRUE(Shown(loadingMarker));
  EXPECT_FALSE(Shown(finishMarker));
  EXPECT_EQ(Info(), data.info->missionAciklama[size_t(job.mission)]);
  LogAttechmentNextMisInfo* counter = content::MissionCounterOf(world, job.mission);
  ASSERT_NE(counter, nullptr);

  // At the work place the guidance says what to do; the job's keys do it.
  const art::Pose stance = content::WorkStanceOf(world, job.mission);
  const float workYaw = stance.rotation.eulerAngles().y;
  ASSERT_EQ(Play(CarryTo(stance.Apply({0, 0, job.workAhead}), job.facesTheWork ? &workYaw : nullptr)), 0)
      << out.str();
  EXPECT_EQ(Info(), texts[1]);
  EXPECT_EQ(ArrowWord(), content::WorkWordOf(job.mission));
  EXPECT_FALSE(counter->isDOne) << "nothing is done by arriving";
  ASSERT_EQ(Play(job.work), 0) << out.str();
  if (const std::optional<content::WorkSiteSpec> site = content::WorkSiteOf(job.mission)) {
    const content::PatchPose patch = content::PatchPoseOf(world, *site);
    ASSERT_EQ(Play(kForward), 0) << out.str();
    for (float lane : job.lanes) {
      ASSERT_EQ(Play(CarryTo(patch.At({lane, 0, -site->size.y * 0.5f - 3}))), 0) << out.str();
      ASSERT_EQ(Play(job.pass), 0) << out.str();
    }
  }
  EXPECT_GE(counter->count, LogAttechmentNextMisInfo::kFullLoad);
  EXPECT_TRUE(counter->isDOne);
  EXPECT_EQ(Info(), texts[2]);
  EXPECT_FALSE(Shown(loadingMarker));
  EXPECT_TRUE(Shown(finishMarker));
  EXPECT_EQ(ArrowWord(), job.nextWord);

  // The finish: the park button shows once the machine's part stands in the zone, and pays.
  ASSERT_EQ(Play(std::string(job.putAway) + "frames 2\n"), 0) << out.str();
  EXPECT_FALSE(Shown("Canvas/ParkButton"));
  ASSERT_EQ(Play(CarryTo(content::FinishSpotOf(world, job.mission))), 0) << out.str();
  ASSERT_TRUE(Shown("Canvas/ParkButton"));
  EXPECT_EQ(ArrowWord(), "PARK");
  // Back at the work and out again: the guidance stays at its last step.
  ASSERT_EQ(Play(CarryTo(stance.Apply({0, 0, job.workAhead}))), 0) << out.str();
  EXPECT_EQ(Info(), texts[2]);
  EXPECT_EQ(ArrowWord(), job.nextWord);
  ASSERT_EQ(Play(CarryTo(content::FinishSpotOf(world, job.mission))), 0) << out.str();
  ASSERT_TRUE(Shown("Canvas/ParkButton"));
  ASSERT_EQ(Play("click Canvas/ParkButton\nframes 2\n"), 0) << out.str();
  EXPECT_TRUE(Shown("Canvas/FinishPanel"));
  EXPECT_EQ(prefkeys::Read(world.prefs(), prefkeys::kGameScore),
            100 + data.info->missionPrice[size_t(job.mission)]);
}

INSTANTIATE_TEST_SUITE_P(Jobs, MachineJob, ::testing::ValuesIn(kJobs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hh::test
