// Orbit: limits, wrap, drag gains, the reset timer and the orbit's effect on the chase point.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/pointer_events.h"
#include "rig_fixture.h"

namespace hh::test {
namespace {

// A pointer event in mid-drag, with the movement since the last event in pixels.
ui::PointerEventData Drag(float dx, float dy) {
  ui::PointerEventData d;
  d.delta = {dx, dy};
  d.dragging = true;
  return d;
}

struct ClampCase {
  float set;
  float after;
};
class TruckCamOrbitClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(TruckCamOrbitClamp, OrbitYIsClampedInTheNextOrbitStep) {
  RigScene<TruckCam> s;
  s.Frames(1);
  // Written straight to the field, past the drag handlers, so the limits of -20 and 80 have to be
  // applied by the frame's own orbit step.
  s.rig->orbitY = GetParam().set;
  s.Frames(1);
  EXPECT_FLOAT_EQ(s.rig->orbitY, GetParam().after);
}
INSTANTIATE_TEST_SUITE_P(Limits, TruckCamOrbitClamp,
                         ::testing::Values(ClampCase{95, 80}, ClampCase{80, 80}, ClampCase{-20, -20},
                                           ClampCase{-35, -20}, ClampCase{12.5f, 12.5f}));

struct WrapCase {
  float set;
  std::vector<float> frames;  // orbitX after each following frame
};
class TruckCamOrbitWrap : public ::testing::TestWithParam<WrapCase> {};

// Each frame takes off at most one full turn, and only beyond 360 in either direction. So 800
// needs two frames, 440 and then 80, while exactly 360 stays as it is.
TEST_P(TruckCamOrbitWrap, OneWrapEachWayPerFrame) {
  RigScene<TruckCam> s;
  s.Frames(1);
  s.rig->orbitX = GetParam().set;
  for (float want : GetParam().frames) {
    s.Frames(1);
    EXPECT_FLOAT_EQ(s.rig->orbitX, want);
  }
}
INSTANTIATE_TEST_SUITE_P(Angles, TruckCamOrbitWrap,
                         ::testing::Values(WrapCase{400, {40, 40}}, WrapCase{-400, {-40, -40}},
                                           WrapCase{800, {440, 80, 80}}, WrapCase{360, {360}},
                                           WrapCase{-360, {-360}}, WrapCase{-800, {-440, -80}}));

// Drags add up on the angles: 7 pixels give 1 degree, and 10 back leave 1 - 10 / 7, about -0.43.
// The vertical axis is inverted, so 14 pixels up give -2.
TEST(TruckCamOrbit, PointerDragTurnsASeventhDegreePerPixel) {
  RigScene<TruckCam> s;
  s.rig->OnDrag(Drag(7, 0));
  EXPECT_NEAR(s.rig->orbitX, 1, 1e-5f);
  s.rig->OnDrag(Drag(0, 14));  // dragging up lowers the view
  EXPECT_NEAR(s.rig->orbitY, -2, 1e-5f);
  s.rig->OnDrag(Drag(-10, 0));
  EXPECT_NEAR(s.rig->orbitX, 1 - 10.0f / 7.0f, 1e-5f);
}

// The axis overload works out at 50 degrees per unit of input, so 0.1 gives 5, and with the
// vertical axis inverted -0.2 gives 10.
TEST(TruckCamOrbit, AxisDragUsesGainOverTen) {
  RigScene<TruckCam> s;
  s.rig->OnDrag(0.1f, 0.0f);
  EXPECT_NEAR(s.rig->orbitX, 5, 1e-4f);
  s.rig->OnDrag(0.0f, -0.2f);
  EXPECT_NEAR(s.rig->orbitY, 10, 1e-4f);
}

TEST(TruckCamOrbit, ZeroMovementDragStillResetsTheTimer) {
  RigScene<TruckCam> s;
  s.rig->orbitResetTimer = 1.5f;
  s.rig->OnDrag(Drag(0, 0));
  EXPECT_EQ(s.rig->orbitResetTimer, 0.0f);
  EXPECT_EQ(s.rig->orbitX, 0.0f);
  // Set again because the pointer overload has just cleared it; each overload has to clear the
  // timer by itself.
  s.rig->orbitResetTimer = 1.5f;
  s.rig->OnDrag(0.0f, 0.0f);
  EXPECT_EQ(s.rig->orbitResetTimer, 0.0f);
}

// 35 pixels turn the orbit by 5 degrees. The frame that sees the change stores the angle, sets the
// timer to 2 and already counts its own time off it. The next frame finds no change, so the timer
// runs on instead of restarting.
TEST(TruckCamOrbit, ChangedAnglesRestartTheTwoSecondTimer) {
  RigScene<TruckCam> s;
  s.Frames(1);
  s.rig->OnDrag(Drag(35, 0));
  s.Frames(1);
  EXPECT_FLOAT_EQ(s.rig->oldOrbitX, 5);
  EXPECT_NEAR(s.rig->orbitResetTimer, 2 - s.w.time.deltaTime, 1e-5f);
  s.Frames(1);
  EXPECT_NEAR(s.rig->orbitResetTimer, 2 - 2 * s.w.time.deltaTime, 1e-5f);
}

struct ResetCase {
  bool orbitReset;
  float playerSpeed;
  bool resets;
};
class TruckCamOrbitReset : public ::testing::TestWithParam<ResetCase> {};

// The timer starts in the first loop frame, which sees the new angles. 150 frames are 2.5 s,
// enough to run it out, whereas the check at i = 100 falls about 1.7 s in.
TEST_P(TruckCamOrbitReset, NeedsTheFlagTwoQuietSecondsAndSpeed200) {
  RigScene<TruckCam> s;
  s.rig->orbitReset = GetParam().orbitReset;
  s.Frames(1);
  s.rig->orbitX = 30;
  s.rig->orbitY = 10;
  for (int i = 0; i < 150; ++i) {
    // Speed and body velocity are held equal so the easing cannot move the value off the limit;
    // 200 resets and 199 does not.
    s.rig->playerSpeed = GetParam().playerSpeed;
    s.body->SetVelocity({0, 0, GetParam().playerSpeed});
    s.Frames(1);
    if (i == 100) {
      // Well inside the two seconds nothing resets.
      EXPECT_FLOAT_EQ(s.rig->orbitX, 30);
    }
  }
  EXPECT_FLOAT_EQ(s.rig->orbitX, GetParam().resets ? 0 : 30);
  EXPECT_FLOAT_EQ(s.rig->orbitY, GetParam().resets ? 0 : 10);
}
INSTANTIATE_TEST_SUITE_P(Cases, TruckCamOrbitReset,
                         ::testing::Values(ResetCase{false, 250, false}, ResetCase{true, 250, true},
                                           ResetCase{true, 200, true}, ResetCase{true, 199, false}));

TEST(TruckCamOrbit, OrbitTurnsTheChasePointOnTheNextFrame) {
  RigScene<TruckCam> s;
  s.rig->orbitSmooth = 1000;  // reach the angles in one step
  s.Frames(1);
  s.rig->orbitX = 90;
  s.Frames(1);  // the orbit step of this frame eases orbitRotation
  EXPECT_TRUE(Near(s.rig->orbitRotation, Quaternion::Euler(0, 90, 0)));
  EXPECT_TRUE(Near(s.rig->targetPosition, {0, 6, -12}));
  s.Frames(1);
  // The orbit is eased after the chase point has been placed, so the point uses it one frame
  // later. A yaw of 90 swings the 12 m behind the truck from -Z to -X.
  EXPECT_TRUE(Near(s.rig->targetPosition, {-12, 6, 0}));
}

TEST(TruckCamOrbit, PausedDragsMoveAnglesButNotTheOrbit) {
  RigScene<TruckCam> s;
  s.Frames(1);
  s.w.time.timeScale = 0;
  s.rig->orbitResetTimer = 1.5f;
  // Runs before the drags, because a changed angle would restart the timer. With a deltaTime of 0
  // it stays at 1.5.
  s.Frames(1);
  EXPECT_FLOAT_EQ(s.rig->orbitResetTimer, 1.5f);
  s.rig->OnDrag(Drag(0, -700));  // orbitY +100, past the limit
  s.rig->OnDrag(Drag(70, 0));
  s.Frames(3);
  // The limit still applies while paused, so 100 becomes 80. The easing toward the new angles
  // depends on deltaTime and stands still.
  EXPECT_FLOAT_EQ(s.rig->orbitY, 80);
  EXPECT_FLOAT_EQ(s.rig->orbitX, 10);
  EXPECT_TRUE(Near(s.rig->orbitRotation, Quaternion::identity(), 1e-4f));
  s.w.time.timeScale = 1;
  s.Frames(1);
  // On resuming, the orbit eases from where it stood, about a sixth of the way in the first frame,
  // instead of jumping to the angles set during the pause.
  const float t = 10 * s.w.time.deltaTime;
  EXPECT_TRUE(Near(s.rig->orbitRotation,
                   Quaternion::Lerp(Quaternion::identity(), Quaternion::Euler(80, 10, 0), t), 1e-3f));
}

}  // namespace
}  // namespace hh::test
