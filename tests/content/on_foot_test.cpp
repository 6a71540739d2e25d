// Getting out of the truck and back in, in the mission and on the test ground, played through the
// scenario player as a player would: the HUD's GET OUT and GET IN buttons, keys to walk, and what hands
// over between truck and walker.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "app/scenario_player.h"
#include "app/script.h"
#include "content/scenes.h"
#include "content/testdrive_fixture.h"
#include "platform/audio/audio_listener.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "platform/vehicle/character_vehicle_changer.h"
#include "platform/vehicle/vehicle_controller.h"
#include "shell/canvas_control.h"
#include "shell/pref_keys.h"

namespace hh::test {
namespace {

constexpr const char* kDrivingWidgets[] = {"Canvas/ControlPanel/SteeringWheelGroup",
                                           "Canvas/ControlPanel/Pedal",
                                           "Canvas/ControlPanel/Handbrake",
                                           "Canvas/ControlPanel/GearLever",
                                           "Canvas/ControlPanel/Ignition",
                                           "Canvas/ControlPanel/CameraButton",
                                           "Canvas/ControlPanel/DragArea"};

struct Ground {
  const char* name;
  int scene;
  const char* kept;  // a HUD widget that is not the truck's and stays on foot
};
constexpr Ground kMission{"Mission", 1, "Canvas/ControlPanel/PauseButton"};
constexpr Ground kTestDrive{"TestDrive", 2, "Canvas/Gauges/Speedometer"};

class OnFoot : public ::testing::TestWithParam<Ground> {
 protected:
  OnFoot() : world(WorldOptions{.prefsPath = "", .seed = 5, .echoLog = false, .captureLog = true}) {
    world.SetBuildList(GameScenes());
    prefkeys::Write(world.prefs(), prefkeys::kSavedFuel, 44.0f);
    prefkeys::Write(world.prefs(), prefkeys::kFuelGet, 1);
    world.LoadSceneNow(GetParam().scene);
  }
  int Play(std::string_view script) { return player.Run(app::ParseScript(script)); }
  bool Shown(std::string_view path) {
    GameObject* o = world.FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->activeInHierarchy();
  }
  CharacterVehicleChanger& changer() { return *world.FindObjectOfType<CharacterVehicleChanger>(); }
  GameObject& truck() { return *world.FindWithTag("Vehicle"); }
  Vector3 walker() { return world.FindByPath("Walker")->transform().position(); }
  std::string Label(std::string_view path) {
    GameObject* o = world.FindByPath(path);
    const ui::Text* t = o ? o->GetComponent<ui::Text>() : nullptr;
    return t ? t->text : "<no label at " + std::string(path) + ">";
  }
  // Whose eyes and ears the player has: the walker's head or the truck's camera rig.
  void ExpectView(const char* camera) {
    GameObject* eyes = world.FindByPath(camera);
    ASSERT_NE(eyes, nullptr);
    EXPECT_EQ(MainCamera(world), eyes->GetComponent<Camera>()) << camera;
    for (const char* path : {"Walker/Camera", "CameraRig/Pivot/Camera"}) {
      const AudioListener* ears = world.FindByPath(path)->GetComponent<AudioListener>();
      EXPECT_EQ(ears->isActiveAndEnabled(), std::string_view(path) == camera) << path;
    }
  }

  World world;
  TickHost host{world};
  std::ostringstream out;
  app::ScenarioPlayer player{world, host, out};
};

TEST_P(OnFoot, OutWalkAwayAndBackInHandsControlsViewAndEarsOverAndBack) {
  GameObject& truckObject = truck();
  ASSERT_EQ(Play("frames 60\n"), 0) << out.str();
  EXPECT_TRUE(Shown("Canvas/ControlPanel/GetOut"));
  EXPECT_FALSE(Shown("Canvas/ControlPanel/GetIn"));
  EXPECT_FALSE(Shown("Walker"));
  ExpectView("CameraRig/Pivot/Camera");
  const Vector3 parked = truckObject.transform().position();

  ASSERT_EQ(Play("click Canvas/ControlPanel/GetOut\nframes 2\n"), 0) << out.str();
  EXPECT_FALSE(changer().inVehicle());
  EXPECT_TRUE(Shown("Walker"));
  EXPECT_TRUE(Shown("OnFoot"));
  EXPECT_TRUE(Shown("Canvas/ControlPanel/GetIn")) << "the walker stands at the door";
  EXPECT_FALSE(Shown("Canvas/ControlPanel/GetOut"));
  for (const char* path : kDrivingWidgets) EXPECT_FALSE(Shown(path)) << path;
  EXPECT_TRUE(Shown(GetParam().kept)) << "what is not the truck's stays";
  ExpectView("Walker/Camera");
  // The scene still sees the truck as the player's vehicle; the walker wears no zone tag.
  EXPECT_EQ(&truck(), &truckObject);
  EXPECT_EQ(world.FindByPath("Walker")->tag(), "Untagged");
  if (GetParam().scene == kMission.scene) {
    EXPECT_EQ(&world.FindObjectOfType<CanvasControl>()->fuelModule->gameObject(), &truckObject);
  }

  // W is the pedal key too: on foot it walks the driver, and the empty truck stays on its brake.
  const Vector3 door = walker();
  ASSERT_EQ(Play("key down W\nwait 1\nkey up W\nframes 10\n"), 0) << out.str();
  EXPECT_NEAR(Vector3::Distance(walker(), door), 10, 0.5f) << "10 m/s for a second";
  EXPECT_LT(Vector3::Distance(truckObject.transform().position(), parked), 0.05f);
  EXPECT_FALSE(Shown("Canvas/ControlPanel/GetIn")) << "out of reach of the door";
  ASSERT_EQ(Play("call VehicleChanger CharacterVehicleChanger.GetIn\nframes 2\n"), 0) << out.str();
  EXPECT_FALSE(changer().inVehicle()) << "too far away to get in";

  ASSERT_EQ(Play("key down S\nwait 1\nkey up S\nframes 10\n"), 0) << out.str();
  ASSERT_TRUE(Shown("Canvas/ControlPanel/GetIn"));
  ASSERT_EQ(Play("click Canvas/ControlPanel/GetIn\nframes 2\n"), 0) << out.str();
  EXPECT_TRUE(changer().inVehicle());
  EXPECT_FALSE(Shown("Walker"));
  EXPECT_FALSE(Shown("OnFoot"));
  for (const char* path : kDrivingWidgets) EXPECT_TRUE(Shown(path)) << path;
  ExpectView("CameraRig/Pivot/Camera");

  ASSERT_EQ(Play("press Canvas/ControlPanel/Pedal\nwait 3\nrelease Canvas/ControlPanel/Pedal\n"), 0)
      << out.str();
  EXPECT_GT(truckObject.GetComponent<VehicleController>()->speedKmh(), 5) << "and drives on";
  EXPECT_FALSE(Shown("Canvas/ControlPanel/GetOut")) << "no getting out while it rolls";
  ASSERT_EQ(Play("call VehicleChanger CharacterVehicleChanger.GetOut\nframes 2\n"), 0) << out.str();
  EXPECT_TRUE(changer().inVehicle());
}

// The mouse either looks round (captured) or, switched with M or the panel's button, stays free and
// presses the touch sticks; the choice is kept for the next walk.
TEST_P(OnFoot, MouseSwitchFreesThePointerForTheSticksAndIsKept) {
  ASSERT_EQ(Play("frames 30\nclick Canvas/ControlPanel/GetOut\nframes 2\n"), 0) << out.str();
  EXPECT_TRUE(world.input.pointerCapture()) << "the mouse looks round by default";
  EXPECT_EQ(Label("OnFoot/MouseMode/Label"), "MOUSE: LOOK");

  ASSERT_EQ(Play("key down M\nframes 1\nkey up M\nframes 2\n"), 0) << out.str();
  EXPECT_FALSE(world.input.pointerCapture());
  EXPECT_EQ(Label("OnFoot/MouseMode/Label"), "MOUSE: STICKS");
  EXPECT_EQ(prefkeys::Read(world.prefs(), prefkeys::kOnFootMouseLooks), 0);
  ASSERT_EQ(Play("click Canvas/ControlPanel/GetIn\nframes 2\n"), 0) << out.str();
  EXPECT_TRUE(changer().inVehicle());
  EXPECT_FALSE(world.input.pointerCapture()) << "driving, the pointer is free";

  world.LoadSceneNow(GetParam().scene);
  ASSERT_EQ(Play("frames 30\nclick Canvas/ControlPanel/GetOut\nframes 2\n"), 0) << out.str();
  EXPECT_FALSE(world.input.pointerCapture()) << "the choice holds for the next walk";
  EXPECT_EQ(Label("OnFoot/MouseMode/Label"), "MOUSE: STICKS");
  ASSERT_EQ(Play("click OnFoot/MouseMode\nframes 2\n"), 0) << out.str();
  EXPECT_TRUE(world.input.pointerCapture());
  EXPECT_EQ(prefkeys::Read(world.prefs(), prefkeys::kOnFootMouseLooks), 1);
}

INSTANTIATE_TEST_SUITE_P(Grounds, OnFoot, ::testing::Values(kMission, kTestDrive),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hh::test
