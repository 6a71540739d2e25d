// The player's rig, trailer hooked on, driven from the keyboard up a long steep hillside: the hills
// round the forest camps are that steep, and a truck that stalls on them strands a new player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>

#include "app/scenario_player.h"
#include "app/script.h"
#include "content/mission/driving_hud.h"
#include "content/mission/player_rig.h"
#include "content/testdrive_fixture.h"
#include "content/world_kit.h"
#include "platform/core/world.h"
#include "platform/vehicle/vehicle_controller.h"

namespace hh::test {
namespace {

constexpr float kSlopeFoot = 25;     // z where the climb starts, ahead of the truck's nose
constexpr float kSlopeLength = 140;  // metres along the slope

struct Hill {
  float grade;     // rise per metre
  float climbed;   // metres along the slope the rig must have climbed...
  double seconds;  // ...within this many seconds of pulling away at its foot
};

WorldOptions Quiet() {
  WorldOptions o;
  o.echoLog = false;
  o.captureLog = true;
  return o;
}

class HillClimb : public ::testing::TestWithParam<Hill> {
 protected:
  void SetUp() override {
    const float grade = GetParam().grade;
    world.SetBuildList(
        {{"Hill", [grade](World& w) {
            content::EnsureSceneSystems(w);
            content::MaterialPalette palette;
            content::SpawnBlock(w, "Ground", {60, 1, 400}, palette.Get("grass"), {{0, -0.5f, 0}});
            // A slab whose top face rises from the ground at kSlopeFoot towards +Z.
            const float a = std::atan(grade);
            const Quaternion tilt = Quaternion::Euler(-a * math::kRad2Deg, 0, 0);
            const Vector3 mid = Vector3{0, 0, kSlopeFoot} + tilt * Vector3{0, -0.5f, kSlopeLength * 0.5f};
            content::SpawnBlock(w, "Slope", {20, 1, kSlopeLength}, palette.Get("grass"), {mid, tilt});
            const content::DrivingHud hud = content::BuildDrivingHud(w);
            content::SpawnPlayerRig(w, palette, hud, {{0, 0, 0}, Quaternion::identity()});
          }}});
    world.LoadSceneNow(0);
    Frames(30);  // settle on the springs
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60.0);
  }
  int Play(std::string_view script) {
    return app::ScenarioPlayer(world, host, out).Run(app::ParseScript(script));
  }

  World world{Quiet()};
  TickHost host{world};
  std::ostringstream out;
};

TEST_P(HillClimb, PullsTheEmptyTrailerUpAHillsideWithoutStalling) {
  const Hill hill = GetParam();
  GameObject& truck = *world.FindWithTag("Vehicle");
  const VehicleController& drive = *truck.GetComponent<VehicleController>();
  // E puts the lever at forward; W is the pedal, held all the way.
  ASSERT_EQ(Play("key down E\nframes 1\nkey up E\nkey down W\n"), 0) << out.str();
  double t = 0, lowest = 1e9;
  while (truck.transform().position().z < kSlopeFoot + 2 && t < 30) Frames(1), t += 1.0 / 60;
  ASSERT_LT(t, 30) << "never reached the foot of the hill";
  const double limit = t + hill.seconds;
  const float along = hill.climbed * std::cos(std::atan(hill.grade));
  while (truck.transform().position().z < kSlopeFoot + along && t < limit) {
    Frames(1);
    t += 1.0 / 60;
    if (truck.transform().position().z > kSlopeFoot + 20) lowest = std::min(lowest, double(drive.speedKmh()));
  }
  EXPECT_GE(truck.transform().position().z, kSlopeFoot + along)
      << "stalled " << (truck.transform().position().z - kSlopeFoot) << " m in at " << drive.speedKmh()
      << " km/h in gear " << drive.gear();
  EXPECT_GT(lowest, 3) << "km/h at the slowest once the whole rig is on the slope";
}

// 15 % is a steep road; 25 % the grass beside the roads' cuttings and round the camps.
INSTANTIATE_TEST_SUITE_P(Grades, HillClimb, ::testing::Values(Hill{0.15f, 60, 30}, Hill{0.25f, 60, 40}),
                         [](const ::testing::TestParamInfo<Hill>& info) {
                           return "Percent" + std::to_string(int(std::lround(info.param.grade * 100)));
                         });

}  // namespace
}  // namespace hh::test
