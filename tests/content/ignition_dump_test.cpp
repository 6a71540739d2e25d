// The truck's own controls in the real mission scene, played as a player would: the ignition key that
// stops and starts the engine (and will not start it on an empty tank), and the dump body of the garage's
// dump truck tipping on its lever.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "app/scenario_player.h"
#include "app/script.h"
#include "content/scenes.h"
#include "content/testdrive_fixture.h"
#include "driving/dump_truck.h"
#include "driving/ignition_switch.h"
#include "driving/start_anim.h"
#include "platform/audio/audio_source.h"
#include "platform/vehicle/fuel_module.h"
#include "platform/vehicle/vehicle_controller.h"
#include "shell/pref_keys.h"

namespace hh::test {
namespace {

// Each test gets a fresh world, and Start loads the mission scene into it with the chosen vehicle.
// From there Play parses short scripts of keys, clicks, waits and frames and runs them through the
// scenario player, which advances the world. The tests then read component state, object
// visibility or captured log lines. World state carries over from one Play to the next, so a key
// pressed down in one script stays held until a later script lets it up.
constexpr int kDumpKing = 2;  // its place in the garage list

class TruckControls : public ::testing::Test {
 protected:
  TruckControls() : world(WorldOptions{.prefsPath = "", .seed = 5, .echoLog = false, .captureLog = true}) {
    world.SetBuildList(GameScenes());
    prefkeys::Write(world.prefs(), prefkeys::kSavedFuel, 44.0f);
    prefkeys::Write(world.prefs(), prefkeys::kFuelGet, 1);
  }
  // The vehicle choice must be written before the load, since the scene is built from it. An
  // ASSERT failing in here returns from Start only; the calling test still carries on with its
  // next line.
  void Start(int truck = 0) {
    prefkeys::Write(world.prefs(), prefkeys::kCurrentVehicle, truck);
    world.LoadSceneNow(1);
    ASSERT_EQ(Play("frames 2\n"), 0) << out.str();
  }
  int Play(std::string_view script) { return player.Run(app::ParseScript(script)); }
  VehicleController& truck() { return *world.FindByPath("Truck")->GetComponent<VehicleController>(); }
  StartAnim& lamp() { return *world.FindByPath("Canvas/ControlPanel/Ignition")->GetComponent<StartAnim>(); }
  AudioSource& engineSound() { return *world.FindByPath("Truck/EngineSound")->GetComponent<AudioSource>(); }
  // Counts entries whose whole text equals the argument, so a line that merely contains it adds
  // nothing.
  int Logged(std::string_view text) const {
    int n = 0;
    for (const LogEntry& e : world.log.Captured()) n += e.text == text;
    return n;
  }
  // False both for an object that is absent and for one hidden by itself or by an inactive parent.
  bool Shown(std::string_view path) {
    GameObject* o = world.FindByPath(path);
    return o && o->activeInHierarchy();
  }

  // Declaration order matters: host and player are built from references to world and out, so
  // those must be constructed first and destroyed last.
  World world;
  TickHost host{world};
  std::ostringstream out;
  app::ScenarioPlayer player{world, host, out};
};

TEST_F(TruckControls, TheRunStartsWithTheEngineRunningAndTheKeyRingFills) {
  Start();
  EXPECT_TRUE(truck().engineRunning());
  ASSERT_EQ(Play("wait 1\n"), 0) << out.str();
  EXPECT_TRUE(lamp().isRunning);
  EXPECT_FLOAT_EQ(lamp().anim->fillAmount(), 1);
  EXPECT_EQ(Logged("ATESLLEEE   True"), 1);
}

TEST_F(TruckControls, TheKeyStopsTheEngineThenThePedalDoesNothingAndTheEngineIsSilent) {
  Start();
  ASSERT_EQ(Play("wait 1\nclick Canvas/ControlPanel/Ignition\nframes 2\n"), 0) << out.str();
  EXPECT_FALSE(truck().engineRunning());
  EXPECT_FALSE(lamp().isRunning);
  EXPECT_FLOAT_EQ(lamp().anim->fillAmount(), 0);
  EXPECT_EQ(Logged("ATESLLEEE   False"), 1);
  ASSERT_EQ(Play("key down W\nwait 2\n"), 0) << out.str();
  EXPECT_LT(truck().speedKmh(), 0.5f) << "no throttle with the engine off";
  EXPECT_FALSE(engineSound().isPlaying());

  // Z turns the key: the starter cranks while the ring fills, then the engine catches and pulls.
  ASSERT_EQ(Play("key up W\nkey down Z\nframes 1\nkey up Z\nframes 20\n"), 0) << out.str();
  // Twenty frames after the key the start must still be in progress, and the further second must
  // see it finish. Changing the crank time can therefore break either half of this check.
  EXPECT_TRUE(world.FindByPath("Canvas/ControlPanel/Ignition")->GetComponent<IgnitionSwitch>()->cranking());
  EXPECT_FALSE(truck().engineRunning()) << "still cranking";
  ASSERT_EQ(Play("wait 1\n"), 0) << out.str();
  EXPECT_TRUE(truck().engineRunning());
  EXPECT_TRUE(engineSound().isPlaying());
  ASSERT_EQ(Play("key down W\nwait 2\nkey up W\n"), 0) << out.str();
  EXPECT_GT(truck().speedKmh(), 3.0f);
}

TEST_F(TruckControls, APressWhileCrankingStopsTheStart) {
  Start();
  // The three clicks switch the running engine off, begin a start, then cancel it ten frames in.
  // The closing two seconds outlast a full crank, so a start that had not been cancelled would
  // show up as a running engine.
  ASSERT_EQ(
      Play("click Canvas/ControlPanel/Ignition\nframes 2\nclick Canvas/ControlPanel/Ignition\nframes 10\n"
           "click Canvas/ControlPanel/Ignition\nwait 2\n"),
      0)
      << out.str();
  EXPECT_FALSE(truck().engineRunning());
  EXPECT_FALSE(lamp().isRunning);
  EXPECT_FLOAT_EQ(lamp().anim->fillAmount(), 0);
}

TEST_F(TruckControls, AnEmptyTankCranksButTheEngineDoesNotCatch) {
  Start();
  ASSERT_EQ(Play("click Canvas/ControlPanel/Ignition\nframes 2\n"), 0) << out.str();
  // Emptied only after the engine is off, so the test covers a refused start and not an engine
  // running dry.
  truck().fuel()->amount = 0;
  ASSERT_EQ(Play("click Canvas/ControlPanel/Ignition\nwait 2\n"), 0) << out.str();
  EXPECT_FALSE(truck().engineRunning());
  EXPECT_FALSE(lamp().isRunning) << "the ring empties again";
  EXPECT_EQ(Logged("Ignition: the engine does not start with an empty tank"), 1);
}

TEST_F(TruckControls, TheDumpKingTipsItsBodyOnItsLeverAndLowersItAgain) {
  Start(kDumpKing);
  ASSERT_TRUE(Shown("Canvas/ControlPanel/DumpPanel"));
  DumpTruck* dump = world.FindByPath("Truck")->GetComponent<DumpTruck>();
  ASSERT_NE(dump, nullptr);
  Transform& body = world.FindByPath("Truck/dumpBody")->transform();
  ASSERT_EQ(Play("key down V\nframes 60\nkey up V\nframes 30\n"), 0) << out.str();
  // 60 frames at 0.5 degrees make 30; the tolerance of 0.6 leaves room for one frame more or less.
  // The 30 frames after release would add 15 degrees if the body kept moving.
  EXPECT_NEAR(dump->dumpXRot, 30, 0.6f) << "half a degree a frame while held, and it stays when let go";
  EXPECT_NEAR(Quaternion::Angle(body.localRotation(), Quaternion::Euler(-dump->dumpXRot, 0, 0)), 0, 0.5f)
      << "the front rises about the rear hinge";
  // From 30 degrees the stop at 50 is 40 frames away, so most of the hold presses against the
  // limit.
  ASSERT_EQ(Play("key down V\nwait 3\nkey up V\n"), 0) << out.str();
  EXPECT_FLOAT_EQ(dump->dumpXRot, 50) << "up to its stop";
  ASSERT_EQ(Play("key down X\nwait 3\nkey up X\nframes 2\n"), 0) << out.str();
  EXPECT_FLOAT_EQ(dump->dumpXRot, 0);
  EXPECT_GT(Logged("DUMPXXX0"), 0);
}

TEST_F(TruckControls, ATruckWithoutADumpBodyHasNoDumpLever) {
  Start(0);
  // Both must be missing outright; Shown would also accept a panel that exists but is hidden.
  EXPECT_EQ(world.FindByPath("Canvas/ControlPanel/DumpPanel"), nullptr);
  EXPECT_EQ(world.FindByPath("Truck")->GetComponent<DumpTruck>(), nullptr);
}

}  // namespace
}  // namespace hh::test
