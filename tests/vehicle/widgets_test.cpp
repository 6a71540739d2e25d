// The on-screen button and steering wheel the driving controls poll.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/ui.h"
#include "platform/vehicle/mobile_input_button.h"
#include "platform/vehicle/steering_wheel.h"
#include "vehicle/vehicle_scene.h"

namespace hh::test {
namespace {

// A 1920 x 1080 screen whose canvas maps one unit to one pixel; (960, 540) is the centre.
class WidgetTest : public ::testing::Test {
 protected:
  static constexpr Vector2 kCentre{960, 540};
  World world{QuietWorld()};
  ui::Canvas* canvas = nullptr;

  WidgetTest() {
    world.app.screenWidth = 1920;
    world.app.screenHeight = 1080;
    canvas = &ui::CreateCanvas(world, "Canvas");
  }
  // A null parent puts the box directly under the canvas. An offset of {0, 0} centres it on
  // kCentre, which the touch positions below rely on.
  GameObject& Box(const char* name, Vector2 offset, Vector2 size, Transform* parent = nullptr) {
    ui::RectTransform& r = ui::CreateUiObject(world, name, parent ? parent : &canvas->transform());
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(offset);
    return r.gameObject();
  }
  // Queued touches and keys reach the widgets in the next tick, so each queued change needs a
  // frame before it is checked.
  void Frame() { world.Tick(1.0 / 60); }
};

class ButtonTest : public WidgetTest {
 protected:
  // Initialised after the WidgetTest constructor has run, so the canvas already exists. The button
  // covers x 860 to 1060 and y 490 to 590.
  MobileInputButton& button = Box("Pedal", {0, 0}, {200, 100}).AddComponent<MobileInputButton>();
};

TEST_F(ButtonTest, HeldWhileAFingerLiesInside) {
  EXPECT_FALSE(button.held());
  // Near the corner but inside the half size of 100 x 50; the move to 150 further down is past the
  // right edge.
  world.input.QueueTouchDown(0, kCentre + Vector2{90, 40});
  Frame();
  EXPECT_TRUE(button.held());
  Frame();
  EXPECT_TRUE(button.held()) << "still down";
  world.input.QueueTouchMove(0, kCentre + Vector2{150, 0});
  Frame();
  EXPECT_FALSE(button.held()) << "slid off";
  world.input.QueueTouchMove(0, kCentre);
  Frame();
  EXPECT_TRUE(button.held()) << "slid back on";
  world.input.QueueTouchUp(0, kCentre);
  Frame();
  EXPECT_FALSE(button.held()) << "lifted";
}

// The finger numbers 3 and 4 are arbitrary: a click belongs to a new press, whichever finger makes
// it.
TEST_F(ButtonTest, ClickedInOneFrameOnlyPerPress) {
  world.input.QueueTouchDown(3, kCentre);
  int clickedFrames = 0;
  for (int i = 0; i < 10; ++i) {
    Frame();
    // Adds 1 for a frame that reports a click, so a click repeated while the finger rests would
    // show in the total.
    clickedFrames += button.clicked();
    if (i == 0) {
      EXPECT_TRUE(button.clicked()) << "the frame after the finger went down";
    }
  }
  EXPECT_EQ(clickedFrames, 1);
  EXPECT_TRUE(button.held());
  world.input.QueueTouchUp(3, kCentre);
  Frame();
  EXPECT_FALSE(button.clicked());
  world.input.QueueTouchDown(4, kCentre);
  Frame();
  EXPECT_TRUE(button.clicked()) << "a new press clicks again";
}

TEST_F(ButtonTest, FingerLandingOutsideNeitherClicksNorHolds) {
  world.input.QueueTouchDown(0, kCentre + Vector2{300, 0});
  Frame();
  EXPECT_FALSE(button.clicked());
  EXPECT_FALSE(button.held());
  // The first finger is still down outside the button and must not hide this one.
  world.input.QueueTouchDown(1, kCentre);  // a second finger on it
  Frame();
  EXPECT_TRUE(button.clicked());
  EXPECT_TRUE(button.held());
}

TEST_F(ButtonTest, KeyboardKeyPressesIt) {
  button.keyboardKey = "Space";
  world.input.QueueKey("Space", true);
  Frame();
  EXPECT_TRUE(button.clicked());
  EXPECT_TRUE(button.held());
  // No key event is queued for this frame: the key stays down, so the hold goes on while the click
  // is over.
  Frame();
  EXPECT_FALSE(button.clicked());
  EXPECT_TRUE(button.held());
  world.input.QueueKey("Space", false);
  Frame();
  EXPECT_FALSE(button.held());
}

TEST_F(ButtonTest, HiddenButtonReportsNothing) {
  button.gameObject().SetActive(false);
  world.input.QueueTouchDown(0, kCentre);
  Frame();
  EXPECT_FALSE(button.clicked());
  EXPECT_FALSE(button.held());
}

class WheelTest : public WidgetTest {
 protected:
  // The box reaches 150 from the centre, so the fingers placed by At at radius 100 land on it and
  // those at 400 miss it.
  SteeringWheel& wheel = Box("Wheel", {0, 0}, {300, 300}).AddComponent<SteeringWheel>();
  // Finger at the given screen angle (degrees, anticlockwise from the right) and radius 100.
  static Vector2 At(float degrees) {
    // Positive y is up: At(90) is (960, 640), straight above the centre.
    const float r = degrees * math::kDeg2Rad;
    return kCentre + Vector2{100 * std::cos(r), 100 * std::sin(r)};
  }
  // Turns the held finger from one screen angle to another in small steps, one frame each.
  void Sweep(float from, float to) {
    // One step for each ten degrees, so 0 to -90 takes nine frames. A single large jump would
    // leave open which way round the finger went. A sweep shorter than ten degrees gives no steps
    // and moves nothing.
    const int steps = int(std::fabs(to - from) / 10);
    for (int i = 1; i <= steps; ++i) {
      world.input.QueueTouchMove(0, At(from + (to - from) * float(i) / float(steps)));
      Frame();
    }
  }
};

TEST_F(WheelTest, DraggingClockwiseTurnsRight) {
  world.input.QueueTouchDown(0, At(0));
  Frame();
  EXPECT_TRUE(wheel.grabbed());
  Sweep(0, -90);
  EXPECT_NEAR(wheel.angle(), 90, 0.1f);
  EXPECT_NEAR(wheel.value(), 90 / wheel.maximumSteeringAngle, 1e-3f);
  // A clockwise turn is negative about z, and -90 reads as 270.
  EXPECT_NEAR(wheel.transform().localEulerAngles().z, 270, 0.1f) << "the graphic turns clockwise";
  // 150 degrees anticlockwise from an angle of 90 leaves 90 - 150 = -60.
  Sweep(-90, 60);
  EXPECT_NEAR(wheel.angle(), -60, 0.1f) << "and back past the centre to the left";
  EXPECT_LT(wheel.value(), 0);
}

TEST_F(WheelTest, StopsAtTheMaximumAngle) {
  world.input.QueueTouchDown(0, At(90));
  Frame();
  // The turn has to be larger than maximumSteeringAngle for the stop to show.
  Sweep(90, -270);  // a full turn clockwise
  EXPECT_FLOAT_EQ(wheel.angle(), wheel.maximumSteeringAngle);
  EXPECT_FLOAT_EQ(wheel.value(), 1);
}

TEST_F(WheelTest, ReturnsToTheCentreWhenReleased) {
  world.input.QueueTouchDown(0, At(0));
  Frame();
  Sweep(0, -120);
  world.input.QueueTouchUp(0, At(-120));
  Frame();
  EXPECT_FALSE(wheel.grabbed());
  // Read after the release frame, so whatever that frame already turned back is not counted below.
  const float released = wheel.angle();
  for (int i = 0; i < 9; ++i) Frame();  // 0.15 s
  EXPECT_NEAR(wheel.angle(), released - 0.15f * wheel.returnToCenterSpeed, 1.0f);
  for (int i = 0; i < 60; ++i) Frame();
  // Exactly zero: the wheel must come to rest on the centre and not swing past it.
  EXPECT_FLOAT_EQ(wheel.angle(), 0);
  EXPECT_FLOAT_EQ(wheel.value(), 0);
}

TEST_F(WheelTest, FingerLandingOutsideDoesNotGrab) {
  world.input.QueueTouchDown(0, kCentre + Vector2{400, 0});
  Frame();
  EXPECT_FALSE(wheel.grabbed());
  // From the right of the wheel to below it, a quarter turn clockwise that would show as 90 had
  // the wheel been grabbed.
  world.input.QueueTouchMove(0, kCentre + Vector2{0, -400});
  Frame();
  EXPECT_FLOAT_EQ(wheel.angle(), 0);
}

TEST_F(WheelTest, KeysTurnItAndLettingGoCentresIt) {
  world.input.QueueKey("Left", true);
  for (int i = 0; i < 30; ++i) Frame();
  // 30 frames are half a second, and left is negative.
  EXPECT_NEAR(wheel.angle(), -0.5f * wheel.keyTurnSpeed, 6);
  world.input.QueueKey("Right", true);
  // Read before the frame that takes in the Right key, while only Left has acted.
  const float both = wheel.angle();
  Frame();
  EXPECT_FLOAT_EQ(wheel.angle(), both) << "both keys hold it still";
  world.input.QueueKey("Left", false);
  // Two seconds, enough to cross the centre and reach the right-hand stop.
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_FLOAT_EQ(wheel.value(), 1);
  world.input.QueueKey("Right", false);
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_FLOAT_EQ(wheel.angle(), 0);
}

}  // namespace
}  // namespace hh::test
