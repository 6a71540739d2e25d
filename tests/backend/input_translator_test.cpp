/*
 * Checks how mouse, finger, key and window events become the touches and keys of Input. Send only
 * translates and Frame samples, so a test can put several events into one frame and then look at
 * the phases that frame reports. The left mouse button acts as touch 0 and fingers count from 1.
 * Positions are expected in pixels from the bottom left, while SDL gives points or fractions from
 * the top left.
 */
#include <gtest/gtest.h>

#include "backend/input_events.h"
#include "platform/input/input.h"
#include "platform/input/sdl/sdl_event_translator.h"

namespace hh {
namespace {

using test::Finger;
using test::Key;
using test::MouseButton;
using test::MouseMotion;

// A high-density window: 800x600 points drawn into 1600x1200 pixels.
class InputTranslatorTest : public ::testing::Test {
 protected:
  InputTranslatorTest() { translator.SetView({{800, 600}, {1600, 1200}}); }
  void Send(const SDL_Event& e) { translator.Translate(e, input, pad); }
  void Frame() { input.Sample(); }
  // Looks a touch up by id, since its place in the list is not fixed by the id. Null when there is
  // none; fetch it again after each Frame.
  const Touch* FindTouch(int id) const {
    for (const Touch& t : input.touches())
      if (t.fingerId == id) return &t;
    return nullptr;
  }

  SdlEventTranslator translator;
  Input input;
  GamepadState pad;
};

TEST_F(InputTranslatorTest, LeftMouseIsTouchZeroInPixelsFromBottomLeft) {
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  // x = 100 * 2 = 200 and y = (600 - 50) * 2 = 1100.
  EXPECT_EQ(input.GetTouch(0).position, Vector2(200, 1100));
  EXPECT_EQ(input.mousePosition(), Vector2(200, 1100));

  Send(MouseMotion(110, 40, SDL_BUTTON_LMASK));
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).position, Vector2(220, 1120));
  // The pointer went 10 points right and 10 up; at two pixels per point that is (20, 20).
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(20, 20));

  Send(MouseButton(SDL_MOUSEBUTTONUP, 110, 40));
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  // An ended touch is reported for one frame and is gone in the next.
  Frame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTranslatorTest, HoverMovesTheMouseButNoTouch) {
  Send(MouseMotion(400, 0, 0));
  // Only the left button makes a touch.
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 400, 0, SDL_BUTTON_RIGHT));
  Frame();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_EQ(input.mousePosition(), Vector2(800, 1200));
}

// SDL can send a mouse event alongside a finger's own event; taking both would report one press as
// two touches.
TEST_F(InputTranslatorTest, MouseEventsSdlMadeFromFingersAreIgnored) {
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  Send(MouseMotion(20, 20, SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID));
  Frame();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_EQ(input.mousePosition(), Vector2());
}

TEST_F(InputTranslatorTest, ADragWhoseReleaseWasMissedEndsAtTheNextMotion) {
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
  Frame();
  // The mask shows no button held although no release ever came, as can happen when it falls
  // outside the window. The touch must not hang on for good.
  Send(MouseMotion(30, 10, 0));
  Frame();
  ASSERT_NE(FindTouch(0), nullptr);
  EXPECT_EQ(FindTouch(0)->phase, TouchPhase::Ended);
}

// A captured pointer (first-person look) reports its motion in pixels, y up, summed over the frame, and
// makes no touches; a press held when the capture began is let go at the next button event.
TEST_F(InputTranslatorTest, ACapturedPointerOnlyReportsMotion) {
  // Pressed before the capture starts, so there is a touch left to let go.
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
  Frame();
  input.SetPointerCapture(true);
  SDL_Event move = MouseMotion(10, 10, SDL_BUTTON_LMASK);
  move.motion.xrel = 3;
  move.motion.yrel = -2;
  Send(move);
  // Sent twice to show that motion adds up: x = 2 * 3 * 2 = 12, and y = 2 * 2 * 2 = 8 with the
  // sign flipped to point up.
  Send(move);
  Send(MouseButton(SDL_MOUSEBUTTONUP, 10, 10));
  Frame();
  EXPECT_EQ(input.mouseDelta(), Vector2(12, 8));
  ASSERT_NE(FindTouch(0), nullptr);
  EXPECT_EQ(FindTouch(0)->phase, TouchPhase::Ended);
  // A press during the capture makes no touch, and with no motion in this frame the delta is back
  // to zero.
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
  Frame();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_EQ(input.mouseDelta(), Vector2(0, 0));
}

// The capture is the mouse's: a touch screen's fingers still press the sticks while the mouse looks.
TEST_F(InputTranslatorTest, FingersStillTouchWhileThePointerIsCaptured) {
  input.SetPointerCapture(true);
  Send(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
  Frame();
  ASSERT_NE(FindTouch(1), nullptr);
  EXPECT_EQ(FindTouch(1)->phase, TouchPhase::Began);
  Send(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.75f));
  Frame();
  EXPECT_EQ(FindTouch(1)->phase, TouchPhase::Moved);
  // x = 0.5 * 1600 = 800 and y = (1 - 0.75) * 1200 = 300.
  EXPECT_EQ(FindTouch(1)->position, Vector2(800, 300));
}

TEST_F(InputTranslatorTest, FingersGetIdsFromOneInWindowPixels) {
  // SDL's finger ids can be any numbers; the touch ids follow the order of arrival, so 900 becomes
  // 1 and 31 becomes 2.
  Send(Finger(SDL_FINGERDOWN, 900, 0.25f, 0.75f));
  Send(Finger(SDL_FINGERDOWN, 31, 1.0f, 0.0f));
  Frame();
  ASSERT_EQ(input.touchCount(), 2);
  ASSERT_NE(FindTouch(1), nullptr);
  ASSERT_NE(FindTouch(2), nullptr);
  EXPECT_EQ(FindTouch(1)->position, Vector2(400, 300));
  EXPECT_EQ(FindTouch(2)->position, Vector2(1600, 1200));

  // The fingers are handled apart from each other: one moves while the other lifts in the same
  // frame.
  Send(Finger(SDL_FINGERMOTION, 31, 0.5f, 0.5f));
  Send(Finger(SDL_FINGERUP, 900, 0.25f, 0.75f));
  Frame();
  EXPECT_EQ(FindTouch(2)->phase, TouchPhase::Moved);
  EXPECT_EQ(FindTouch(2)->position, Vector2(800, 600));
  EXPECT_EQ(FindTouch(1)->phase, TouchPhase::Ended);

  // A new finger takes the freed id, as on a phone.
  Send(Finger(SDL_FINGERDOWN, 5, 0.0f, 1.0f));
  Frame();
  ASSERT_NE(FindTouch(1), nullptr);
  EXPECT_EQ(FindTouch(1)->phase, TouchPhase::Began);
  EXPECT_EQ(FindTouch(1)->position, Vector2(0, 0));
}

// A finger is known by its device and its id together, as two touch devices may use the same
// finger id.
TEST_F(InputTranslatorTest, SameFingerIdOnAnotherTouchDeviceIsAnotherTouch) {
  Send(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, 100));
  Send(Finger(SDL_FINGERDOWN, 1, 0.2f, 0.2f, 200));
  Frame();
  EXPECT_EQ(input.touchCount(), 2);
}

// Motion or release of a finger that never went down has no touch to act on. A finger SDL made
// from the mouse would double the mouse's own touch.
TEST_F(InputTranslatorTest, UnknownAndMouseMadeFingersAreIgnored) {
  Send(Finger(SDL_FINGERMOTION, 4, 0.5f, 0.5f));
  Send(Finger(SDL_FINGERUP, 4, 0.5f, 0.5f));
  Send(Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  Frame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTranslatorTest, FingersBeyondTheTrackedNumberAreDropped) {
  // Sends one finger more than can be tracked. The ids run from 1 to kMaxFingers, so the next one
  // must not exist.
  for (int i = 0; i <= SdlEventTranslator::kMaxFingers; ++i)
    Send(Finger(SDL_FINGERDOWN, 100 + i, 0.5f, 0.5f));
  Frame();
  EXPECT_EQ(input.touchCount(), SdlEventTranslator::kMaxFingers);
  EXPECT_EQ(FindTouch(SdlEventTranslator::kMaxFingers + 1), nullptr);
}

struct KeyCase {
  SDL_Keycode sym;
  const char* name;
};

// Shares the fixture's Send and Frame; each row gives a key code and the name it should arrive
// under.
class InputKeyNames : public InputTranslatorTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(InputKeyNames, KeysArriveUnderSdlNames) {
  Send(Key(SDL_KEYDOWN, GetParam().sym));
  Frame();
  EXPECT_TRUE(input.GetKeyDown(GetParam().name));
  EXPECT_TRUE(input.GetKey(GetParam().name));
  Send(Key(SDL_KEYUP, GetParam().sym));
  Frame();
  EXPECT_TRUE(input.GetKeyUp(GetParam().name));
  EXPECT_FALSE(input.GetKey(GetParam().name));
}

// Letters are upper case in the name although the key code is lower case, and the backslash name
// is a single character.
INSTANTIATE_TEST_SUITE_P(Keys, InputKeyNames,
                         ::testing::Values(KeyCase{SDLK_RETURN, "Return"}, KeyCase{SDLK_LCTRL, "Left Ctrl"},
                                           KeyCase{SDLK_w, "W"}, KeyCase{SDLK_SPACE, "Space"},
                                           KeyCase{SDLK_UP, "Up"}, KeyCase{SDLK_ESCAPE, "Escape"},
                                           KeyCase{SDLK_BACKSLASH, "\\"}, KeyCase{SDLK_p, "P"}));

TEST_F(InputTranslatorTest, KeyRepeatsDoNotPressAgain) {
  Send(Key(SDL_KEYDOWN, SDLK_h));
  Frame();
  Send(Key(SDL_KEYUP, SDLK_h));
  // A repeat arriving after the release would press the key again if it counted as a fresh press.
  Send(Key(SDL_KEYDOWN, SDLK_h, 1));
  Frame();
  EXPECT_FALSE(input.GetKey("H"));
  EXPECT_FALSE(input.GetKeyDown("H"));
}

TEST_F(InputTranslatorTest, LosingFocusLetsGoOfKeysMouseAndFingers) {
  Send(Key(SDL_KEYDOWN, SDLK_w));
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
  Send(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
  Frame();
  // Checked first, because the loop over the touches below would pass on an empty list.
  ASSERT_TRUE(input.GetKey("W"));
  ASSERT_EQ(input.touchCount(), 2);

  // Releases that happen while another window has the focus may never arrive, so everything held
  // is let go here.
  Send(test::WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  Frame();
  EXPECT_FALSE(input.GetKey("W"));
  EXPECT_TRUE(input.GetKeyUp("W"));
  for (const Touch& t : input.touches()) EXPECT_EQ(t.phase, TouchPhase::Ended) << t.fingerId;
  EXPECT_EQ(FindTouch(1)->position, Vector2(800, 600));  // released where it was, not at the origin
}

// The press is reported before the end, so one frame's worth of events is spread over two frames
// and the touch is gone in the third. Reporting the end at once would hide the press from code
// that waits for it.
TEST_F(InputTranslatorTest, AFingerPressedAndLostInOneFrameStillEnds) {
  Send(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
  Send(test::WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  Frame();  // seen going down
  Frame();  // then ended
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(input.touchCount(), 0);
}

}  // namespace
}  // namespace hh
