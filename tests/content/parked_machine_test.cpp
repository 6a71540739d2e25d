// Walking over to a machine parked beside the truck and driving it, played through the scenario player
// as a player would: out of the truck, keys to walk to the machine's door, its GET IN, the key and the
// pedal, its GET OUT, back to the truck and on. What hands over: controls, view, ears, horn, gauges and
// lever panel; the empty vehicle stays braked; the scene's zones still see the truck.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <string_view>

#include "app/scenario_player.h"
#include "app/script.h"
#include "cameras/truck_cam.h"
#include "content/mission/drive_gauges.h"
#include "content/mission/machine_rig.h"
#include "content/mission/truck_sounds.h"
#include "content/scenes.h"
#include "content/testdrive_fixture.h"
#include "driving/ignition_switch.h"
#include "platform/audio/audio_listener.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "platform/vehicle/character_vehicle_changer.h"
#include "platform/vehicle/fuel_module.h"
#include "platform/vehicle/vehicle_controller.h"
#include "shell/pref_keys.h"

namespace hh::test {
namespace {

constexpr const char* kLoaderIn = "Canvas/ControlPanel/LogLoaderGetIn";
constexpr const char* kLoaderOut = "Canvas/ControlPanel/LogLoaderGetOut";
constexpr const char* kLoaderPanel = "Canvas/ControlPanel/LogLoaderPanel";
// From the truck's door round the loader's tail to its door (10 m to the left, 4 m ahead), and back.
constexpr const char* kWalkToLoader =
    "key down S\nwait 0.4\nkey up S\nkey down A\nwait 1\nkey up A\n"
    "key down W\nwait 0.8\nkey up W\nframes 5\n";

class ParkedMachine : public ::testing::Test {
 protected:
  ParkedMachine() : world(WorldOptions{.prefsPath = "", .seed = 5, .echoLog = false, .captureLog = true}) {
    world.SetBuildList(GameScenes());
    prefkeys::Write(world.prefs(), prefkeys::kSavedFuel, 44.0f);
    prefkeys::Write(world.prefs(), prefkeys::kFuelGet, 1);
    prefkeys::Write(world.prefs(), prefkeys::kControlMode, std::string(prefkeys::kControlStr));
  }
  void LoadTestGround() { world.LoadSceneNow(2); }
  void LoadMission(int mission) {
    prefkeys::Write(world.prefs(), prefkeys::kSelectedMission, mission);
    world.LoadSceneNow(1);
  }
  int Play(std::string_view script) { return player.Run(app::ParseScript(script)); }
  bool Shown(std::string_view path) {
    GameObject* o = world.FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->activeInHierarchy();
  }
  GameObject& object(std::string_view path) { return *world.FindByPath(path); }
  VehicleController& controller(std::string_view path) {
    return *object(path).GetComponent<VehicleController>();
  }
  CharacterVehicleChanger& changer(std::string_view path) {
    return *object(path).GetComponent<CharacterVehicleChanger>();
  }
  Vector3 at(std::string_view path) { return object(path).transform().position(); }
  // Everything of the HUD and the view that follows the driven vehicle points at `root`.
  void ExpectDriving(std::string_view root) {
    GameObject& v = object(root);
    EXPECT_EQ(world.FindObjectOfType<TruckCam>()->playerCar.get(), &v) << root;
    EXPECT_EQ(world.FindObjectOfType<IgnitionSwitch>()->vehicle.get(), v.GetComponent<VehicleController>());
    const DriveGauges& gauges = *world.FindObjectOfType<DriveGauges>();
    EXPECT_EQ(gauges.fuelModule.get(), v.GetComponent<FuelModule>()) << root;
    EXPECT_EQ(&gauges.truckBody->gameObject(), &v) << root;
    std::vector<TruckSounds*> sounds;
    world.FindObjectsOfType(sounds);
    for (const TruckSounds* s : sounds)
      EXPECT_EQ(bool(s->hornButton), &s->vehicle->gameObject() == &v) << "only the driven vehicle's horn";
    EXPECT_EQ(MainCamera(world), object("CameraRig/Pivot/Camera").GetComponent<Camera>());
    EXPECT_TRUE(object("CameraRig/Pivot/Camera").GetComponent<AudioListener>()->isActiveAndEnabled());
    EXPECT_EQ(controller(root).inputSource.get(), world.FindByPath("Canvas/DrivingInput")) << root;
  }
  // The fuel and speed gauges read `root`'s tank and body, and show its litres.
  void ExpectGaugesOn(std::string_view root) {
    GameObject& v = object(root);
    const DriveGauges& gauges = *world.FindObjectOfType<DriveGauges>();
    EXPECT_EQ(gauges.fuelModule.get(), v.GetComponent<FuelModule>()) << root;
    EXPECT_EQ(&gauges.truckBody->gameObject(), &v) << root;
    const int litres = int(std::lround(v.GetComponent<FuelModule>()->amount));
    EXPECT_EQ(object("Canvas/Gauges/FuelGauge/Litres").GetComponent<ui::Text>()->text,
              std::to_string(litres) + " L")
        << root;
  }
  // Parked: its own changer answers for it, the handbrake on.
  void ExpectParked(std::string_view root, std::string_view changerPath) {
    VehicleController& v = controller(root);
    EXPECT_EQ(v.inputSource.get(), &object(changerPath)) << root;
    EXPECT_EQ(changer(changerPath).Handbrake(), 1) << root;
  }

  World world;
  TickHost host{world};
  std::ostringstream out;
  app::ScenarioPlayer player{world, host, out};
};

TEST_F(ParkedMachine, WalkOverDriveTheLoaderAndComeBackToTheTruck) {
  LoadTestGround();
  ASSERT_EQ(Play("frames 60\n"), 0) << out.str();
  const float truckChase = world.FindObjectOfType<TruckCam>()->TPSDistance;
  ExpectParked("LogLoader", "LogLoaderVehicleChanger");
  EXPECT_FALSE(controller("LogLoader").engineRunning()) << "nobody in it";
  EXPECT_FALSE(Shown(kLoaderPanel));
  EXPECT_FALSE(Shown(kLoaderIn)) << "the player is in the truck";
  EXPECT_FALSE(Shown(kLoaderOut));
  GameObject& truck = *world.FindWithTag("Vehicle");
  ASSERT_EQ(truck.name(), "Truck");
  const Vector3 loaderParked = at("LogLoader");
  // The test ground fills both tanks alike; the loader's is drawn down so the gauge tells them apart.
  controller("LogLoader").GetComponent<FuelModule>()->amount = 30;

  ASSERT_EQ(Play(std::string("click Canvas/ControlPanel/GetOut\nframes 2\n") + kWalkToLoader), 0)
      << out.str();
  ASSERT_TRUE(Shown(kLoaderIn)) << "at the loader's door";
  const Vector3 truckParked = truck.transform().position();
  EXPECT_FALSE(Shown("Canvas/ControlPanel/GetIn")) << "far from the truck's";
  ASSERT_EQ(Play(std::string("click ") + kLoaderIn + "\nframes 2\n"), 0) << out.str();
  EXPECT_TRUE(changer("LogLoaderVehicleChanger").inVehicle());
  EXPECT_FALSE(changer("VehicleChanger").inVehicle());
  EXPECT_FALSE(Shown("Walker"));
  EXPECT_FALSE(Shown("OnFoot"));
  ExpectDriving("LogLoader");
  EXPECT_EQ(world.FindObjectOfType<TruckCam>()->TPSDistance, content::kMachineChaseDistance);
  ExpectParked("Truck", "VehicleChanger");
  EXPECT_TRUE(Shown(kLoaderPanel)) << "its levers come with it";
  EXPECT_TRUE(Shown("Canvas/ControlPanel/Pedal"));
  EXPECT_TRUE(Shown("Canvas/ControlPanel/SteeringWheelGroup"));
  EXPECT_FALSE(Shown("Canvas/ControlPanel/SteerButtons")) << "the player's steering stays the wheel";
  EXPECT_TRUE(Shown(kLoaderOut)) << "standing still";
  EXPECT_EQ(world.FindWithTag("Vehicle"), &truck) << "the scene's zones still see the truck";

  ASSERT_EQ(Play("click Canvas/ControlPanel/Ignition\nwait 1.5\npress Canvas/ControlPanel/Pedal\nwait 2\n"
                 "release Canvas/ControlPanel/Pedal\n"),
            0)
      << out.str();
  EXPECT_TRUE(controller("LogLoader").engineRunning());
  EXPECT_GT(controller("LogLoader").speedKmh(), 5) << "the loader drives";
  EXPECT_GT(Vector3::Distance(at("LogLoader"), loaderParked), 2);
  EXPECT_LT(Vector3::Distance(truck.transform().position(), truckParked), 0.05f) << "the truck stays";
  EXPECT_FALSE(Shown(kLoaderOut)) << "no getting out while it rolls";
  const int loaderGear = controller("LogLoader").gear();
  EXPECT_GE(loaderGear, 1);
  EXPECT_EQ(object("Canvas/Gauges/Gear/Value").GetComponent<ui::Text>()->text, std::to_string(loaderGear))
      << "the gear the loader drives in, with the lever left on N";

  // Stop, get out by its door, walk back round to the truck (it stands behind now) and drive on.
  ASSERT_EQ(Play("press Canvas/ControlPanel/Handbrake\nwait 3\nrelease Canvas/ControlPanel/Handbrake\n"), 0)
      << out.str();
  ASSERT_TRUE(Shown(kLoaderOut));
  ASSERT_EQ(Play(std::string("click ") + kLoaderOut + "\nframes 2\n"), 0) << out.str();
  EXPECT_TRUE(Shown("Walker"));
  EXPECT_FALSE(Shown(kLoaderPanel));
  ExpectParked("LogLoader", "LogLoaderVehicleChanger");
  EXPECT_EQ(MainCamera(world), object("Walker/Camera").GetComponent<Camera>());
  ASSERT_EQ(Play("frames 2\n"), 0) << out.str();
  ASSERT_NE(std::lround(controller("LogLoader").GetComponent<FuelModule>()->amount),
            std::lround(truck.GetComponent<FuelModule>()->amount))
      << "the two tanks must differ to tell them apart";
  ExpectGaugesOn("Truck");
  const Vector3 loaderLeft = at("LogLoader");
  const Vector3 door = at("Truck/DriverDoor");
  const Vector3 walker = at("Walker");
  // Straight back along the loader's side, then across to the cab.
  const float back = (walker.z - door.z) / 10, across = (door.x - walker.x) / 10;
  ASSERT_GT(back, 0);
  ASSERT_GT(across, 0);
  ASSERT_EQ(Play("key down S\nwait " + std::to_string(back) + "\nkey up S\nkey down D\nwait " +
                 std::to_string(across) + "\nkey up D\nframes 5\n"),
            0)
      << out.str();
  ASSERT_TRUE(Shown("Canvas/ControlPanel/GetIn"));
  EXPECT_FALSE(Shown(kLoaderIn));
  ASSERT_EQ(Play("click Canvas/ControlPanel/GetIn\nframes 2\n"), 0) << out.str();
  ExpectDriving("Truck");
  EXPECT_EQ(world.FindObjectOfType<TruckCam>()->TPSDistance, truckChase) << "the trailer's framing is back";
  EXPECT_FALSE(Shown(kLoaderPanel));
  ASSERT_EQ(Play("press Canvas/ControlPanel/Pedal\nwait 3\nrelease Canvas/ControlPanel/Pedal\n"), 0)
      << out.str();
  EXPECT_GT(controller("Truck").speedKmh(), 5) << "and drives on";
  EXPECT_LT(Vector3::Distance(at("LogLoader"), loaderLeft), 0.05f) << "the empty loader stays braked";
}

// The gravel run starts at the pit beside the excavator that filled the dump truck: its door faces the
// truck's, a few steps to the left (and, set down facing the other way, a few steps to the left back).
// The dump body's lever goes with the truck, the arm's with the machine.
TEST_F(ParkedMachine, TheGravelRunsExcavatorIsTakenAndLeftForTheDumpTruck) {
  LoadMission(5);
  constexpr const char* kExcavatorIn = "Canvas/ControlPanel/ExcavatorGetIn";
  constexpr const char* kExcavatorPanel = "Canvas/ControlPanel/ExcavatorPanel";
  constexpr const char* kDumpPanel = "Canvas/ControlPanel/DumpPanel";
  ASSERT_EQ(Play("frames 60\n"), 0) << out.str();
  ExpectParked("Excavator", "ExcavatorVehicleChanger");
  EXPECT_TRUE(Shown(kDumpPanel));
  EXPECT_FALSE(Shown(kExcavatorPanel));
  const Vector3 truckParked = at("Truck");

  ASSERT_EQ(Play("click Canvas/ControlPanel/GetOut\nframes 2\nkey down A\nwait 0.8\nkey up A\nframes 5\n"), 0)
      << out.str();
  ASSERT_TRUE(Shown(kExcavatorIn));
  ASSERT_EQ(Play(std::string("click ") + kExcavatorIn + "\nframes 2\n"), 0) << out.str();
  ExpectDriving("Excavator");
  ExpectParked("Truck", "VehicleChanger");
  EXPECT_TRUE(Shown(kExcavatorPanel));
  EXPECT_FALSE(Shown(kDumpPanel));
  EXPECT_EQ(world.FindWithTag("Vehicle"), &object("Truck")) << "the job still counts the dump truck";

  ASSERT_EQ(Play("click Canvas/ControlPanel/ExcavatorGetOut\nframes 2\n"), 0) << out.str();
  ExpectGaugesOn("Truck");
  ASSERT_EQ(Play("key down A\nwait 0.8\nkey up A\nframes 5\nclick Canvas/ControlPanel/GetIn\nframes 2\n"), 0)
      << out.str();
  ExpectDriving("Truck");
  ExpectParked("Excavator", "ExcavatorVehicleChanger");
  EXPECT_TRUE(Shown(kDumpPanel));
  EXPECT_FALSE(Shown(kExcavatorPanel));
  EXPECT_LT(Vector3::Distance(at("Truck"), truckParked), 0.05f);
}

TEST_F(ParkedMachine, OtherMissionsParkNoMachine) {
  LoadMission(0);
  std::vector<CharacterVehicleChanger*> changers;
  world.FindObjectsOfType(changers, true);
  ASSERT_EQ(changers.size(), 1u);
  EXPECT_EQ(changers.front()->gameObject().name(), "VehicleChanger");
}

}  // namespace
}  // namespace hh::test
