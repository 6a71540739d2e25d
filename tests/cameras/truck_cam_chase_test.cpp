// The chase view: heading, height, pitch, roll, field of view and the speed it reads.
#include <gtest/gtest.h>

#include <cmath>

#include "rig_fixture.h"

namespace hh::test {
namespace {

// Where the chase view puts the rig for a truck at the origin facing +Z with no orbit: the look-at from
// the chase point, lifted 0.5 m along the view's up axis, then pitched and rolled.
struct ChasePose {
  Vector3 position;
  Quaternion rotation;
};
// The aim point is 0.25 m ahead of the truck, at z = 0.25. For the chase point {0, 6, -12} the
// view looks down about 26 degrees, and the lift along its tilted up axis gives a position near
// {0, 6.45, -11.78}.
ChasePose ExpectedChase(Vector3 chasePoint, float pitch, float roll) {
  const Quaternion look = Quaternion::LookRotation(Vector3(0, 0, 0.25f) - chasePoint, Vector3::up());
  // The lift uses the look rotation before pitch and roll, which then turn the view about its own
  // axes without moving it.
  return {chasePoint + (look * Vector3::up()) * 0.5f, look * Quaternion::Euler(pitch, 0, roll)};
}

TEST(TruckCamChase, AtRestTrailsTwelveBehindAndSixAbovePitchedSeven) {
  RigScene<TruckCam> s;
  s.Frames(1);
  EXPECT_TRUE(Near(s.rig->targetPosition, {0, 6, -12}));
  const ChasePose want = ExpectedChase({0, 6, -12}, 7, 0);
  EXPECT_TRUE(Near(s.rigT().position(), want.position));
  EXPECT_TRUE(Near(s.rigT().rotation(), want.rotation));
}

struct HeightCase {
  float kmh;
  float height;
};
class TruckCamHeight : public ::testing::TestWithParam<HeightCase> {};

// The height drops with the body's true speed, whichever way the truck moves; travel along world X
// leaves playerSpeed (and so the pitch) alone.
TEST_P(TruckCamHeight, DropsWithTrueSpeedInKmh) {
  RigScene<TruckCam> s;
  // The cases are in km/h and the body takes m/s, so 50 becomes about 13.9.
  s.body->SetVelocity({GetParam().kmh / 3.6f, 0, 0});
  s.rig->TPSTiltMultiplier = 0;  // keep the sideways roll out of this case
  // The first frame acquires the target and the second one tracks it, so the speed first counts in
  // the second.
  s.Frames(2);
  EXPECT_NEAR(s.rig->targetPosition.y, GetParam().height, 1e-4f);
  EXPECT_NEAR(s.rig->playerSpeed, 0, 1e-6f);
  const ChasePose want = ExpectedChase(s.rig->targetPosition, 7, 0);
  EXPECT_TRUE(Near(s.rigT().rotation(), want.rotation));
}
// The height is 6 x (1 - 0.25 x km/h / 100), with the speed capped at 100: 50 gives 5.25, while
// 100 and 180 both give 4.5.
INSTANTIATE_TEST_SUITE_P(Speeds, TruckCamHeight,
                         ::testing::Values(HeightCase{0, 6}, HeightCase{50, 5.25f}, HeightCase{100, 4.5f},
                                           HeightCase{180, 4.5f}));

// playerSpeed closes 5 x dt of the gap per frame. At 60 frames a second the first tracked frame
// gives 12 x 5 / 60 = 1, and the next 1 + (-21) x 5 / 60 = -0.75.
TEST(TruckCamChase, PlayerSpeedEasesTowardWorldZVelocityOnly) {
  RigScene<TruckCam> s;
  s.Frames(1);  // acquires the target; no tracking yet
  // The X and Y parts are there to show that they do not leak into playerSpeed.
  s.body->SetVelocity({30, 5, 12});
  s.Frames(1);
  const float dt = s.w.time.deltaTime;
  EXPECT_NEAR(s.rig->playerSpeed, 12 * 5 * dt, 1e-5f);
  s.body->SetVelocity({0, 0, -20});
  const float before = s.rig->playerSpeed;
  s.Frames(1);
  EXPECT_NEAR(s.rig->playerSpeed, before + (-20 - before) * 5 * dt, 1e-5f);
}

// With the truck turned to world +X, its 20 m/s shows up as forward speed in playerVelocity.
// playerSpeed reads world Z, which is 0 here, so the field of view target stays at its resting 50.
TEST(TruckCamChase, PlayerVelocityIsInTheTrucksAxes) {
  RigScene<TruckCam> s;
  s.truck->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // facing world +X
  s.body->SetVelocity({20, 0, 0});
  s.Frames(30);
  EXPECT_TRUE(Near(s.rig->playerVelocity, {0, 0, 20}));
  EXPECT_NEAR(s.rig->playerSpeed, 0, 1e-6f);
  EXPECT_NEAR(s.rig->targetFieldOfView, 50, 1e-4f);
}

struct PitchCase {
  float playerSpeed;
  float pitch;
};
class TruckCamPitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(TruckCamPitch, PitchShrinksWithForwardSpeedOnly) {
  RigScene<TruckCam> s;
  s.Frames(1);
  // Speed held steady: the eased value already equals the body's Z velocity.
  s.rig->playerSpeed = GetParam().playerSpeed;
  s.body->SetVelocity({0, 0, GetParam().playerSpeed});
  s.Frames(1);
  const ChasePose want = ExpectedChase(s.rig->targetPosition, GetParam().pitch, 0);
  // Compares the rotation alone; the chase point comes from the rig itself, so the height drop at
  // speed does not disturb the pitch check.
  EXPECT_TRUE(Near(s.rigT().rotation(), want.rotation));
}
// The pitch is 7 x (1 - 0.25 x speed / 100), with the speed held between 0 and 100. So 50 gives
// 6.125, 250 is capped at 5.25, and reversing at -60 keeps the full 7.
INSTANTIATE_TEST_SUITE_P(Speeds, TruckCamPitch,
                         ::testing::Values(PitchCase{0, 7}, PitchCase{50, 6.125f}, PitchCase{100, 5.25f},
                                           PitchCase{250, 5.25f}, PitchCase{-60, 7}));

struct RollCase {
  float vx;
  float tilt;  // TPSTiltAngle; the roll applied is its negative, capped at 15
  float roll;
};
class TruckCamRoll : public ::testing::TestWithParam<RollCase> {};

// The tilt is there after one frame with the new velocity, so it is computed directly from the
// sideways speed and not eased in.
TEST_P(TruckCamRoll, RollFollowsSidewaysSpeed) {
  RigScene<TruckCam> s;
  s.Frames(1);
  s.body->SetVelocity({GetParam().vx, 0, 0});
  s.Frames(1);
  EXPECT_NEAR(s.rig->TPSTiltAngle, GetParam().tilt, 1e-4f);
  const ChasePose want = ExpectedChase(s.rig->targetPosition, 7, GetParam().roll);
  EXPECT_TRUE(Near(s.rigT().rotation(), want.rotation));
}
// From 10 m/s up the tilt is -0.6 degrees per m/s. At 0.5 m/s it is half that rate, 0.15 instead
// of 0.3. The cap of 15 applies to the roll and not to the stored tilt: 40 m/s stores -24 and
// rolls 15.
INSTANTIATE_TEST_SUITE_P(Sideways, TruckCamRoll,
                         ::testing::Values(RollCase{0.5f, -0.15f, 0.15f}, RollCase{10, -6, 6},
                                           RollCase{-10, 6, -6}, RollCase{25, -15, 15}, RollCase{40, -24, 15},
                                           RollCase{-40, 24, -15}));

TEST(TruckCamChase, HeadingEqualsTheTrucksDuringTheFirstSecond) {
  RigScene<TruckCam> s;
  s.Frames(1);
  // Each turn gets a single frame. An eased heading would cover about 8 % of it in that time, so a
  // match means the heading is copied.
  for (float yaw : {30.0f, 120.0f, -75.0f}) {
    s.truck->transform().SetRotation(Quaternion::Euler(0, yaw, 0));
    s.Frames(1);
    // Guards the premise: past one second the easing takes over and the comparison below would no
    // longer apply.
    ASSERT_LE(s.w.time.time, 1.0);
    EXPECT_TRUE(Near(s.rig->currentRotation, Quaternion::Euler(0, yaw, 0), 1e-3f)) << yaw;
  }
}

TEST(TruckCamChase, HeadingEasesWithTimeConstantOfAFifthSecondAfterStartUp) {
  RigScene<TruckCam> s;
  // The heading is copied during start-up, so easing can be measured only after it.
  s.PastStartUp();
  const Quaternion start = s.rig->currentRotation;
  const Quaternion turned = Quaternion::Euler(0, 90, 0);
  s.truck->transform().SetRotation(turned);
  s.Frames(1);
  const float dt = s.w.time.deltaTime;
  EXPECT_TRUE(Near(s.rig->wantedRotation, turned));
  // At 60 frames a second the share is 1 - exp(-5 / 60), about 0.08 of the turn. The exponential
  // form makes the result over a given time independent of the frame rate.
  EXPECT_TRUE(Near(s.rig->currentRotation, Quaternion::Lerp(start, turned, 1 - std::exp(-5 * dt)), 1e-3f));
  // After 0.2 s about 63 % of the turn is done.
  s.Frames(11);
  // Twelve frames make 0.2 s, leaving 90 x 0.368, about 33 degrees. The tolerance is wide because
  // the angle does not shrink in exact proportion when quaternions are interpolated linearly.
  EXPECT_NEAR(Quaternion::Angle(s.rig->currentRotation, turned), 90 * std::exp(-1.0f), 3.0f);
}

TEST(TruckCamChase, ReverseDirectionTurnsTheWantedHeadingAround) {
  RigScene<TruckCam> s;
  // A direction of -1 turns the wanted heading by 180 degrees, which puts the chase point at z =
  // +12, ahead of the truck's nose.
  s.rig->direction = -1;
  s.Frames(1);
  EXPECT_TRUE(Near(s.rig->wantedRotation, Quaternion::Euler(0, 180, 0)));
  EXPECT_TRUE(Near(s.rig->targetPosition, {0, 6, 12}));
  // direction is still -1 here, so the heading turns back because of this flag alone.
  s.rig->TPSAutoReverse = false;
  s.Frames(1);
  EXPECT_TRUE(Near(s.rig->wantedRotation, Quaternion::identity()));
}

struct FovCase {
  float playerSpeed;
  float target;
};
class TruckCamFieldOfView : public ::testing::TestWithParam<FovCase> {};

// The target breathes with speed, but this rig's camera is held at 45 every frame.
TEST_P(TruckCamFieldOfView, TargetFollowsSpeedCameraStaysAt45) {
  RigScene<TruckCam> s;
  s.Frames(1);
  // Speed and velocity are set again on each pass so the easing has no gap to close, and the
  // camera is checked every frame to catch any drift toward the target.
  for (int i = 0; i < 20; ++i) {
    s.rig->playerSpeed = GetParam().playerSpeed;
    s.body->SetVelocity({0, 0, GetParam().playerSpeed});
    s.Frames(1);
    EXPECT_FLOAT_EQ(s.cam->fieldOfView, 45);
  }
  EXPECT_NEAR(s.rig->targetFieldOfView, GetParam().target, 1e-4f);
}
// The target is 50 + 20 x speed / 150, using the size of the speed capped at 150. So 75 and -75
// both give 60, and 300 stays at 70.
INSTANTIATE_TEST_SUITE_P(Speeds, TruckCamFieldOfView,
                         ::testing::Values(FovCase{0, 50}, FovCase{75, 60}, FovCase{150, 70},
                                           FovCase{300, 70}, FovCase{-75, 60}));

TEST(TruckCamChase, FieldOfViewIs45RightAfterAnImpact) {
  RigScene<TruckCam> s;
  s.Frames(2);  // the second frame's early phase has set 45
  Collision hit;
  hit.relativeVelocity = {0, 0, -20};
  hit.contactCount = 1;
  // A normal along the view direction has no part along the rig's up axis, so the impact is not
  // discounted.
  hit.contacts[0].normal = s.rigT().forward();
  s.rig->Collision(hit);
  // The drop starts from the camera's current 45 and stops at 15, although this hit is at 20 m/s.
  // The next frame sets the camera itself back to 45, so the dip stays in the target value.
  EXPECT_NEAR(s.rig->targetFieldOfView, 45 - 15, 1e-4f);
  s.Frames(1);
  EXPECT_FLOAT_EQ(s.cam->fieldOfView, 45);
}

TEST(TruckCamChase, SceneFieldOfViewKeptUntilATargetIsFollowed) {
  RigScene<TruckCam> s;
  // Cleared before the first frame, so the rig never acquires a target and leaves the scene's own
  // 60 untouched.
  s.rig->playerCar.reset();
  s.cam->fieldOfView = 60;
  s.Frames(3);
  EXPECT_FLOAT_EQ(s.cam->fieldOfView, 60);
}

TEST(TruckCamChase, PausedFramesHoldHeadingShakeAndPivot) {
  RigScene<TruckCam> s;
  // Start-up must be over, because the heading is copied then without regard to elapsed time and
  // would turn even while paused.
  s.PastStartUp();
  Collision hit;
  hit.relativeVelocity = {0, 0, -15};
  hit.contactCount = 1;
  hit.contacts[0].normal = s.rigT().forward();
  s.rig->Collision(hit);
  // Two frames let the shake reach the pivot, so there is movement in progress for the pause to
  // hold.
  s.Frames(2);
  const Quaternion heading = s.rig->currentRotation;
  const Vector3 shake = s.rig->collisionPos;
  const Quaternion shakeTurn = s.rig->collisionRot;
  const Vector3 pivotAt = s.pivot->transform().localPosition();
  const Quaternion pivotTurn = s.pivot->transform().localRotation();

  s.w.time.timeScale = 0;
  // Turned during the pause so the heading has somewhere to go. With a deltaTime of 0 each easing
  // share is 0, and nothing may move.
  s.truck->transform().SetRotation(Quaternion::Euler(0, 60, 0));
  s.Frames(5);
  EXPECT_EQ(s.w.time.deltaTime, 0.0f);
  EXPECT_TRUE(Near(s.rig->currentRotation, heading, 1e-4f));
  EXPECT_TRUE(Near(s.rig->collisionPos, shake, 1e-6f));
  EXPECT_TRUE(Near(s.rig->collisionRot, shakeTurn, 1e-4f));
  EXPECT_TRUE(Near(s.pivot->transform().localPosition(), pivotAt, 1e-6f));
  EXPECT_TRUE(Near(s.pivot->transform().localRotation(), pivotTurn, 1e-4f));

  // The first running frame takes up the 60 degree turn, about 5 degrees of it, and the shake
  // decays again from where it was held.
  s.w.time.timeScale = 1;
  s.Frames(1);
  EXPECT_FALSE(Near(s.rig->currentRotation, heading, 1e-2f));
  EXPECT_LT(s.rig->collisionPos.magnitude(), shake.magnitude());
}

}  // namespace
}  // namespace hh::test
