/*
 * Checks click sounds and ambience against the stored music setting, a keyboard shortcut that
 * presses a button, a link that opens an address, and a mini map camera that follows the current
 * vehicle. The tests set up preferences, components and references first and then run a frame,
 * since startup code and queued input take effect when the world steps. Results are read from what
 * the components act on: one-shot counts, active flags, the log, recorded addresses and
 * transforms. The current vehicle is state shared per world, not a field of the map.
 */
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "shell/ai_control.h"
#include "shell/anim_fixture.h"
#include "shell/mini_map.h"
#include "shell/open_url.h"
#include "shell/pref_keys.h"
#include "shell/run_button.h"
#include "shell/sound_manager.h"
#include "support/recording_opener.h"

namespace hh {
namespace {

class SoundManagerTest : public test::AnimFixture {
 protected:
  // Preferences are written before the component exists, so whenever it reads them it finds the
  // case's value. General audio is fixed at 0 to show that the music setting alone decides the
  // outcome.
  SoundManager& Manager(int music, GameObject* ambience = nullptr) {
    prefkeys::Write(world.prefs(), prefkeys::kMusicActive, music);
    prefkeys::Write(world.prefs(), prefkeys::kAudioActive, 0);
    GameObject& o = world.CreateObject("SoundManager");
    source = &o.AddComponent<AudioSource>();
    source->playOnAwake = false;
    SoundManager& m = o.AddComponent<SoundManager>();
    m.audioSource = Ref<AudioSource>(source);
    auto clip = std::make_shared<AudioClip>();
    clip->name = "click";
    clip->samples.assign(2205, 0.2f);
    m.buttonClickSound = clip;
    if (ambience) m.enviormentSounds = Ref<GameObject>(ambience);
    return m;
  }
  // Kept apart from the manager's own reference, so a test can clear that reference and still
  // count one-shots here.
  AudioSource* source = nullptr;
};

// The setting is inverted from what one might expect: 0 means on and 1 means off. Other values
// produce neither a click nor a log entry.
struct ClickCase {
  int music;
  int oneShots;
  bool logged;
};

class ClickTest : public SoundManagerTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickTest, ClicksFollowTheMusicSetting) {
  const ClickCase c = GetParam();
  SoundManager& m = Manager(c.music);
  Run(1);
  // Both clicks come without a frame between them, so a count of 2 shows that the second does not
  // cut off or replace the first.
  m.ButtonClickManager();
  m.ButtonClickManager();
  EXPECT_EQ(source->oneShotCount(), c.oneShots);
  EXPECT_EQ(world.log.Contains(LogLevel::Info, "ses kapalı"), c.logged);
}

INSTANTIATE_TEST_SUITE_P(Music, ClickTest,
                         ::testing::Values(ClickCase{0, 2, false},    // on: overlapping clicks
                                           ClickCase{1, 0, true},     // off, though general audio is on
                                           ClickCase{2, 0, false}));  // anything else: nothing

TEST_F(SoundManagerTest, ClickFromAButtonThroughAPersistentListener) {
  SoundManager& m = Manager(0);
  GameObject& o = Element("Play", {0, 0});
  o.AddComponent<ui::Image>();
  ui::Button& button = o.AddComponent<ui::Button>();
  // The listener is bound by method name as a string, so renaming ButtonClickManager without
  // updating its name registration breaks this path at run time, not at compile time.
  button.onClick.AddPersistent(m, "ButtonClickManager");
  Run(1);
  button.Press();
  EXPECT_EQ(source->oneShotCount(), 1);
}

struct AmbienceCase {
  int music;
  bool authoredActive;
  bool expectActive;
};

class AmbienceTest : public SoundManagerTest, public ::testing::WithParamInterface<AmbienceCase> {};

TEST_P(AmbienceTest, AmbienceFollowsTheMusicSettingOnStart) {
  const AmbienceCase c = GetParam();
  GameObject& ambience = world.CreateObject("Ambience");
  // The authored state is set before the manager starts, because a setting other than 0 or 1 must
  // leave it as it was.
  ambience.SetActive(c.authoredActive);
  Manager(c.music, &ambience);
  Run(1);
  EXPECT_EQ(ambience.activeSelf(), c.expectActive);
}

// 0 switches an inactive ambience on, 1 switches an active one off, and 5 keeps either state.
INSTANTIATE_TEST_SUITE_P(Music, AmbienceTest,
                         ::testing::Values(AmbienceCase{0, false, true}, AmbienceCase{1, true, false},
                                           AmbienceCase{5, true, true}, AmbienceCase{5, false, false}));

TEST_F(SoundManagerTest, WithoutAmbienceOrSourceNothingBreaks) {
  SoundManager& m = Manager(0);
  // Cleared before the first frame, so startup as well as the click has to cope with a null source
  // and no ambience object.
  m.audioSource = nullptr;
  Run(1);
  m.ButtonClickManager();
  EXPECT_EQ(source->oneShotCount(), 0);
}

class ShortcutTest : public test::AnimFixture {
 protected:
  // The listener holds a reference to the caller's counter, so that counter must live as long as
  // the button can still be pressed.
  ui::Button& Button(int& clicks) {
    GameObject& o = Element("Park", {0, 0});
    o.AddComponent<ui::Image>();
    ui::Button& b = o.AddComponent<ui::Button>();
    b.onClick.AddListener([&clicks] { ++clicks; });
    o.AddComponent<RunButton>().keyPress = "Return";
    return b;
  }
  // Input is queued and takes effect in the next frame, so the key change and the frame that sees
  // it belong together.
  void Key(bool down) {
    world.input.QueueKey("Return", down);
    Run(1);
  }
};

TEST_F(ShortcutTest, RunButtonClicksOncePerKeyPress) {
  int clicks = 0;
  Button(clicks);
  Key(true);
  EXPECT_EQ(clicks, 1);
  Run(10);  // held
  EXPECT_EQ(clicks, 1);
  Key(false);
  Key(true);
  EXPECT_EQ(clicks, 2);
  // Return is still held down from the step before, so this also shows that a different key going
  // down does not repeat the held one.
  world.input.QueueKey("Space", true);
  Run(1);
  EXPECT_EQ(clicks, 2) << "another key";
}

TEST_F(ShortcutTest, HiddenOrDisabledButtonIgnoresItsShortcut) {
  int clicks = 0;
  ui::Button& b = Button(clicks);
  b.interactable = false;
  Key(true);
  // Releasing the key makes the next Key(true) a fresh press. Without it, the second half would
  // pass merely because the key was held.
  Key(false);
  // Made interactable again so that the inactive object is the only thing left to block the
  // shortcut.
  b.interactable = true;
  b.gameObject().SetActive(false);
  Key(true);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ShortcutTest, OpenTabOpensTheAddressAndRefusesAnEmptyOne) {
  test::RecordingOpener opener;
  world.app.urls.mode = UrlOpener::Mode::Desktop;
  OpenURL& link = world.CreateObject("Link").AddComponent<OpenURL>();
  EXPECT_TRUE(CallByName(link, "OpenTab", Arg::String("https://example.com/heavyhaul")));
  // The empty address must log an error and leave no record, which is why the list below has a
  // single entry.
  link.OpenTab("");
  world.app.urls.Reap(true);
  EXPECT_EQ(opener.Addresses(), std::vector<std::string>{"https://example.com/heavyhaul"});
  EXPECT_TRUE(world.log.Contains(LogLevel::Error, "cannot open an empty address"));
}

class MiniMapTest : public test::AnimFixture {
 protected:
  // The camera starts at three different non-zero coordinates, so an unwanted move on one axis
  // shows up. The members used here have initializers of their own and are ready before this body
  // runs.
  MiniMapTest() {
    plane.transform().SetPosition({0, -200, 0});
    camera.transform().SetPosition({1, 2, 3});
    map.mapPlane = Ref<Transform>(&plane.transform());
    map.miniMapCamera = Ref<Transform>(&camera.transform());
  }
  GameObject& plane = world.CreateObject("MapPlane");
  GameObject& camera = world.CreateObject("MiniMapCamera");
  MiniMap& map = world.CreateObject("MiniMap").AddComponent<MiniMap>();
};

struct PoseCase {
  Vector3 position;
  float yaw;
};

class MiniMapPoseTest : public MiniMapTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(MiniMapPoseTest, CameraSitsAboveThePlaneOverTheVehicleLookingDownTurnedWithIt) {
  const PoseCase c = GetParam();
  GameObject& truck = world.CreateObject("Truck");
  truck.transform().SetPosition(c.position);
  truck.transform().SetEulerAngles({4, c.yaw, -3});  // pitch and roll do not tilt the map
  AIControl::statics(world).CurrentVehicle = Ref<GameObject>(&truck);
  Run(1);
  const Vector3 p = camera.transform().position();
  EXPECT_NEAR(p.x, c.position.x, 1e-3);
  // The height is the plane's -200 plus 25. The vehicle's own height, 3, 0 or 12 in the cases, has
  // no influence.
  EXPECT_NEAR(p.y, -175, 1e-3);
  EXPECT_NEAR(p.z, c.position.z, 1e-3);
  const Vector3 down = camera.transform().forward();
  EXPECT_NEAR(down.y, -1, 1e-4);
  const Vector3 up = camera.transform().up();  // the top of the map points where the truck heads
  const Vector3 heading = truck.transform().forward();
  // Pitch shortens the horizontal part of the heading, to about 0.998 at 4 degrees, so it is
  // scaled back to length 1 before being compared with the camera's level up vector.
  const float flat = std::sqrt(heading.x * heading.x + heading.z * heading.z);
  EXPECT_NEAR(up.x, heading.x / flat, 1e-3);
  EXPECT_NEAR(up.z, heading.z / flat, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Poses, MiniMapPoseTest,
                         ::testing::Values(PoseCase{{10, 3, -7}, 30}, PoseCase{{-250, 0, 40}, 180},
                                           PoseCase{{0, 12, 0}, -95}));

TEST_F(MiniMapTest, WithoutAVehicleTheCameraStays) {
  Run(2);
  EXPECT_NEAR(camera.transform().position().x, 1, 1e-5);
  EXPECT_NEAR(camera.transform().position().y, 2, 1e-5);
  GameObject& truck = world.CreateObject("Truck");
  AIControl::statics(world).CurrentVehicle = Ref<GameObject>(&truck);
  world.Destroy(truck);
  Run(1);
  // Put back after the frame that follows the destruction, so the check covers only frames in
  // which the vehicle is already gone.
  camera.transform().SetPosition({1, 2, 3});
  Run(2);
  EXPECT_NEAR(camera.transform().position().y, 2, 1e-5) << "a destroyed vehicle reads as none";
}

}  // namespace
}  // namespace hh
