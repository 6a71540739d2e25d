// Modes, resets, the switch counter, the target's lifecycle and switching the camera off.
#include <gtest/gtest.h>

#include "rig_fixture.h"

namespace hh::test {
namespace {

using Mode = TruckCam::CameraMode;

// The change is noticed because cameraMode differs from lastCameraMode. The reset runs after the
// top view has placed the rig, so it undoes the orthographic setting and the pivot offset, and the
// real top view shows from the second frame on.
TEST(TruckCamModes, TopIsPlacedThenResetOnItsFirstFrame) {
  RigScene<TruckCam> s;
  s.rig->useOrthoForTopCamera = true;
  s.Frames(1);
  s.rig->ChangeCamera(Mode::TOP);
  EXPECT_EQ(s.rig->cameraMode, Mode::TOP);
  s.Frames(1);
  EXPECT_FALSE(s.cam->orthographic);
  EXPECT_TRUE(Near(s.pivot->transform().localPosition(), Vector3::zero()));
  EXPECT_TRUE(Near(s.rigT().position(), s.truck->transform().position()));
  EXPECT_EQ(s.rig->lastCameraMode, Mode::TOP);
  s.Frames(1);
  EXPECT_TRUE(s.cam->orthographic);
  EXPECT_TRUE(Near(s.pivot->transform().localPosition(), {0, 0, -100}));
  EXPECT_TRUE(Near(s.rigT().rotation(), Quaternion::Euler(45, 45, 0)));
  EXPECT_FLOAT_EQ(s.cam->orthographicSize, 10);
}

struct TopCase {
  float playerSpeed;
  float offset;
  float size;
};
class TruckCamTop : public ::testing::TestWithParam<TopCase> {};

TEST_P(TruckCamTop, CentresAheadAndWidensWithSpeed) {
  RigScene<TruckCam> s;
  s.truck->transform().SetPositionAndRotation({5, 0, 7}, Quaternion::Euler(0, 90, 0));
  // Setting both fields by hand hides the mode change, so no reset interferes with the values
  // measured below.
  s.rig->cameraMode = Mode::TOP;
  s.rig->lastCameraMode = Mode::TOP;
  s.Frames(1);
  s.rig->playerSpeed = GetParam().playerSpeed;
  s.body->SetVelocity({0, 0, GetParam().playerSpeed});
  s.Frames(1);
  EXPECT_NEAR(s.rig->distanceOffset, GetParam().offset, 1e-4f);
  EXPECT_NEAR(s.rig->targetFieldOfView, GetParam().size, 1e-4f);
  EXPECT_NEAR(s.cam->orthographicSize, GetParam().size, 1e-4f);
  // The truck faces world +X after its 90 degree turn, so the offset moves the centre along X and
  // leaves Z at 7.
  EXPECT_TRUE(Near(s.rigT().position(), Vector3(5 + GetParam().offset, 0, 7)));
  EXPECT_FALSE(s.cam->orthographic);  // useOrthoForTopCamera is off by default
}
// The offset is 10 x speed / 100, using the size of the speed capped at 100, and the size is 10
// plus the same amount. So 50 gives 5 and 15, and so does -50: reversing still centres ahead of
// the truck.
INSTANTIATE_TEST_SUITE_P(Speeds, TruckCamTop,
                         ::testing::Values(TopCase{0, 0, 10}, TopCase{50, 5, 15}, TopCase{100, 10, 20},
                                           TopCase{180, 10, 20}, TopCase{-50, 5, 15}));

TEST(TruckCamModes, ChangeCameraWithoutModeCyclesTheCounterOnly) {
  RigScene<TruckCam> s;
  // The counter runs from 0 to 5 and wraps after the sixth call. It does not select a mode, so the
  // view remains in chase.
  for (int want : {1, 2, 3, 4, 5, 0, 1}) {
    s.rig->ChangeCamera();
    EXPECT_EQ(s.rig->cameraSwitchCount, want);
  }
  EXPECT_EQ(s.rig->cameraMode, Mode::TPS);
}

TEST(TruckCamModes, AutoChangeAdvancesTheCounterAfterTenSeconds) {
  RigScene<TruckCam> s;
  s.rig->useAutoChangeCamera = true;
  // 595 frames at 60 a second are about 9.92 s; the 10 that follow bring it to about 10.08 s.
  s.Frames(595);  // just under 10 s
  EXPECT_EQ(s.rig->cameraSwitchCount, 0);
  s.Frames(10);
  EXPECT_EQ(s.rig->cameraSwitchCount, 1);
  // The timer starts again when the counter advances, so only the few frames past the ten second
  // mark remain on it.
  EXPECT_LT(s.rig->autoChangeCameraTimer, 0.1f);
  EXPECT_EQ(s.rig->cameraMode, Mode::TPS);
}

TEST(TruckCamModes, WithoutAutoChangeTheTimerRunsAndNothingAdvances) {
  RigScene<TruckCam> s;
  // 660 frames are 11 s, past the point where the automatic change would have come. The timer is
  // not restarted, and the bound of 10.9 leaves room for rounding.
  s.Frames(660);
  EXPECT_EQ(s.rig->cameraSwitchCount, 0);
  EXPECT_GT(s.rig->autoChangeCameraTimer, 10.9f);
}

TEST(TruckCamModes, StillModesLeaveTheRigWhereItWas) {
  for (Mode m : {Mode::WHEEL, Mode::FIXED, Mode::CINEMATIC}) {
    RigScene<TruckCam> s;
    s.Frames(2);
    const Vector3 at = s.rigT().position();
    const Quaternion facing = s.rigT().rotation();
    s.rig->ChangeCamera(m);
    // The truck moves and turns after the mode change, so a rig that still followed, or a reset
    // that moved it, would show in both checks.
    s.truck->transform().SetPositionAndRotation({30, 0, 40}, Quaternion::Euler(0, 45, 0));
    s.Frames(5);
    EXPECT_TRUE(Near(s.rigT().position(), at)) << int(m);
    EXPECT_TRUE(Near(s.rigT().rotation(), facing)) << int(m);
  }
}

TEST(TruckCamModes, FirstPersonTurnsTowardTheTruckAndStaysPut) {
  RigScene<TruckCam> s;
  s.Frames(1);
  s.rig->ChangeCamera(Mode::FPS);
  // Placed by hand after the mode change, so the frame below must turn the rig while its reset
  // leaves the position alone.
  s.rigT().SetPositionAndRotation({1, 2, 3}, Quaternion::identity());
  s.truck->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  s.Frames(1);
  const float t = 50 * s.w.time.deltaTime;  // 0.83 at 60 frames a second
  EXPECT_TRUE(Near(s.rigT().rotation(),
                   Quaternion::Lerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), t), 1e-3f));
  EXPECT_TRUE(Near(s.rigT().position(), {1, 2, 3}));
}

TEST(TruckCamModes, ModeChangeClearsTheShake) {
  RigScene<TruckCam> s;
  s.Frames(1);
  // These leftovers are planted directly instead of being produced by a hit. The fixed mode does
  // not write them again, so zeros afterwards come from the reset.
  s.rig->collisionPos = {0, 0, 2};
  s.rig->TPSTiltAngle = 4;
  s.camObject->transform().SetLocalPosition({0, 1, 0});
  s.rig->ChangeCamera(Mode::FIXED);
  s.Frames(1);
  EXPECT_TRUE(Near(s.rig->collisionPos, Vector3::zero()));
  EXPECT_EQ(s.rig->TPSTiltAngle, 0.0f);
  EXPECT_TRUE(Near(s.camObject->transform().localPosition(), Vector3::zero()));
}

TEST(TruckCamModes, StartRotationAppliesOnceAtTheFirstReset) {
  RigScene<TruckCam> s;
  // The X angle goes to orbitY and the Y angle to orbitX. The first reset uses the start rotation
  // and clears it, so the reset from the later mode change puts both orbit angles back to 0.
  s.rig->TPSStartRotation = {10, 30, 0};
  s.Frames(1);
  // The orbit step of that frame runs on the new angles.
  EXPECT_FLOAT_EQ(s.rig->orbitY, 10);
  EXPECT_FLOAT_EQ(s.rig->orbitX, 30);
  EXPECT_TRUE(Near(s.rig->TPSStartRotation, Vector3::zero()));
  s.rig->ChangeCamera(Mode::FIXED);
  s.Frames(1);
  EXPECT_FLOAT_EQ(s.rig->orbitX, 0);
  EXPECT_FLOAT_EQ(s.rig->orbitY, 0);
}

TEST(TruckCamModes, OutOfRangeModeDoesNothingButStillResets) {
  RigScene<TruckCam> s;
  s.Frames(2);
  const Vector3 at = s.rigT().position();
  s.rig->ChangeCamera(static_cast<Mode>(9));
  s.truck->transform().SetPosition({0, 0, 50});
  s.Frames(2);
  EXPECT_TRUE(Near(s.rigT().position(), at));
  // The unknown value is stored as it is, and recording it as the last mode shows that the change
  // was handled. No view placed the rig, so it stayed while the truck moved 50 m.
  EXPECT_EQ(int(s.rig->lastCameraMode), 9);
}

TEST(TruckCamTarget, WaitsWithoutATruckAndFollowsOnceOneIsSet) {
  RigScene<TruckCam> s;
  s.rig->playerCar.reset();
  s.rigT().SetPosition({3, 3, 3});
  s.Frames(3);
  EXPECT_TRUE(Near(s.rigT().position(), {3, 3, 3}));
  EXPECT_EQ(s.rig->playerRigid.get(), nullptr);
  s.rig->playerCar = s.truck;
  // One frame is enough to pick up the body and place the chase point, so acquiring the target
  // comes before the view in the same frame.
  s.Frames(1);
  EXPECT_EQ(s.rig->playerRigid.get(), s.body);
  EXPECT_TRUE(Near(s.rig->targetPosition, {0, 6, -12}));
}

TEST(TruckCamTarget, TruckWithoutBodyLeavesTheViewStill) {
  RigScene<TruckCam> s;
  // Has no Rigidbody. A target counts only once its body is found, so the rig does not move even
  // though playerCar is set.
  GameObject& bare = s.w.CreateObject("Bare");
  s.rig->playerCar = &bare;
  s.rigT().SetPosition({3, 3, 3});
  s.Frames(5);
  EXPECT_EQ(s.rig->playerRigid.get(), nullptr);
  EXPECT_TRUE(Near(s.rigT().position(), {3, 3, 3}));
}

TEST(TruckCamTarget, SetTargetKeepsFollowingPlayerCar) {
  RigScene<TruckCam> s;
  GameObject& other = s.w.CreateObject("Other");
  other.AddComponent<Rigidbody>().useGravity = false;
  other.transform().SetPosition({100, 0, 0});
  s.Frames(1);
  s.rig->SetTarget(&other);
  EXPECT_EQ(s.rig->playerCar.get(), s.truck);
  s.Frames(1);
  EXPECT_TRUE(Near(s.rig->targetPosition, {0, 6, -12}));
}

TEST(TruckCamTarget, RemoveTargetDetachesAndClears) {
  RigScene<TruckCam> s;
  GameObject& holder = s.w.CreateObject("Holder");
  holder.transform().SetPosition({0, 10, 0});
  s.Frames(1);
  // Parented under an object 10 m up, so a detach that kept the local position instead of the
  // world position would make the rig jump.
  s.rigT().SetParent(&holder.transform());
  const Vector3 at = s.rigT().position();
  s.rig->RemoveTarget();
  EXPECT_EQ(s.rigT().parent(), nullptr);
  EXPECT_TRUE(Near(s.rigT().position(), at));
  EXPECT_EQ(s.rig->playerCar.get(), nullptr);
  EXPECT_EQ(s.rig->playerRigid.get(), nullptr);
  // With the target gone, later frames must not pull the rig back to the truck.
  s.Frames(2);
  EXPECT_TRUE(Near(s.rigT().position(), at));
}

TEST(TruckCamTarget, InactiveTruckFreezesTheView) {
  RigScene<TruckCam> s;
  s.Frames(2);
  const Vector3 at = s.rigT().position();
  s.truck->SetActive(false);
  // Moved while inactive, so following would be visible. Once active again, the chase point is
  // placed at 40 - 12 = 28 in the next frame, with no flight to catch up.
  s.truck->transform().SetPosition({0, 0, 40});
  s.Frames(3);
  EXPECT_TRUE(Near(s.rigT().position(), at));
  s.truck->SetActive(true);
  s.Frames(1);
  EXPECT_TRUE(Near(s.rig->targetPosition, {0, 6, 28}));
}

TEST(TruckCamRendering, CameraOffStopsTrackingButTheRigStillMoves) {
  RigScene<TruckCam> s;
  s.Frames(1);
  s.rig->ToggleCamera(false);
  // playerSpeed stays at 0 with the camera off, although the truck now does 20 m/s, because that
  // value is part of the tracking that stops.
  s.body->SetVelocity({0, 0, 20});
  s.Frames(1);
  EXPECT_FALSE(s.camObject->activeSelf());
  EXPECT_EQ(s.rig->playerSpeed, 0.0f);
  s.truck->transform().SetPosition({0, 0, 10});
  s.Frames(1);
  // The height reads the body's true speed, so it still changes: 20 m/s is 72 km/h, giving 4.5 +
  // 1.5 x 0.28 = 4.92. Along Z the point is 12 behind the truck's 10.
  EXPECT_TRUE(Near(s.rig->targetPosition, {0, 6 * 0.75f + 6 * 0.25f * (1 - 72.0f / 100), -2}));
  s.rig->ToggleCamera(true);
  s.Frames(1);
  EXPECT_TRUE(s.camObject->activeSelf());
  EXPECT_GT(s.rig->playerSpeed, 0.0f);
}

}  // namespace
}  // namespace hh::test
