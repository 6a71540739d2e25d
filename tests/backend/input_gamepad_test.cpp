/*
 * Checks how controller events become virtual keys in Input and analog values in GamepadState. The
 * fixture makes one pad active and passes each event through the translator, then samples the
 * input, so every Send counts as a frame of its own. The button and axis tests run once per table
 * row. The expected stick values come from StickValue itself, whose shape is tested separately.
 */
#include <gtest/gtest.h>

#include <string>

#include "backend/input_events.h"
#include "platform/input/input.h"
#include "platform/input/sdl/sdl_event_translator.h"

namespace hh {
namespace {

using test::PadAxis;
using test::PadButton;

constexpr SDL_JoystickID kPad = 4;

class InputGamepadTest : public ::testing::Test {
 protected:
  InputGamepadTest() { translator.SetActivePad(kPad); }
  // Sampling after each event matters: GetKeyDown and GetKeyUp describe the latest sample, so a
  // second event in the same one would blur them.
  void Send(const SDL_Event& e) {
    translator.Translate(e, input, pad);
    input.Sample();
  }
  // The first raw axis value whose stick value goes past v (searching outwards from the centre).
  static Sint16 RawPast(float v) {
    // Searching keeps the tests free of the dead zone's size and scaling. It relies on StickValue
    // never falling as raw grows. The counter is an int because a Sint16 could never exceed 32767
    // and the loop would not end.
    for (int raw = 0; raw <= 32767; ++raw)
      if (StickValue(Sint16(raw)) > v) return Sint16(raw);
    // Nothing goes past v, so full deflection is the closest there is.
    return 32767;
  }

  SdlEventTranslator translator;
  Input input;
  GamepadState pad;
};

struct ButtonCase {
  SDL_GameControllerButton button;
  const char* key;
};

// The fixture supplies Send and the state; the parameter supplies the button and the key name it
// should press.
class InputPadButtons : public InputGamepadTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(InputPadButtons, ButtonsAreVirtualKeys) {
  Send(PadButton(SDL_CONTROLLERBUTTONDOWN, Uint8(GetParam().button), kPad));
  EXPECT_TRUE(input.GetKeyDown(GetParam().key));
  Send(PadButton(SDL_CONTROLLERBUTTONUP, Uint8(GetParam().button), kPad));
  // The release shows as GetKeyUp in the very sample where GetKey turns false.
  EXPECT_TRUE(input.GetKeyUp(GetParam().key));
  EXPECT_FALSE(input.GetKey(GetParam().key));
}

// Buttons without a row here still have their names checked in EveryButtonHasItsOwnName.
INSTANTIATE_TEST_SUITE_P(Buttons, InputPadButtons,
                         ::testing::Values(ButtonCase{SDL_CONTROLLER_BUTTON_A, "Pad A"},
                                           ButtonCase{SDL_CONTROLLER_BUTTON_B, "Pad B"},
                                           ButtonCase{SDL_CONTROLLER_BUTTON_X, "Pad X"},
                                           ButtonCase{SDL_CONTROLLER_BUTTON_Y, "Pad Y"},
                                           ButtonCase{SDL_CONTROLLER_BUTTON_START, "Pad Start"},
                                           ButtonCase{SDL_CONTROLLER_BUTTON_BACK, "Pad Back"},
                                           ButtonCase{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Pad LB"},
                                           ButtonCase{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Pad RB"},
                                           ButtonCase{SDL_CONTROLLER_BUTTON_DPAD_UP, "Pad Up"},
                                           ButtonCase{SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Pad Down"},
                                           ButtonCase{SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Pad Left"},
                                           ButtonCase{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Pad Right"},
                                           ButtonCase{SDL_CONTROLLER_BUTTON_LEFTSTICK, "Pad LS"}));

TEST(InputPadKeys, EveryButtonHasItsOwnName) {
  for (int a = 0; a < SDL_CONTROLLER_BUTTON_MAX; ++a) {
    EXPECT_FALSE(PadButtonKey(a).empty()) << a;
    // Comparing with lower numbers is enough to cover each pair once. Two buttons under one name
    // could not be told apart as keys.
    for (int b = 0; b < a; ++b) EXPECT_NE(PadButtonKey(a), PadButtonKey(b));
  }
  // Numbers just outside the range at either end give an empty name.
  EXPECT_TRUE(PadButtonKey(SDL_CONTROLLER_BUTTON_MAX).empty());
  EXPECT_TRUE(PadButtonKey(-1).empty());
}

// Both kinds of event are tried with a neighbouring id, and neither the keys nor the stick may
// react.
TEST_F(InputGamepadTest, AnotherPadsEventsAreIgnored) {
  Send(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A, kPad + 1));
  Send(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767, kPad + 1));
  EXPECT_FALSE(input.GetKey("Pad A"));
  EXPECT_EQ(pad.leftStick.x, 0);
}

TEST(InputStickValues, DeadZoneAroundTheCentreAndFullRangeAtTheEnds) {
  EXPECT_EQ(StickValue(0), 0);
  EXPECT_EQ(StickValue(2000), 0);  // resting sticks drift a little
  EXPECT_EQ(StickValue(-2000), 0);
  EXPECT_FLOAT_EQ(StickValue(32767), 1);
  EXPECT_FLOAT_EQ(StickValue(-32768), -1);
  // Starts below any stick value, so the first comparison holds.
  float previous = -2;
  // A step of 97 samples the whole range in 676 values, across the dead zone and both slopes.
  for (int raw = -32768; raw <= 32767; raw += 97) {
    const float v = StickValue(Sint16(raw));
    EXPECT_GE(v, previous) << raw;
    // The curve is the same on both sides of the centre. -32768 has no positive counterpart in 16
    // bits, so it is paired with 32767; both mean full deflection.
    EXPECT_FLOAT_EQ(v, -StickValue(Sint16(raw == -32768 ? 32767 : -raw))) << raw;
    previous = v;
  }
  EXPECT_FLOAT_EQ(TriggerValue(0), 0);
  EXPECT_FLOAT_EQ(TriggerValue(32767), 1);
  // A trigger has no negative side, so a raw value below zero counts as released.
  EXPECT_FLOAT_EQ(TriggerValue(-5), 0);
}

// Each event moves one axis and the others keep their values, so all five can be checked together
// at the end.
TEST_F(InputGamepadTest, SticksAreAnalogWithYUp) {
  Send(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767, kPad));
  Send(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768, kPad));  // SDL: pushed away is negative
  Send(PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, -32768, kPad));
  Send(PadAxis(SDL_CONTROLLER_AXIS_RIGHTY, 16000, kPad));
  Send(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16384, kPad));
  EXPECT_FLOAT_EQ(pad.leftStick.x, 1);
  EXPECT_FLOAT_EQ(pad.leftStick.y, 1);
  EXPECT_FLOAT_EQ(pad.rightStick.x, -1);
  // SDL counts down as positive, so the sign flips. The dead zone keeps this from being simply
  // 16000 / 32767, hence the call.
  EXPECT_FLOAT_EQ(pad.rightStick.y, -StickValue(16000));
  // 16384 / 32767 is about 0.50002: the trigger is read as a plain fraction of its range.
  EXPECT_NEAR(pad.rightTrigger, 0.5f, 1e-3f);
  EXPECT_EQ(pad.leftTrigger, 0);
  // The same events also press keys, one for each direction pushed far enough.
  EXPECT_TRUE(input.GetKey("Pad Left Stick Right"));
  EXPECT_TRUE(input.GetKey("Pad Left Stick Up"));
  EXPECT_TRUE(input.GetKey("Pad Right Stick Left"));
  EXPECT_TRUE(input.GetKey("Pad Right Stick Down"));
  EXPECT_TRUE(input.GetKey("Pad RT"));
  EXPECT_FALSE(input.GetKey("Pad Left Stick Left"));
  EXPECT_FALSE(input.GetKey("Pad LT"));
}

struct AxisKeyCase {
  SDL_GameControllerAxis axis;
  float sign;  // raw direction that presses the key
  const char* key;
  // Threshold on the converted 0 to 1 value, not on the raw axis.
  float press;
};

class InputAnalogKeys : public InputGamepadTest, public ::testing::WithParamInterface<AxisKeyCase> {
 protected:
  // Turns a wanted stick or trigger value into the raw number to send. A trigger is linear, so
  // multiplying will do; cutting off the fraction loses less than 0.0001, well inside the margins
  // used below. A stick needs the search, and the sign then picks the direction.
  Sint16 Raw(float value) const {
    const AxisKeyCase& c = GetParam();
    const bool trigger =
        c.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || c.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    if (trigger) return Sint16(value * 32767.0f);
    return Sint16(float(RawPast(value)) * c.sign);
  }
  bool Held() const { return input.GetKey(GetParam().key); }
  void Move(float value) { Send(PadAxis(Uint8(GetParam().axis), Raw(value), kPad)); }
};

// Press and release points lie apart so that a stick resting near the threshold doesn't flicker
// between held and released. The value goes just short of the press point, past it, back into the
// gap and at last below the gap, and the key changes only at the second and fourth step.
TEST_P(InputAnalogKeys, HeldPastThresholdReleasedALittleBelowIt) {
  const float press = GetParam().press;
  const float release = press - SdlEventTranslator::kAnalogRelease;
  Move(press - 0.02f);
  EXPECT_FALSE(Held());
  Move(press + 0.01f);
  EXPECT_TRUE(Held());
  EXPECT_TRUE(input.GetKeyDown(GetParam().key));
  // This lies in the gap only as long as kAnalogRelease is larger than 0.02.
  Move(release + 0.02f);  // back under the press point, still above the release point
  EXPECT_TRUE(Held());
  // Still held, but no new press: GetKeyDown was true for the sample before only.
  EXPECT_FALSE(input.GetKeyDown(GetParam().key));
  Move(release - 0.02f);
  EXPECT_FALSE(Held());
  EXPECT_TRUE(input.GetKeyUp(GetParam().key));
}

constexpr float kStick = SdlEventTranslator::kStickPress;
constexpr float kTrigger = SdlEventTranslator::kTriggerPress;
// The sign is in SDL's raw terms, where y grows downwards, so Up has -1 and Down has 1.
INSTANTIATE_TEST_SUITE_P(
    Axes, InputAnalogKeys,
    ::testing::Values(AxisKeyCase{SDL_CONTROLLER_AXIS_LEFTX, -1, "Pad Left Stick Left", kStick},
                      AxisKeyCase{SDL_CONTROLLER_AXIS_LEFTX, 1, "Pad Left Stick Right", kStick},
                      AxisKeyCase{SDL_CONTROLLER_AXIS_LEFTY, -1, "Pad Left Stick Up", kStick},
                      AxisKeyCase{SDL_CONTROLLER_AXIS_LEFTY, 1, "Pad Left Stick Down", kStick},
                      AxisKeyCase{SDL_CONTROLLER_AXIS_RIGHTX, -1, "Pad Right Stick Left", kStick},
                      AxisKeyCase{SDL_CONTROLLER_AXIS_RIGHTY, 1, "Pad Right Stick Down", kStick},
                      AxisKeyCase{SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1, "Pad LT", kTrigger},
                      AxisKeyCase{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1, "Pad RT", kTrigger}));

// A fast flick can jump from one end to the other with no event near the centre. The old direction
// has to be let go by the same event that presses the new one, or both would be held.
TEST_F(InputGamepadTest, StickAcrossTheCentreSwapsKeysInOneEvent) {
  Send(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768, kPad));
  ASSERT_TRUE(input.GetKey("Pad Left Stick Left"));
  Send(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767, kPad));
  EXPECT_FALSE(input.GetKey("Pad Left Stick Left"));
  EXPECT_TRUE(input.GetKey("Pad Left Stick Right"));
}

TEST_F(InputGamepadTest, ReleasingThePadLetsGoOfEverythingItHeld) {
  // Set by hand to show below that ReleasePad clears the sticks and triggers but leaves this flag
  // alone.
  pad.connected = true;
  Send(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A, kPad));
  Send(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768, kPad));
  Send(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, kPad));
  translator.ReleasePad(input, pad);
  // The releases show up as GetKeyUp only once the input is sampled.
  input.Sample();
  for (const char* key : {"Pad A", "Pad Left Stick Left", "Pad LT"}) {
    EXPECT_FALSE(input.GetKey(key)) << key;
    EXPECT_TRUE(input.GetKeyUp(key)) << key;
  }
  EXPECT_EQ(pad.leftStick, Vector2());
  EXPECT_EQ(pad.leftTrigger, 0);
  EXPECT_TRUE(pad.connected);
}

}  // namespace
}  // namespace hh
