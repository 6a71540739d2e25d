// Impact shake: the threshold, the up-axis discount, what the shake does and when it is ignored.
#include <gtest/gtest.h>

#include <cmath>

#include "rig_fixture.h"

namespace hh::test {
namespace {

using Mode = TruckCam::CameraMode;

// Builds a hit with one contact. The normal should have unit length, and contactCount must be set
// because a collision without contacts is ignored.
Collision Impact(Vector3 relativeVelocity, Vector3 normal) {
  Collision c;
  c.relativeVelocity = relativeVelocity;
  c.contacts[0].normal = normal;
  c.contactCount = 1;
  return c;
}

// The rig upright and facing +Z, so its axes are the world's.
struct Upright : RigScene<TruckCam> {
  // The frame acquires the target and gets the first reset out of the way. The chase pose it
  // leaves is pitched, so the rotation is set afterwards; another frame would pitch the rig again,
  // which is why tests call Collision straight away.
  Upright() {
    Frames(1);
    rigT().SetRotation(Quaternion::identity());
  }
};

struct ThresholdCase {
  Vector3 rv;
  Vector3 normal;
  bool shakes;
};
class TruckCamImpactThreshold : public ::testing::TestWithParam<ThresholdCase> {};

// The weighted speed is the part of the relative velocity along the normal, times 1 minus how far
// the normal points along the rig's up axis. Exactly 5 counts, 4.99 does not.
TEST_P(TruckCamImpactThreshold, WeightedSpeedAlongTheNormalMustReachFive) {
  Upright s;
  s.rig->Collision(Impact(GetParam().rv, GetParam().normal.normalized()));
  EXPECT_EQ(s.rig->collisionPos.sqrMagnitude() > 0, GetParam().shakes);
}
// The sine and cosine of 45 degrees, so {0, kHalf, kHalf} is a unit normal halfway between up and
// forward.
const float kHalf = std::sqrt(0.5f);
// In the 45 degree cases 20 x 0.293 x 0.707 is about 4.1 and stays below 5, while 25 gives about
// 5.2 and shakes.
INSTANTIATE_TEST_SUITE_P(
    Cases, TruckCamImpactThreshold,
    ::testing::Values(ThresholdCase{{0, 0, -4.99f}, {0, 0, 1}, false},
                      ThresholdCase{{0, 0, -5}, {0, 0, 1}, true}, ThresholdCase{{5, 0, 0}, {-1, 0, 0}, true},
                      // Along the rig's up axis the impact is discounted entirely.
                      ThresholdCase{{0, -40, 0}, {0, 1, 0}, false},
                      ThresholdCase{{0, 0, -40}, {0, 1, 0}, false},
                      // At 45 degrees to up: speed x (1 - 0.707) x 0.707 along the normal.
                      ThresholdCase{{0, 0, -20}, {0, kHalf, kHalf}, false},
                      ThresholdCase{{0, 0, -25}, {0, kHalf, kHalf}, true},
                      // A graze across the normal does not count.
                      ThresholdCase{{30, 0, 0}, {0, 0, 1}, false}));

// The strength is speed / 30, here 0.5, pointing along the relative velocity. The push is 5 m
// times that in the opposite direction, the turn is 10 degrees times that, and the field of view
// target falls by the speed itself, 45 - 15 = 30.
TEST(TruckCamImpact, HeadOnFifteenPushesTwoAndAHalfMetresAndTurnsFiveDegrees) {
  Upright s;
  s.cam->fieldOfView = 45;
  s.rig->Collision(Impact({0, 0, -15}, {0, 0, 1}));
  EXPECT_TRUE(Near(s.rig->collisionVector, {0, 0, -0.5f}));
  EXPECT_TRUE(Near(s.rig->collisionPos, {0, 0, 2.5f}));
  EXPECT_TRUE(Near(s.rig->collisionRot, Quaternion::Euler(5, 0, 0)));
  EXPECT_NEAR(s.rig->targetFieldOfView, 30, 1e-4f);
}

TEST(TruckCamImpact, ShakeIsInTheRigsAxesAndAddsUp) {
  Upright s;
  s.rigT().SetRotation(Quaternion::Euler(0, 90, 0));  // rig right is world -Z
  s.cam->fieldOfView = 45;
  // World +Z is the rig's left after the turn, so 6 / 30 = 0.2 lands on negative X and becomes a 1
  // m push to the right with 2 degrees of roll.
  s.rig->Collision(Impact({0, 0, 6}, {0, 0, -1}));
  EXPECT_TRUE(Near(s.rig->collisionVector, {-0.2f, 0, 0}));
  EXPECT_TRUE(Near(s.rig->collisionPos, {1, 0, 0}));
  EXPECT_TRUE(Near(s.rig->collisionRot, Quaternion::Euler(0, 0, 2)));
  EXPECT_NEAR(s.rig->targetFieldOfView, 39, 1e-4f);
  // The second identical hit is added to the first with no frame between them, so nothing has
  // decayed yet.
  s.rig->Collision(Impact({0, 0, 6}, {0, 0, -1}));
  EXPECT_TRUE(Near(s.rig->collisionPos, {2, 0, 0}));
}

TEST(TruckCamImpact, IgnoredWhenOffOutOfChaseOrWithoutContacts) {
  // At 20 m/s head-on this is well over the threshold, so each block below fails if its one
  // condition is not checked. A fresh rig per block keeps the conditions apart.
  const Collision hard = Impact({0, 0, -20}, {0, 0, 1});
  {
    Upright s;
    s.rig->ToggleCamera(false);
    s.rig->Collision(hard);
    EXPECT_TRUE(Near(s.rig->collisionPos, Vector3::zero()));
  }
  {
    Upright s;
    s.rig->ChangeCamera(Mode::FPS);
    s.rig->Collision(hard);
    EXPECT_TRUE(Near(s.rig->collisionPos, Vector3::zero()));
  }
  {
    Upright s;
    s.rig->TPSCollision = false;
    s.rig->Collision(hard);
    EXPECT_TRUE(Near(s.rig->collisionPos, Vector3::zero()));
  }
  {
    Upright s;
    // Collision is called directly, which disabling the component does not prevent, so the rig has
    // to check this itself.
    s.rig->SetEnabled(false);
    s.rig->Collision(hard);
    EXPECT_TRUE(Near(s.rig->collisionPos, Vector3::zero()));
  }
  {
    Upright s;
    Collision none = hard;
    // contacts[0] still holds a valid normal; the count decides, and the field of view target
    // stays at its resting 50 too.
    none.contactCount = 0;
    s.rig->Collision(none);
    EXPECT_TRUE(Near(s.rig->collisionPos, Vector3::zero()));
    EXPECT_NEAR(s.rig->targetFieldOfView, 50, 1e-4f);
  }
}

// The offset decays first and the pivot then eases toward the decayed value. At 60 frames a second
// 2.5 m becomes about 2.29, and the pivot covers 10 / 60 of that, about 0.38 m. Swapping the two
// steps would give the pivot a larger first move.
TEST(TruckCamImpact, ShakeSpringsBackThroughThePivot) {
  Upright s;
  s.rig->Collision(Impact({0, 0, -15}, {0, 0, 1}));
  const Vector3 target = s.rig->collisionPos;
  s.Frames(1);
  const float dt = s.w.time.deltaTime;
  const Vector3 decayed = target * (1 - 5 * dt);
  EXPECT_TRUE(Near(s.rig->collisionPos, decayed));
  EXPECT_TRUE(Near(s.pivot->transform().localPosition(), decayed * (10 * dt)));
  // Two more seconds are enough for both the offset and the pivot to settle back to rest.
  s.Frames(120);
  EXPECT_LT(s.pivot->transform().localPosition().magnitude(), 1e-3f);
  EXPECT_LT(Quaternion::Angle(s.pivot->transform().localRotation(), Quaternion::identity()), 0.01f);
}

}  // namespace
}  // namespace hh::test
