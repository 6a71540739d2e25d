// The second rig: closer chase point, field of view that breathes with speed, faster pointer drags.
#include <gtest/gtest.h>

#include "platform/ui/pointer_events.h"
#include "rig_fixture.h"

namespace hh::test {
namespace {

struct BreathCase {
  float playerSpeed;
  float settles;
};
class OrloFieldOfView : public ::testing::TestWithParam<BreathCase> {};

TEST_P(OrloFieldOfView, SettlesOnTheSpeedTarget) {
  RigScene<Orlo_Camera2> s;
  s.cam->fieldOfView = 45;
  s.Frames(1);
  // 400 frames are nearly 7 s, enough for the easing to close the gap to within the tolerance. The
  // speed is set again before each one so that the target holds still.
  for (int i = 0; i < 400; ++i) {
    s.rig->playerSpeed = GetParam().playerSpeed;
    s.body->SetVelocity({0, 0, GetParam().playerSpeed});
    s.Frames(1);
  }
  EXPECT_NEAR(s.cam->fieldOfView, GetParam().settles, 1e-3f);
}
// The target rises from 50 at rest to 70 at a speed of 150, so 75 gives 60. Beyond 150 it stays at
// 70, and reversing counts like driving forward.
INSTANTIATE_TEST_SUITE_P(Speeds, OrloFieldOfView,
                         ::testing::Values(BreathCase{0, 50}, BreathCase{75, 60}, BreathCase{150, 70},
                                           BreathCase{220, 70}, BreathCase{-75, 60}));

TEST(OrloCamera2, FieldOfViewEasesAFifthOfTheGapPerSecondStep) {
  RigScene<Orlo_Camera2> s;
  s.cam->fieldOfView = 45;
  s.Frames(1);  // acquires the target; no field-of-view step yet
  EXPECT_FLOAT_EQ(s.cam->fieldOfView, 45);
  ASSERT_NEAR(s.rig->targetFieldOfView, 50, 1e-4f);
  s.Frames(1);
  // The step is the gap times 5 times the frame time: 5 * 5 / 60 is about 0.417, giving 45.417.
  EXPECT_NEAR(s.cam->fieldOfView, 45 + 5 * (5 * s.w.time.deltaTime), 1e-4f);
}

TEST(OrloCamera2, ImpactDipsTheFieldOfViewUntilTheChaseViewRestoresTheTarget) {
  RigScene<Orlo_Camera2> s;
  s.Frames(300);
  ASSERT_NEAR(s.cam->fieldOfView, 50, 1e-3f);
  // Lines the rig's axes up with the world's, so the impact along z below is along the rig's own z
  // too.
  s.rigT().SetRotation(Quaternion::identity());
  Collision c;
  c.relativeVelocity = {0, 0, -20};
  c.contacts[0].normal = {0, 0, 1};
  c.contactCount = 1;
  s.rig->Collision(c);
  EXPECT_NEAR(s.rig->targetFieldOfView, 35, 1e-3f);
  s.Frames(1);  // early phase eases toward 35, late phase sets the target back to 50
  // The gap to 35 is 15, and one frame closes 15 * 5 / 60 = 1.25 of it, which gives 48.75.
  EXPECT_NEAR(s.cam->fieldOfView, 50 - 15 * 5 * s.w.time.deltaTime, 1e-3f);
  EXPECT_NEAR(s.rig->targetFieldOfView, 50, 1e-4f);
}

TEST(OrloCamera2, TopViewEasesTowardTheOrthographicSize) {
  RigScene<Orlo_Camera2> s;
  s.rig->cameraMode = Orlo_Camera2::CameraMode::TOP;
  s.Frames(400);
  EXPECT_NEAR(s.cam->fieldOfView, 10, 1e-3f);
}

TEST(OrloCamera2, StillModesKeepTheLastTarget) {
  RigScene<Orlo_Camera2> s;
  s.Frames(1);
  s.rig->ChangeCamera(Orlo_Camera2::CameraMode::FIXED);
  // Set after the mode change. The fixed mode doesn't write a target of its own, so this value
  // lasts and the view eases to it.
  s.rig->targetFieldOfView = 30;
  s.Frames(400);
  EXPECT_NEAR(s.cam->fieldOfView, 30, 1e-3f);
}

TEST(OrloCamera2, SceneFieldOfViewKeptBeforeATarget) {
  RigScene<Orlo_Camera2> s;
  // The fixture has already assigned the truck, so it is taken away before the first frame can
  // acquire it.
  s.rig->playerCar.reset();
  s.cam->fieldOfView = 33;
  s.Frames(10);
  EXPECT_FLOAT_EQ(s.cam->fieldOfView, 33);
}

TEST(OrloCamera2, ChasesSixBehindAndTwoAbove) {
  RigScene<Orlo_Camera2> s;
  s.Frames(1);
  EXPECT_TRUE(Near(s.rig->targetPosition, {0, 2, -6}));
  s.rig->TPSTiltMultiplier = 0;
  // 100 km/h in metres per second, sideways to the truck. With the tilt switched off, the speed
  // lowers the chase point from 2 to 1.5 and leaves the distance at 6.
  s.body->SetVelocity({100 / 3.6f, 0, 0});
  s.Frames(1);
  EXPECT_TRUE(Near(s.rig->targetPosition, {0, 1.5f, -6}));
}

TEST(OrloCamera2, PointerDragTurnsTwoDegreesPerPixel) {
  RigScene<Orlo_Camera2> s;
  ui::PointerEventData d;
  d.delta = {10, 0};
  s.rig->OnDrag(d);
  EXPECT_NEAR(s.rig->orbitX, 20, 1e-4f);
  d.delta = {0, 3};
  s.rig->OnDrag(d);
  // Vertical drags count the other way: 3 pixels up give -6.
  EXPECT_NEAR(s.rig->orbitY, -6, 1e-4f);
  s.rig->OnDrag(0.1f, 0.0f);  // the axis form is the same as TruckCam's
  // The drag before this one had no horizontal part, so the orbit was still at 20, and an axis
  // value of 0.1 adds 5.
  EXPECT_NEAR(s.rig->orbitX, 25, 1e-4f);
}

TEST(OrloCamera2, IsNotATruckCam) {
  RigScene<Orlo_Camera2> s;
  EXPECT_EQ(s.w.FindObjectOfType<TruckCam>(), nullptr);
  EXPECT_EQ(s.rig->GetClass().name, "Orlo_Camera2");
  const FieldInfo* mode = s.rig->GetClass().FindField("cameraMode");
  ASSERT_NE(mode, nullptr);
  // Sets the mode from its name as text, through the class's field table.
  EXPECT_TRUE(mode->set(*s.rig, "FPS", nullptr));
  EXPECT_EQ(s.rig->cameraMode, Orlo_Camera2::CameraMode::FPS);
}

}  // namespace
}  // namespace hh::test
