/*
 * Tests SdlInput as a system inside a world, along with the rumble requests that wait for it in
 * the world's statics. Events handed to Handle take effect at the next Tick, which also uses up a
 * waiting rumble request. Devices are not opened, so the results don't depend on a controller
 * being plugged in.
 */
#include <gtest/gtest.h>

#include "backend/input_events.h"
#include "platform/core/world.h"
#include "platform/input/sdl/gamepad.h"
#include "platform/input/sdl/sdl_input.h"

namespace hh {
namespace {

WorldOptions Quiet() {
  WorldOptions o;
  o.echoLog = false;
  o.captureLog = true;
  return o;
}

struct VibrationCase {
  // When false the setting is left absent and value is not used.
  bool stored;
  int value;
  bool allowed;
};

class InputVibration : public ::testing::TestWithParam<VibrationCase> {};

TEST_P(InputVibration, OffOnlyWhenTheStoreSaysOne) {
  World world(Quiet());
  if (GetParam().stored) world.prefs().SetInt("VibrationActive", GetParam().value);
  EXPECT_EQ(VibrationAllowed(world.prefs()), GetParam().allowed);
  // A request made while vibration is off is dropped at once and leaves nothing pending.
  RequestRumble(world, 0.5f, 0.5f, 100);
  EXPECT_EQ(world.Statics<GamepadRumble>().pending, GetParam().allowed);
}

// Only a stored 1 turns vibration off; a missing entry, 0 and 2 all leave it on.
INSTANTIATE_TEST_SUITE_P(Stored, InputVibration,
                         ::testing::Values(VibrationCase{false, 0, true}, VibrationCase{true, 0, true},
                                           VibrationCase{true, 1, false}, VibrationCase{true, 2, true}));

TEST(InputRumbleRequests, TheStrongestOfAFrameWinsAndValuesAreClamped) {
  World world(Quiet());
  RequestRumble(world, 0.2f, 0.1f, 50);
  // Clamped to 1 and 0. It wins as a whole: high ends at 0 although the other requests asked for
  // 0.1 and 0.4, so the two strengths are not merged separately.
  RequestRumble(world, 3.0f, -1.0f, 300);
  RequestRumble(world, 0.4f, 0.4f, 80);
  // A reference, so the check after the last request reads the current state.
  const GamepadRumble& r = world.Statics<GamepadRumble>();
  EXPECT_TRUE(r.pending);
  EXPECT_EQ(r.low, 1.0f);
  EXPECT_EQ(r.high, 0.0f);
  EXPECT_EQ(r.milliseconds, 300);
  RequestRumble(world, 1, 1, 0);  // no time, no rumble
  EXPECT_EQ(r.milliseconds, 300);
}

TEST(InputSdlInput, WithoutAPadRumbleFailsAndTheRequestIsSpent) {
  World world(Quiet());
  SdlInput& sdl = world.AddSystem<SdlInput>(world.log, SdlInputOptions{.openDevices = false});
  EXPECT_FALSE(sdl.hasGamepad());
  EXPECT_FALSE(sdl.Rumble(1, 1, 100));
  // The tick clears the request even though no pad can play it, so it can't go off late on a pad
  // connected afterwards.
  RequestRumble(world, 1, 1, 100);
  world.Tick(1.0 / 60);
  EXPECT_FALSE(world.Statics<GamepadRumble>().pending);
}

TEST(InputSdlInput, EventsReachTheWorldsInputAndPadState) {
  World world(Quiet());
  SdlInput& sdl = world.AddSystem<SdlInput>(world.log, SdlInputOptions{.openDevices = false});
  // One pixel per point, so only the flip of y remains: the click at (10, 20) becomes (10, 80).
  sdl.translator().SetView({{100, 100}, {100, 100}});
  // With no device opened, the active pad has to be named by hand for its events to count.
  sdl.translator().SetActivePad(2);
  sdl.Handle(test::Key(SDL_KEYDOWN, SDLK_SPACE), world);
  sdl.Handle(test::MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), world);
  sdl.Handle(test::PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767, 2), world);
  world.Tick(1.0 / 60);
  EXPECT_TRUE(world.input.GetKey("Space"));
  EXPECT_TRUE(world.input.GetKey("Pad Left Stick Right"));
  ASSERT_EQ(world.input.touchCount(), 1);
  EXPECT_EQ(world.input.GetTouch(0).position, Vector2(10, 80));
  EXPECT_FLOAT_EQ(sdl.gamepad().leftStick.x, 1);
  // ReadGamepad reaches the same state through the world, without needing the SdlInput object.
  EXPECT_FLOAT_EQ(ReadGamepad(world).leftStick.x, 1);
}

}  // namespace
}  // namespace hh
