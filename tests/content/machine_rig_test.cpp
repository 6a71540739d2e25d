// A machine job's machine as the player's vehicle in the real mission scene, one row per machine: it
// stands in for the truck (tag "Vehicle", no trailer), its lever panel is up while it is driven, its
// levers move its joints by their keys, the pedal drives it, the camera button reaches its cockpit, and
// getting out puts the panel away with the other driving controls.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "app/scenario_player.h"
#include "app/script.h"
#include "content/mission/cab_interior.h"
#include "content/mission/camera_view_switch.h"
#include "content/mission/machine_rig.h"
#include "content/scenes.h"
#include "content/testdrive_fixture.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/vehicle_controller.h"
#include "shell/pref_keys.h"

namespace hh::test {
namespace {

struct MachineCase {
  int mission;
  const char* name;      // the machine's object
  const char* panel;     // its lever panel
  const char* part;      // a part one of its levers moves
  const char* leverKey;  // the key that holds that lever
};

const MachineCase kMachines[] = {
    {4, "Excavator", "Canvas/ControlPanel/ExcavatorPanel", "Excavator/SlewMount/Slew/Upright/upper/boom",
     "K"},
    {7, "Grader", "Canvas/ControlPanel/GraderPanel", "Grader/bladeLift", "K"},  // starts raised
    {11, "LogLoader", "Canvas/ControlPanel/LogLoaderPanel", "LogLoader/loaderArm", "I"},
    {12, "Tractor", "Canvas/ControlPanel/TractorPanel", "Tractor/implement", "K"},  // starts raised
};

class MachineRig : public ::testing::TestWithParam<MachineCase> {
 protected:
  MachineRig() : world(WorldOptions{.prefsPath = "", .seed = 5, .echoLog = false, .captureLog = true}) {
    world.SetBuildList(GameScenes());
    prefkeys::Write(world.prefs(), prefkeys::kSavedFuel, 44.0f);
    prefkeys::Write(world.prefs(), prefkeys::kSelectedMission, GetParam().mission);
    world.LoadSceneNow(1);
  }
  int Play(std::string_view script) { return player.Run(app::ParseScript(script)); }
  bool Shown(std::string_view path) {
    GameObject* o = world.FindByPath(path);
    return o && o->activeInHierarchy();
  }
  Transform& T(std::string_view path) { return world.FindByPath(path)->transform(); }

  World world;
  TickHost host{world};
  std::ostringstream out;
  app::ScenarioPlayer player{world, host, out};
};

TEST_P(MachineRig, StandsInForTheTruckWithItsLeversAndDrives) {
  const MachineCase& m = GetParam();
  ASSERT_EQ(Play("frames 30\n"), 0) << out.str();
  GameObject* vehicle = world.FindWithTag("Vehicle");
  ASSERT_NE(vehicle, nullptr);
  EXPECT_EQ(vehicle->name(), m.name);
  EXPECT_EQ(world.FindByPath("Truck"), nullptr);
  EXPECT_FALSE(Shown("Trailer"));
  EXPECT_TRUE(Shown(m.panel));
  ASSERT_EQ(content::MachineOf(m.mission).has_value(), true);
  EXPECT_EQ(std::string(content::MachineName(*content::MachineOf(m.mission))), m.name);

  // A held lever key turns its part; let go, the part stays where it is.
  const Quaternion before = T(m.part).localRotation();
  ASSERT_EQ(Play(std::string("key down ") + m.leverKey + "\nwait 0.5\nkey up " + m.leverKey + "\nframes 2\n"),
            0)
      << out.str();
  const Quaternion moved = T(m.part).localRotation();
  EXPECT_GT(Quaternion::Angle(before, moved), 3.0f) << m.part;
  ASSERT_EQ(Play("wait 0.5\n"), 0) << out.str();
  EXPECT_LT(Quaternion::Angle(moved, T(m.part).localRotation()), 0.01f) << "the joint holds when let go";

  // The pedal drives it the way it faces; the engine runs as the mission starts.
  VehicleController* controller = vehicle->GetComponent<VehicleController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(controller->engineRunning());
  const Vector3 start = vehicle->transform().position();
  const Vector3 forward = vehicle->transform().forward();
  ASSERT_EQ(Play("key down W\nwait 4\nkey up W\n"), 0) << out.str();
  const Vector3 moved3 = vehicle->transform().position() - start;
  EXPECT_GT(Vector3::Dot(moved3, forward), 4.0f) << "pedal held 4 s";
  EXPECT_GT(controller->speedKmh(), 3.0f);
  ASSERT_EQ(Play("key down Space\nwait 3\nkey up Space\n"), 0) << out.str();
  EXPECT_LT(controller->speedKmh(), 1.0f);

  // The camera button's cockpit view sits in the machine's cab.
  ASSERT_EQ(Play("click Canvas/ControlPanel/CameraButton\nframes 10\n"), 0) << out.str();
  const CameraViewSwitch* views =
      world.FindByPath("Canvas/ControlPanel/CameraButton")->GetComponent<CameraViewSwitch>();
  ASSERT_TRUE(views && views->cockpit);
  const Transform* seat = views->cockpit.get();
  while (seat && seat != &vehicle->transform()) seat = seat->parent();
  EXPECT_NE(seat, nullptr) << "the cockpit is the machine's";
  const Vector3 eye = views->cockpit->position();
  GameObject* cam = world.FindWithTag("MainCamera");
  ASSERT_NE(cam, nullptr);
  EXPECT_LT(Vector3::Distance(cam->transform().position(), eye), 0.5f);
  // From inside, the cab's windows draw clear (the tinted outside glass greys the whole view), and the
  // tint is back in the next view.
  const CabWindowGlass* windows = world.FindObjectOfType<CabWindowGlass>(true);
  ASSERT_NE(windows, nullptr);
  const CabWindowGlass& glass = *windows;
  const GameObject* cabView = &glass.gameObject();
  EXPECT_TRUE(cabView->activeInHierarchy());
  ASSERT_TRUE(glass.cabRenderer && glass.glassSlot >= 0 && glass.outsideGlass) << "the cab has windows";
  EXPECT_EQ(glass.cabRenderer->MaterialAt(glass.glassSlot), glass.insideGlass);
  EXPECT_LT(glass.insideGlass->GetColor("_Color").a, glass.outsideGlass->GetColor("_Color").a);
  const Transform* carrier = views->cockpit->parent();
  EXPECT_EQ(&glass.cabRenderer->transform(), carrier) << "the glass of the part the eyes ride on";
  ASSERT_EQ(Play("click Canvas/ControlPanel/CameraButton\nframes 2\n"), 0) << out.str();
  EXPECT_FALSE(cabView->activeInHierarchy());
  EXPECT_EQ(glass.cabRenderer->MaterialAt(glass.glassSlot), glass.outsideGlass);

  // On foot the panel goes with the other driving controls and comes back with them.
  ASSERT_EQ(Play("click Canvas/ControlPanel/GetOut\nframes 3\n"), 0) << out.str();
  EXPECT_FALSE(Shown(m.panel));
  ASSERT_EQ(Play("click Canvas/ControlPanel/GetIn\nframes 3\n"), 0) << out.str();
  EXPECT_TRUE(Shown(m.panel));
}

INSTANTIATE_TEST_SUITE_P(Machines, MachineRig, ::testing::ValuesIn(kMachines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hh::test
