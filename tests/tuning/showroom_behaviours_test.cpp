// The showroom's small behaviours: turntable, keyboard car, cameras, clock, keys to leave.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_scene.h"
#include "platform/ui/text.h"
#include "tuning/bilboard_render.h"
#include "tuning/camera_controller.h"
#include "tuning/camera_load_options.h"
#include "tuning/camera_zoom.h"
#include "tuning/car_container_animation.h"
#include "tuning/car_controller2.h"
#include "tuning/change_scene_with_return.h"
#include "tuning/date_hour.h"
#include "tuning/look_target.h"
#include "tuning/neon.h"
#include "tuning/quit.h"
#include "tuning/restart_scene.h"

namespace hh::test {

// Counts its object's switching off and on.
class SwitchCounter : public Behaviour {
  HH_CLASS(SwitchCounter, Behaviour)

 public:
  // Adding the counter to an active object already calls OnEnable, so `enables` stands at 1 before
  // the first tick.
  int enables = 0, disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};
HH_BIND(SwitchCounter) {}

namespace {

World MakeWorld() {
  return World(WorldOptions{.prefsPath = "", .seed = 1, .echoLog = false, .captureLog = true});
}

// Measures the distance between the points, so `eps` is an absolute length and not a share of
// their size.
bool Near(Vector3 a, Vector3 b, float eps = 1e-4f) {
  return (a - b).magnitude() < eps;
}

// Heading in degrees, from -180 to 180: 0 looks along +z and 90 along +x. A forward of (1, 0, 0)
// gives atan2(1, 0), a quarter turn, times 57.29578 degrees per radian, which is 90.
float Yaw(const Transform& t) {
  const Vector3 f = t.forward();
  return std::atan2(f.x, f.z) * 57.29578f;
}

// Both cases run for one second, yet the angle halves with the frame count: 60 frames of half a
// degree make 30, and 30 frames make 15. A turn scaled by frame time would give equal angles.
TEST(CarContainerAnimation, TurnsAStepPerFrameWhateverTheFrameRate) {
  for (const auto& [fps, degrees] : {std::pair{60, 30.0f}, std::pair{30, 15.0f}}) {
    World w = MakeWorld();
    CarContainerAnimation& table = w.CreateObject("Turntable").AddComponent<CarContainerAnimation>();
    for (int i = 0; i < fps; ++i) w.Tick(1.0 / fps);
    EXPECT_NEAR(Yaw(table.transform()), degrees, 0.01f) << fps << " frames a second";
  }
}

TEST(CarController2, WBacksAlongForwardSAdvancesAAndDTurn) {
  World w = MakeWorld();
  CarController2& car = w.CreateObject("Car").AddComponent<CarController2>();
  car.TuningSpeed = 0.05f;
  car.TuningBrake = 0.9f;
  // The key is released before the last tick, so that tick adds no movement and the car moves for
  // exactly `frames` frames.
  const auto hold = [&](const char* key, int frames) {
    w.input.QueueKey(key, true);
    for (int i = 0; i < frames; ++i) w.Tick(1.0 / 60);
    w.input.QueueKey(key, false);
    w.Tick(1.0 / 60);
  };
  // Ten frames give -1.5, so a frame moves the car 0.15. Twenty frames of S then cover 3 the other
  // way, from -1.5 to 1.5.
  hold("W", 10);
  EXPECT_TRUE(Near(car.transform().position(), {0, 0, -1.5f}));
  hold("S", 20);
  EXPECT_TRUE(Near(car.transform().position(), {0, 0, 1.5f}));
  // A frame turns one degree: D for 9 frames gives 9, and A for 18 then passes through 0 to -9.
  hold("D", 9);
  EXPECT_NEAR(Yaw(car.transform()), 9, 0.01f);
  hold("A", 18);
  EXPECT_NEAR(Yaw(car.transform()), -9, 0.01f);
}

TEST(CameraZoom, ZHeldEasesTheViewToThirtyAndLettingGoBackToFortyFive) {
  World w = MakeWorld();
  GameObject& o = w.CreateObject("Camera");
  Camera& cam = o.AddComponent<Camera>();
  cam.fieldOfView = 45;
  CameraZoom& zoom = o.AddComponent<CameraZoom>();
  w.Tick(1.0 / 60);
  EXPECT_EQ(zoom.Cam.get(), &cam);
  w.input.QueueKey("Z", true);
  // One step covers 3 * dt of the remaining way, here 0.3 of the 15 degrees from 45 to 30, which
  // leaves the view at 40.5. FOW jumps to the target at once and only the camera eases.
  w.Tick(0.1);
  EXPECT_EQ(zoom.FOW, 30);
  EXPECT_NEAR(cam.fieldOfView, 45 - 15 * 0.3f, 1e-3f);
  // Each tick keeps 0.7 of what is left, so after 60 more the rest is far below the tolerance.
  for (int i = 0; i < 60; ++i) w.Tick(0.1);
  EXPECT_NEAR(cam.fieldOfView, 30, 0.01f);
  w.input.QueueKey("Z", false);
  w.Tick(1.0);  // 3 * dt is past 1: straight there
  EXPECT_EQ(zoom.FOW, 45);
  EXPECT_NEAR(cam.fieldOfView, 45, 1e-4f);
}

// The setting is changed between ticks, so the component has to read it again while running and
// not just at its start.
TEST(CameraLoadOptions, BloomFollowsTheSavedSettingOnlyForZeroAndOne) {
  World w = MakeWorld();
  GameObject& o = w.CreateObject("Camera");
  CameraZoom& effect = o.AddComponent<CameraZoom>();  // any behaviour stands for the effect
  CameraLoadOptions& options = o.AddComponent<CameraLoadOptions>();
  options.Bloom = Ref<Behaviour>(&effect);
  w.Tick(1.0 / 60);
  EXPECT_FALSE(effect.enabled());  // absent reads 0: off
  w.prefs().SetInt("Bloom", 1);
  w.Tick(1.0 / 60);
  EXPECT_TRUE(effect.enabled());
  // Neither 0 nor 1, so the effect keeps the state it had, here on from the step before.
  w.prefs().SetInt("Bloom", 7);
  w.Tick(1.0 / 60);
  EXPECT_TRUE(effect.enabled());
  w.prefs().SetInt("Bloom", 0);
  w.Tick(1.0 / 60);
  EXPECT_FALSE(effect.enabled());
}

TEST(CameraController, EasesTowardThePlayerAndTurnsToTheWorldsForward) {
  World w = MakeWorld();
  GameObject& player = w.CreateObject("Mount");
  // The camera is given no target; it finds the player by this tag, which must be set before the
  // first tick.
  player.SetTag("Player");
  player.transform().SetPosition({10, 0, 0});
  CameraController& cam = w.CreateObject("Camera").AddComponent<CameraController>();
  cam.transform().SetRotation(Quaternion::Euler(0, 90, 0));
  w.Tick(0.1);  // 3 * 0.1: 30 % of the way
  EXPECT_EQ(cam.Target.get(), &player.transform());
  EXPECT_TRUE(Near(cam.transform().position(), {3, 0, 0}));
  // The rotation eases by the same share as the position: 30 % of the 90 degrees back to 0 is 27,
  // which leaves 63.
  EXPECT_NEAR(Yaw(cam.transform()), 63, 0.1f);
  player.transform().SetPosition({0, 0, 10});
  // 3 * 1.0 is past 1, so the share is held at 1 and the camera lands on the player without
  // overshooting.
  w.Tick(1.0);
  EXPECT_TRUE(Near(cam.transform().position(), {0, 0, 10}));
  EXPECT_NEAR(Yaw(cam.transform()), 0, 0.01f);
}

TEST(LookTarget, TurnsTowardItsTargetEachPhysicsStep) {
  World w = MakeWorld();
  GameObject& target = w.CreateObject("Target");
  target.transform().SetPosition({10, 0, 0});
  LookTarget& look = w.CreateObject("Camera").AddComponent<LookTarget>();
  look.Target = Ref<Transform>(&target.transform());
  // With physics steps of 0.02 s this makes a share of 5 * 0.02 = 0.1 a step.
  look.SmoothTime = 5;
  w.Tick(0.02);  // its first run; physics steps follow from the next frame
  // Measured after the first tick, so the expected value holds whatever that tick did to the
  // heading. From 0, one step would lead to 9.
  const float before = Yaw(look.transform());
  w.Tick(0.02);  // one step: 10 % of the way
  EXPECT_NEAR(Yaw(look.transform()), before + (90 - before) * 0.1f, 0.05f);
  for (int i = 0; i < 200; ++i) w.Tick(0.02);
  EXPECT_NEAR(Yaw(look.transform()), 90, 0.01f);
}

TEST(BilboardRender, FacesTheWayTheMainCameraLooks) {
  World w = MakeWorld();
  w.AddSystem<RenderScene>();
  GameObject& cam = w.CreateObject("Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<Camera>();
  cam.transform().SetRotation(Quaternion::Euler(20, 130, 0));
  BilboardRender& sign = w.CreateObject("Sign").AddComponent<BilboardRender>();
  w.Tick(1.0 / 60);
  // A quaternion and its negative are the same rotation, hence the absolute value. The limit of 1
  // - 1e-6 allows an angle of about 0.16 degrees.
  EXPECT_GT(std::abs(Quaternion::Dot(sign.transform().rotation(), cam.transform().rotation())), 1 - 1e-6f);
}

TEST(DateHour, WritesTheMomentItIsGivenInTheStamp) {
  World w = MakeWorld();
  DateHour& clock = w.CreateObject("Clock").AddComponent<DateHour>();
  ui::Text& stamp = w.CreateObject("Stamp").AddComponent<ui::Text>();
  clock.Stamp = Ref<ui::Text>(&stamp);
  std::tm moment{};
  // tm_year counts from 1900 and tm_mon from 0, so this is 5 March 2024, 14:07.
  moment.tm_year = 2024 - 1900, moment.tm_mon = 2, moment.tm_mday = 5, moment.tm_hour = 14, moment.tm_min = 7;
  // Lets mktime work out whether daylight saving applies; a fixed flag could shift the hour that
  // comes back in some time zones.
  moment.tm_isdst = -1;
  clock.Show(std::mktime(&moment));
  EXPECT_NE(clock.Complete.find("2024"), std::string::npos) << clock.Complete;
  EXPECT_NE(clock.Complete.find("14:07"), std::string::npos) << clock.Complete;
  EXPECT_EQ(clock.Hour, "14:07");
  EXPECT_FALSE(clock.Date.empty());
  EXPECT_EQ(stamp.text, clock.Complete);
  w.Tick(1.0 / 60);  // the wall clock now
  EXPECT_EQ(stamp.text, clock.Complete);
  EXPECT_EQ(clock.Complete.find("2024"), std::string::npos);
}

TEST(Neon, SwitchesItsLightOffAndOnAgainAtTheStart) {
  World w = MakeWorld();
  GameObject& light = w.CreateObject("Light");
  SwitchCounter& counter = light.AddComponent<SwitchCounter>();
  Neon& neon = w.CreateObject("Car").AddComponent<Neon>();
  neon.neon = Ref<GameObject>(&light);
  EXPECT_EQ(counter.enables, 1);
  w.Tick(1.0 / 60);
  EXPECT_TRUE(light.activeSelf());
  // The light ends active, as it began, so only the counts reveal the switching off and on.
  EXPECT_EQ(counter.disables, 1);
  EXPECT_EQ(counter.enables, 2);
}

// Each component stands in the Showroom scene and reacts to a key press. `built` counts how often
// that scene is made, which is how a restart is told from no reaction.
TEST(SceneKeys, ReturnRestartAndQuitKeysLoadTheirScenesOrQuit) {
  World w = MakeWorld();
  int built = 0;
  w.SetBuildList({{"Showroom",
                   [&](World& world) {
                     ++built;
                     world.CreateObject("Leave").AddComponent<ChangeSceneWithReturn>().scene = "Menu";
                     RestartScene& again = world.CreateObject("Again").AddComponent<RestartScene>();
                     again.Scene = "Showroom";
                     world.CreateObject("Off").AddComponent<Quit>().esc = "F10";
                     world.CreateObject("NoKey").AddComponent<Quit>();
                   }},
                  {"Menu", [](World& world) { world.CreateObject("MenuRoot"); }}});
  w.LoadSceneNow(0);
  // A full press and release, with a tick after each, so the next press starts from a key that is
  // up.
  const auto press = [&](const char* key) {
    w.input.QueueKey(key, true);
    w.Tick(1.0 / 60);
    w.input.QueueKey(key, false);
    w.Tick(1.0 / 60);
  };
  press("Escape");
  EXPECT_FALSE(w.quitRequested());  // no key set: nothing quits
  press("R");
  // Once for the first load and once for the restart.
  EXPECT_EQ(built, 2);
  press("Return");
  EXPECT_EQ(w.activeScene().name(), "Menu");
  // The menu scene has no quit object, so the showroom must be loaded again before its F10 can be
  // tried.
  w.LoadSceneNow(0);
  press("F10");
  EXPECT_TRUE(w.quitRequested());
}

}  // namespace
}  // namespace hh::test
