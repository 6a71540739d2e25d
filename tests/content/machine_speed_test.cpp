// How a work machine drives flat out on level ground, one row per machine: the pedal held down brings
// it to its own top speed and no further (a grader does not run at a truck's pace), in a reasonable
// time, and with the wheel at full lock it turns round in a circle its work site has room for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/mission/driving_hud.h"
#include "content/mission/machine_rig.h"
#include "content/world_kit.h"
#include "platform/core/world.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_input_provider.h"

namespace hh::test {

// The pedal held down, and the wheel where the test puts it.
class FlatOut : public Behaviour, public VehicleInputProvider {
  HH_CLASS(FlatOut, Behaviour)

 public:
  float steering = 0;
  float Steering() override { return steering; }
  float Throttle() override { return 1; }
  float Brakes() override { return 0; }
  float Handbrake() override { return 0; }
};

HH_BIND(FlatOut) {}

namespace {

// A work machine is never driven at road speed; none is slower than a walk.
constexpr float kMachineSpeedCap = 30;
constexpr float kWalk = 5;
// Metres: a machine turns round within a site some 20 m across.
constexpr float kTurningRadius = 9;

struct SpeedCase {
  content::MachineKind kind;
  const char* name;
  float withinSeconds;  // reaches 90 % of its top speed by then
};

const SpeedCase kSpeeds[] = {
    {content::MachineKind::Excavator, "Excavator", 6},
    {content::MachineKind::Grader, "Grader", 12},
    {content::MachineKind::LogLoader, "LogLoader", 12},
    {content::MachineKind::Tractor, "Tractor", 12},
};

WorldOptions Quiet() {
  WorldOptions o;
  o.echoLog = false;
  o.captureLog = true;
  return o;
}

class MachineSpeed : public ::testing::TestWithParam<SpeedCase> {
 protected:
  MachineSpeed() {
    content::EnsureSceneSystems(world);
    content::SpawnBlock(world, "Ground", {400, 1, 800}, palette.Get("dirt"), {{0, -0.5f, 350}});
    const content::DrivingHud hud = content::BuildDrivingHud(world);
    content::MachineSpawn spawn;
    spawn.kind = GetParam().kind;
    rig = content::SpawnMachine(world, palette, hud, spawn);
    rig.controller->inputSource = Ref<GameObject>(&world.CreateObject("Foot"));
    foot = &rig.controller->inputSource->AddComponent<FlatOut>();
  }
  float Seconds(float s) {
    float fastest = 0;
    for (int i = 0; i < int(s * 60); ++i) {
      world.Tick(1.0 / 60);
      fastest = std::max(fastest, rig.controller->speedKmh());
    }
    return fastest;
  }

  World world{Quiet()};
  content::MaterialPalette palette;
  content::MachineRig rig;
  FlatOut* foot = nullptr;
};

TEST_P(MachineSpeed, ThePedalHeldDownReachesTheMachinesTopSpeedAndNoMore) {
  const SpeedCase& c = GetParam();
  const float top = content::TopSpeedKmhOf(c.kind);
  ASSERT_GT(top, kWalk);
  ASSERT_LE(top, kMachineSpeedCap);
  float seconds = 0;
  while (seconds < c.withinSeconds && rig.controller->speedKmh() < 0.9f * top)
    seconds += 0.25f, Seconds(0.25f);
  EXPECT_GE(rig.controller->speedKmh(), 0.9f * top) << "after " << seconds << " s";
  const float fastest = std::max(rig.controller->speedKmh(), Seconds(20));
  EXPECT_LE(fastest, top * 1.04f) << "the governor holds it";
  EXPECT_GE(rig.controller->speedKmh(), 0.9f * top) << "and it keeps going";
  EXPECT_GE(rig.controller->gear(), 1);
}

TEST_P(MachineSpeed, FullLockAtTopSpeedTurnsItRoundInASmallCircle) {
  for (const float side : {-1.0f, 1.0f}) {
    SCOPED_TRACE(side);
    foot->steering = 0;
    Seconds(GetParam().withinSeconds + 2);
    foot->steering = side;
    Seconds(2);  // the wheels turn to their lock and the machine settles into its circle
    const Vector3 from = rig.root->transform().forward();
    Seconds(1);
    const Vector3 to = rig.root->transform().forward();
    const float yawRate = std::acos(std::clamp(Vector3::Dot(from, to), -1.0f, 1.0f));  // radians in 1 s
    const float speed = rig.controller->speed();
    ASSERT_GT(yawRate, 0.05f);
    EXPECT_GT(speed * 3.6f, 0.5f * content::TopSpeedKmhOf(GetParam().kind)) << "it keeps going round";
    EXPECT_LT(speed / yawRate, kTurningRadius) << "turning radius in metres";
    EXPECT_GT(Vector3::Cross(from, to).y * side, 0) << "it turns the way the wheel is turned";
  }
}

INSTANTIATE_TEST_SUITE_P(Machines, MachineSpeed, ::testing::ValuesIn(kSpeeds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hh::test
