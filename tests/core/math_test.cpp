/*
 * Checks vectors, quaternions, matrices, scalar helpers and number formatting against hand-worked
 * values and identities. The conventions it fixes are forward as +Z, right as +X, up as +Y, angles
 * in degrees, and a quaternion product whose right operand is applied first. Near compares vectors
 * by distance, and SameRotation compares what quaternions do rather than their components, so unit
 * length is checked separately through Length. Many cases sit on edges: zero vectors, opposite
 * directions, poles, out-of-range blend factors and zero time steps.
 */
#include "platform/core/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace hh {
namespace {

::testing::AssertionResult Near(Vector3 a, Vector3 b, float tol = 1e-4f) {
  // The tolerance bounds the length of the difference, not each component. A NaN makes the
  // comparison false and so counts as a failure.
  if ((a - b).magnitude() <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ToString(a) << " vs " << ToString(b);
}

::testing::AssertionResult SameRotation(Quaternion a, Quaternion b) {
  // Relies on the quaternion equality, which accepts a negated or scaled quaternion as the same
  // rotation. A result that is not of unit length would therefore pass here.
  if (a == b) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ToString(a) << " vs " << ToString(b);
}

float Length(Quaternion q) {
  return std::sqrt(Quaternion::Dot(q, q));
}

// Angle difference folded to [0, 180], for comparing Euler read-backs.
float AngleGap(float a, float b) {
  // DeltaAngle takes the short way round, so 359 and -1 have a gap of 0 rather than 360.
  return std::fabs(math::DeltaAngle(a, b));
}

// ---- Rotation direction and order ----

struct AxisCase {
  Quaternion rotation;
  Vector3 input;
  Vector3 expected;
};

TEST(MathRotation, BasicAxisDirections) {
  // Positive yaw turns forward to right, positive pitch tips forward down, and positive roll lifts
  // right to up. The {0, 5, 0} axis shows that an axis need not have unit length.
  const std::vector<AxisCase> cases = {
      {Quaternion::Euler(0, 90, 0), Vector3::forward(), Vector3::right()},
      {Quaternion::Euler(0, 90, 0), Vector3::right(), Vector3::back()},
      {Quaternion::Euler(90, 0, 0), Vector3::forward(), Vector3::down()},
      {Quaternion::Euler(90, 0, 0), Vector3::up(), Vector3::forward()},
      {Quaternion::Euler(0, 0, 90), Vector3::right(), Vector3::up()},
      {Quaternion::Euler(0, 0, 90), Vector3::up(), Vector3::left()},
      {Quaternion::AngleAxis(90, Vector3::up()), Vector3::forward(), Vector3::right()},
      {Quaternion::AngleAxis(-90, Vector3{0, 5, 0}), Vector3::forward(), Vector3::left()},
      {Quaternion::AngleAxis(180, Vector3::right()), Vector3::up(), Vector3::down()},
  };
  for (const AxisCase& c : cases) EXPECT_TRUE(Near(c.rotation * c.input, c.expected)) << ToString(c.rotation);
}

TEST(MathRotation, EulerAppliesZThenXThenY) {
  // Every set turns about all three axes, because with a zero angle some wrong orders would give
  // the same rotation.
  const std::vector<Vector3> angles = {{30, 45, 60}, {-20, 100, 10}, {80, -150, 33}, {170, 250, -75}};
  for (Vector3 e : angles) {
    const Quaternion qx = Quaternion::AngleAxis(e.x, Vector3::right());
    const Quaternion qy = Quaternion::AngleAxis(e.y, Vector3::up());
    const Quaternion qz = Quaternion::AngleAxis(e.z, Vector3::forward());
    const Quaternion q = Quaternion::Euler(e);
    EXPECT_TRUE(SameRotation(q, qy * qx * qz)) << ToString(e);
    // Guards the test itself: if the reversed order gave the same rotation, the check above would
    // prove nothing.
    EXPECT_FALSE(q == qz * qx * qy) << "order must matter for " << ToString(e);
    const Vector3 v{0.3f, -0.7f, 1.1f};
    // Applies the three turns one at a time, roll innermost, to show that the combined quaternion
    // acts on a vector in the same order.
    EXPECT_TRUE(Near(q * v, qy * (qx * (qz * v)))) << ToString(e);
  }
}

TEST(MathRotation, ProductAppliesRightOperandInLeftFrame) {
  const Quaternion yaw = Quaternion::Euler(0, 90, 0);
  const Quaternion pitch = Quaternion::Euler(90, 0, 0);
  // Pitch about the yawed object's own right axis (world back) turns its forward down.
  EXPECT_TRUE(Near((yaw * pitch) * Vector3::forward(), Vector3::down()));
  // Yaw is applied first here and takes forward to right. Right is the axis of the pitch that
  // follows, so it stays where it is.
  EXPECT_TRUE(Near((pitch * yaw) * Vector3::forward(), Vector3::right()));
}

TEST(MathRotation, QuaternionEqualityTreatsNegatedAsSame) {
  const Quaternion q = Quaternion::Euler(10, 20, 30);
  EXPECT_TRUE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
  // Scaling all four components by 3 keeps the rotation, so equality must compare direction in
  // four dimensions and not raw values. One degree of yaw, in the next check, is already enough to
  // differ.
  EXPECT_TRUE(q == Quaternion(q.x * 3, q.y * 3, q.z * 3, q.w * 3));
  EXPECT_FALSE(q == Quaternion::Euler(10, 21, 30));
  EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
}

// ---- Euler read-back ----

TEST(MathEuler, NegativeAnglesReadBackWrapped) {
  // Read-back angles lie in [0, 360), so -10 returns as 350.
  const Vector3 e = Quaternion::Euler(-10, -20, -30).eulerAngles();
  EXPECT_TRUE(Near(e, {350, 340, 330}, 1e-3f)) << ToString(e);
}

TEST(MathEuler, WholeTurnsReadAsPositiveZero) {
  // The last two differ from zero by a tiny angle. Adding 360 to -1e-6 in float gives exactly 360,
  // which would fall outside the range, so such values have to read as zero.
  for (Quaternion q : {Quaternion::identity(), Quaternion::Euler(0, 360, 0), Quaternion::Euler(-360, 0, 720),
                       Quaternion::Euler(0, -1e-6f, 0), Quaternion::Euler(1e-6f, 0, 0)}) {
    const Vector3 e = q.eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(e[i], 0.0f) << ToString(q);
      // The equality above accepts -0, so the sign bit needs a check of its own.
      EXPECT_FALSE(std::signbit(e[i])) << ToString(q);
    }
  }
}

TEST(MathEuler, GridRoundTripsIncludingPoles) {
  // The pitch values crowd towards ±90 to cover both sides of the switch to the pole handling.
  const float xs[] = {-90, -89.9f, -60, -1, 0, 30, 89.5f, 89.99f, 90};
  const float others[] = {-170, -30, 0, 45, 135, 359};
  for (float x : xs) {
    for (float y : others) {
      for (float z : others) {
        const Quaternion q = Quaternion::Euler(x, y, z);
        const Vector3 e = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
          EXPECT_GE(e[i], 0.0f);
          EXPECT_LT(e[i], 360.0f);
        }
        // Holds at the poles as well: the angles may come back different, but they must rebuild
        // the same rotation.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q))
            << x << " " << y << " " << z << " -> " << ToString(e);
        // Only away from the poles are yaw and roll determined separately, so the angles
        // themselves are compared only there.
        if (std::fabs(x) < 89.0f) {
          EXPECT_LT(AngleGap(e.x, x), 1e-2f) << x << " " << y << " " << z;
          EXPECT_LT(AngleGap(e.y, y), 1e-2f) << x << " " << y << " " << z;
          EXPECT_LT(AngleGap(e.z, z), 1e-2f) << x << " " << y << " " << z;
        }
      }
    }
  }
}

TEST(MathEuler, GimbalLockFoldsRollIntoYaw) {
  // At x = +90, yaw and roll act oppositely about one axis; at -90 they add.
  Vector3 e = Quaternion::Euler(90, 40, 10).eulerAngles();
  // Yaw 40 minus roll 10 leaves a yaw of 30, and roll reads as 0.
  EXPECT_TRUE(Near(e, {90, 30, 0}, 1e-2f)) << ToString(e);
  e = Quaternion::Euler(-90, 40, 10).eulerAngles();
  // Here the two add up, 40 + 10 = 50, and the pitch of -90 reads as 270.
  EXPECT_TRUE(Near(e, {270, 50, 0}, 1e-2f)) << ToString(e);
}

// ---- Look and from-to ----

TEST(MathLook, LookRotationFollowsForwardAndUpHint) {
  Quaternion q = Quaternion::LookRotation(Vector3::right());
  EXPECT_TRUE(Near(q * Vector3::forward(), Vector3::right()));
  EXPECT_TRUE(Near(q * Vector3::up(), Vector3::up()));

  // The up hint is not perpendicular: +Y takes its part orthogonal to forward.
  q = Quaternion::LookRotation(Vector3{0, 0, 2}, Vector3{1, 1, 0.5f});
  EXPECT_TRUE(Near(q * Vector3::forward(), Vector3::forward()));
  // Taking the forward part {0, 0, 0.5} out of the hint {1, 1, 0.5} leaves {1, 1, 0}, which is
  // where up must point.
  EXPECT_TRUE(Near(q * Vector3::up(), Vector3{1, 1, 0}.normalized()));
  EXPECT_NEAR(Length(q), 1.0f, 1e-5f);
}

TEST(MathLook, ZeroForwardGivesIdentity) {
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity()));
  // A vector this short counts as zero, the same as in normalisation, instead of having its
  // rounding noise scaled up into a direction.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3{1e-6f, 0, 0}), Quaternion::identity()));
}

TEST(MathLook, ForwardParallelToUpStillLooksAlongForward) {
  // With forward along the up hint, their cross product is zero and gives no right axis. The
  // result must then match the direct turn from forward to f, whatever the length of f.
  for (Vector3 f : {Vector3::up(), Vector3::down(), Vector3{0, 3, 0}}) {
    const Quaternion q = Quaternion::LookRotation(f, Vector3::up());
    EXPECT_TRUE(Near(q * Vector3::forward(), f.normalized())) << ToString(f);
    EXPECT_TRUE(SameRotation(q, Quaternion::FromToRotation(Vector3::forward(), f))) << ToString(f);
  }
}

TEST(MathLook, FromToRotationIncludingOpposite) {
  const Vector3 from{1, 2, 3};
  const Vector3 to{-2, 0.5f, 1};
  EXPECT_TRUE(Near(Quaternion::FromToRotation(from, to) * from.normalized(), to.normalized()));
  // Half turn from forward to back keeps the object upright (turns about up).
  const Quaternion half = Quaternion::FromToRotation(Vector3::forward(), Vector3::back());
  EXPECT_TRUE(Near(half * Vector3::forward(), Vector3::back()));
  EXPECT_TRUE(Near(half * Vector3::up(), Vector3::up()));
  // Up cannot serve as the turning axis for this half turn, so only the final direction is
  // checked.
  EXPECT_TRUE(
      Near(Quaternion::FromToRotation(Vector3::up(), Vector3::down()) * Vector3::up(), Vector3::down()));
}

// ---- Quaternion interpolation ----

TEST(MathQuaternionBlend, LerpAndSlerpClampAndNormalise) {
  const Quaternion a = Quaternion::identity();
  const Quaternion b = Quaternion::Euler(0, 90, 0);
  // Both blends share a signature, so one loop covers them. They agree at the halfway point, where
  // a 90 degree yaw becomes 45 degrees and forward lands midway between +Z and +X.
  for (auto blend : {&Quaternion::Lerp, &Quaternion::Slerp}) {
    EXPECT_TRUE(SameRotation(blend(a, b, -0.5f), a));
    EXPECT_TRUE(SameRotation(blend(a, b, 1.5f), b));
    const Quaternion mid = blend(a, b, 0.5f);
    EXPECT_NEAR(Length(mid), 1.0f, 1e-5f);
    EXPECT_TRUE(Near(mid * Vector3::forward(), Vector3{1, 0, 1}.normalized()));
    // The negated target is the same rotation: the blend takes the short way.
    EXPECT_TRUE(SameRotation(blend(a, Quaternion(-b.x, -b.y, -b.z, -b.w), 0.5f), mid));
    // Unnormalised input still gives a unit result.
    EXPECT_NEAR(Length(blend(Quaternion(0, 0, 0, 2), Quaternion(0, 3, 0, 0), 0.3f)), 1.0f, 1e-5f);
  }
}

TEST(MathQuaternionBlend, SlerpKeepsConstantAngularRate) {
  const Quaternion a = Quaternion::Euler(0, 0, 0);
  const Quaternion b = Quaternion::Euler(0, 160, 0);
  // A quarter of 160 degrees is 40. A normalised Lerp would not turn at an even rate and would
  // miss this value.
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.25f)), 40.0f, 1e-2f);
  // 1.25 times 160 is 200 degrees, and Angle reports the shorter way round, 360 - 200 = 160.
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::SlerpUnclamped(a, b, 1.25f)), 160.0f, 1e-2f);  // 200 = -160
}

TEST(MathQuaternionBlend, RotateTowardsStepsAndStops) {
  const Quaternion from = Quaternion::identity();
  const Quaternion to = Quaternion::Euler(0, 90, 0);
  const Quaternion step = Quaternion::RotateTowards(from, to, 30);
  EXPECT_NEAR(Quaternion::Angle(from, step), 30.0f, 1e-2f);
  EXPECT_NEAR(Quaternion::Angle(step, to), 60.0f, 1e-2f);
  // A step larger than the remaining 90 degrees lands on the target. With no angle left, as in the
  // next check, there is nothing to divide the step by and the target comes back unchanged.
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 200), to));
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(to, to, 5), to));
  // Turning away stops at the opposite orientation.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(from, to, -500), to), 180.0f, 1e-2f);
}

TEST(MathQuaternionBlend, AngleBetweenRotations) {
  const Quaternion q = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), 90.0f, 1e-3f);
  // Exactly zero is required, not just a small value: an arc cosine near 1 turns tiny rounding
  // errors into a visible angle.
  EXPECT_EQ(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0.0f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 0, 10), Quaternion::Euler(0, 0, 350)), 20.0f, 1e-3f);
}

// ---- Scalar helpers ----

struct LerpCase {
  float t, expected;
};

TEST(MathScalar, LerpClampsT) {
  // The line is 2 + 8t, so t = 0.25 gives 4, and t outside 0 to 1 gives an end value.
  const std::vector<LerpCase> cases = {{-0.5f, 2}, {0, 2}, {0.25f, 4}, {1, 10}, {1.5f, 10}};
  for (const LerpCase& c : cases) {
    EXPECT_FLOAT_EQ(math::Lerp(2, 10, c.t), c.expected) << c.t;
    // The endpoints are chosen so that every component follows from the scalar result: y runs from
    // 0 to 8, which is expected - 2, and z is its negative. The red channel below is a tenth of
    // it.
    EXPECT_TRUE(
        Near(Vector3::Lerp({2, 0, -2}, {10, 8, -10}, c.t), {c.expected, c.expected - 2, -c.expected}));
    EXPECT_TRUE(Color::Lerp({0.2f, 0, 0, 1}, {1, 0, 0, 1}, c.t) == Color(c.expected / 10, 0, 0, 1)) << c.t;
  }
  EXPECT_FLOAT_EQ(math::LerpUnclamped(2, 10, 1.5f), 14);
  EXPECT_FLOAT_EQ(math::InverseLerp(2, 10, 4), 0.25f);
  EXPECT_FLOAT_EQ(math::InverseLerp(2, 10, 40), 1.0f);
  // Equal bounds leave a range of zero, which yields 0 instead of a division by zero.
  EXPECT_FLOAT_EQ(math::InverseLerp(3, 3, 5), 0.0f);
}

struct DeltaCase {
  float current, target, expected;
};

TEST(MathScalar, DeltaAngleIsShortestSigned) {
  // The result lies in (-180, 180], so a half turn reads as +180 from either side, while 181
  // becomes -179. Whole turns drop out: -720 to 30 is 30.
  const std::vector<DeltaCase> cases = {{0, 180, 180},  {0, -180, 180}, {180, 0, 180},
                                        {10, 350, -20}, {350, 10, 20},  {0, 540, 180},
                                        {0, 181, -179}, {-720, 30, 30}, {90, 90, 0}};
  for (const DeltaCase& c : cases)
    EXPECT_NEAR(math::DeltaAngle(c.current, c.target), c.expected, 1e-4f) << c.current << " -> " << c.target;
  // The result is the start plus a share of the short difference and is not wrapped: 350 + 0.5 *
  // 20 = 360. In the next check t is clamped to 1, which gives 10 - 20 = -10.
  EXPECT_NEAR(math::LerpAngle(350, 10, 0.5f), 360, 1e-4f);
  EXPECT_NEAR(math::LerpAngle(10, 350, 2), -10, 1e-4f);
}

TEST(MathScalar, RepeatPingPongMoveTowards) {
  EXPECT_FLOAT_EQ(math::Repeat(370, 360), 10);
  // A negative input wraps upwards into the range, unlike fmod, which would keep the sign.
  EXPECT_FLOAT_EQ(math::Repeat(-30, 360), 330);
  EXPECT_FLOAT_EQ(math::Repeat(5, 0), 0);
  // The value climbs to 2 and falls back, repeating every 4: 3 is one past the top, and 5 is one
  // into the next climb, so both give 1.
  EXPECT_FLOAT_EQ(math::PingPong(3, 2), 1);
  EXPECT_FLOAT_EQ(math::PingPong(5, 2), 1);
  EXPECT_FLOAT_EQ(math::MoveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(math::MoveTowards(0, -10, 3), -3);
  // The remaining distance of 1 is less than the step of 3, so the result is the target itself.
  EXPECT_FLOAT_EQ(math::MoveTowards(9, 10, 3), 10);
  EXPECT_FLOAT_EQ(math::SmoothStep(0, 10, 0.5f), 5);
  EXPECT_FLOAT_EQ(math::SmoothStep(0, 10, 2), 10);
  // Zero counts as positive, so Sign does not return 0 here.
  EXPECT_EQ(math::Sign(0), 1);
  EXPECT_EQ(math::Sign(-0.1f), -1);
  EXPECT_EQ(math::Clamp(7, 0, 5), 5);
  EXPECT_TRUE(math::Approximately(0.1f + 0.2f, 0.3f));
  EXPECT_FALSE(math::Approximately(1.0f, 1.001f));
}

TEST(MathSmoothDamp, ReachesTargetWithoutOvershoot) {
  // One run starts below the target and one above, since overshoot means a different side in each.
  for (float start : {0.0f, 20.0f}) {
    float value = start;
    float velocity = 0;
    for (int frame = 0; frame < 600; ++frame) {
      // The velocity is passed by reference and carries the motion from one call to the next, so
      // the same variable must be handed in every frame. The 600 frames make 10 seconds, long
      // against a smoothing time of 0.3.
      value = math::SmoothDamp(value, 10, velocity, 0.3f, INFINITY, 1.0f / 60);
      if (start < 10)
        ASSERT_LE(value, 10.0f) << frame;
      else
        ASSERT_GE(value, 10.0f) << frame;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
  }
}

TEST(MathSmoothDamp, FastApproachStopsAtTarget) {
  // Arriving fast, the spring alone would swing past the target; it must land on it instead.
  float velocity = 200;
  float value = 0;
  value = math::SmoothDamp(value, 10, velocity, 0.3f, INFINITY, 0.1f);
  EXPECT_EQ(value, 10.0f);
  // The velocity must be cleared on landing, or the next call would carry the value past the
  // target.
  EXPECT_EQ(velocity, 0.0f);
  Vector3 vel{0, 0, 200};
  const Vector3 out = Vector3::SmoothDamp({0, 0, 0}, {0, 0, 10}, vel, 0.3f, INFINITY, 0.1f);
  EXPECT_TRUE(Near(out, {0, 0, 10}));
  EXPECT_TRUE(Near(vel, Vector3::zero()));
}

TEST(MathSmoothDamp, SpeedLimitAndZeroDelta) {
  float velocity = 0;
  float value = 0;
  for (int frame = 0; frame < 10; ++frame) {
    const float next = math::SmoothDamp(value, 100, velocity, 0.5f, 2, 0.1f);
    // A limit of 2 per second allows 0.2 in a 0.1 s frame; the factor 1.5 is slack, giving 0.3.
    EXPECT_LE(next - value, 2 * 0.1f * 1.5f) << frame;  // limited, not instant
    value = next;
  }
  EXPECT_LT(value, 3.0f);
  velocity = 4;
  // A zero time step must change neither value nor velocity, and must not divide by the step to
  // derive a new velocity.
  EXPECT_EQ(math::SmoothDamp(value, 100, velocity, 0.5f, 2, 0), value);
  EXPECT_EQ(velocity, 4);
}

TEST(MathSmoothDamp, VectorReachesTargetWithoutOvershoot) {
  const Vector3 target{3, -4, 12};
  Vector3 value;
  Vector3 velocity;
  for (int frame = 0; frame < 600; ++frame) {
    value = Vector3::SmoothDamp(value, target, velocity, 0.2f, INFINITY, 1.0f / 60);
    // Measures progress along the line to the target, whose length is 13, so going past it shows
    // up whatever the signs of the components.
    ASSERT_LE(Vector3::Dot(value, target.normalized()), target.magnitude() + 1e-4f) << frame;
  }
  EXPECT_TRUE(Near(value, target, 1e-3f));
}

// ---- Vectors ----

TEST(MathVector, ZeroAndNearZeroNormaliseToZero) {
  EXPECT_TRUE(Vector3::zero().normalized() == Vector3::zero());
  // A length of 1e-6 is below the cut-off and gives exactly zero, while 1e-4 further down is still
  // normalised to unit length.
  EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized().sqrMagnitude(), 0.0f);
  EXPECT_EQ(Vector2(0, 1e-6f).normalized().sqrMagnitude(), 0.0f);
  EXPECT_NEAR(Vector3(1e-4f, 0, 0).normalized().x, 1.0f, 1e-6f);
  EXPECT_NEAR(Vector2(3, 4).normalized().y, 0.8f, 1e-6f);
}

TEST(MathVector, AnglesAndProjections) {
  EXPECT_NEAR(Vector3::Angle(Vector3::right(), Vector3::forward()), 90, 1e-4f);
  EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {-2, 0, 0}), 180, 1e-4f);
  // A zero vector has no direction, so the angle is defined as 0 instead of the NaN that dividing
  // by its length would give. Projecting onto a zero vector below likewise gives zero.
  EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::forward()), 0);
  // Positive about up turns forward to right.
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90, 1e-4f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90, 1e-4f);
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right()));
  EXPECT_TRUE(Near(Vector3::Project({2, 3, 4}, {0, 5, 0}), {0, 3, 0}));
  EXPECT_TRUE(Near(Vector3::Project({2, 3, 4}, Vector3::zero()), Vector3::zero()));
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane({2, 3, 4}, Vector3::up()), {2, 0, 4}));
  EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}));
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 0, 10}, 2), {0, 0, 2}));
  EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 4), {0, 0, 4}));
  EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 9}, {0, 0, 10}, 4), {0, 0, 10}));
}

TEST(MathVector, SlerpTurnsDirectionAndBlendsLength) {
  const Vector3 mid = Vector3::Slerp({0, 0, 1}, {3, 0, 0}, 0.5f);
  // The directions are 90 degrees apart and the lengths are 1 and 3, so halfway is 45 degrees with
  // length 2.
  EXPECT_TRUE(Near(mid, Vector3{1, 0, 1}.normalized() * 2));
  EXPECT_TRUE(Near(Vector3::Slerp({0, 0, 1}, {3, 0, 0}, 7), {3, 0, 0}));
  // Opposite vectors do not determine a plane to turn in, so only the length and the right angle
  // to the start are checked, not which side is taken.
  const Vector3 opposite = Vector3::Slerp(Vector3::forward(), Vector3::back(), 0.5f);
  EXPECT_NEAR(opposite.magnitude(), 1.0f, 1e-5f);
  EXPECT_NEAR(Vector3::Angle(opposite, Vector3::forward()), 90.0f, 1e-3f);
}

// ---- Matrices ----

TEST(MathMatrix, TrsTimesInverseIsIdentity) {
  const Matrix4x4 trs = Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(20, 130, -40), {2, 0.5f, 3});
  const Matrix4x4 product = trs * trs.inverse();
  // The comparison relies on a default-constructed matrix being the identity.
  const Matrix4x4 identity;
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(product.m[i], identity.m[i], 1e-5f) << i;
}

TEST(MathMatrix, TrsMatchesQuaternionRotation) {
  const Vector3 t{1, -2, 3};
  const Quaternion r = Quaternion::Euler(20, 130, -40);
  const Vector3 s{2, 0.5f, 3};
  const Matrix4x4 trs = Matrix4x4::TRS(t, r, s);
  const Vector3 p{0.5f, 1.5f, -2};
  // A point is scaled first, then rotated, then moved. MultiplyVector, two checks down, leaves out
  // the move.
  EXPECT_TRUE(Near(trs.MultiplyPoint(p), t + r * Vector3::Scale(s, p)));
  EXPECT_TRUE(Near(trs.MultiplyPoint3x4(p), t + r * Vector3::Scale(s, p)));
  EXPECT_TRUE(Near(trs.MultiplyVector(p), r * Vector3::Scale(s, p)));
  EXPECT_TRUE(Near(trs.inverse().MultiplyPoint(trs.MultiplyPoint(p)), p));
  // Column-major: translation sits in the last column, m[12..14].
  EXPECT_EQ(trs.m[12], 1);
  EXPECT_EQ(trs.m[13], -2);
  EXPECT_EQ(trs.m[14], 3);
}

TEST(MathMatrix, PerspectiveLooksDownPlusZWithGlDepth) {
  const Matrix4x4 proj = Matrix4x4::Perspective(60, 2, 0.5f, 100);
  // The near plane maps to depth -1 and the far plane to +1.
  EXPECT_TRUE(Near(proj.MultiplyPoint({0, 0, 0.5f}), {0, 0, -1}));
  EXPECT_TRUE(Near(proj.MultiplyPoint({0, 0, 100}), {0, 0, 1}, 1e-3f));
  // The top edge of the view at distance d is d * tan(30).
  const float d = 10;
  const float top = d * std::tan(30 * math::kDeg2Rad);
  EXPECT_NEAR(proj.MultiplyPoint({0, top, d}).y, 1.0f, 1e-5f);
  // The aspect of 2 makes the view twice as wide as it is high, so the right edge lies at 2 * top.
  EXPECT_NEAR(proj.MultiplyPoint({2 * top, 0, d}).x, 1.0f, 1e-5f);
  // Moving sideways at the same z must not change depth, since depth follows the distance along
  // the view axis and not the distance from the eye.
  EXPECT_NEAR(proj.MultiplyPoint({2 * top, 0, d}).z, proj.MultiplyPoint({0, 0, d}).z, 1e-6f);
}

TEST(MathMatrix, OrthographicAndSingularInverse) {
  const Matrix4x4 ortho = Matrix4x4::Orthographic(-4, 4, -2, 2, 1, 11);
  EXPECT_TRUE(Near(ortho.MultiplyPoint({4, -2, 1}), {1, -1, -1}));
  EXPECT_TRUE(Near(ortho.MultiplyPoint({0, 0, 11}), {0, 0, 1}));
  // A scale of 0 on y makes the matrix singular. Its inverse is defined as all zeros, which keeps
  // infinities and NaN out of later products.
  const Matrix4x4 flat = Matrix4x4::TRS({}, Quaternion::identity(), {1, 0, 1});
  for (float v : flat.inverse().m) EXPECT_EQ(v, 0.0f);
}

// ---- Text ----

TEST(MathText, ShortestRoundTrippingText) {
  EXPECT_EQ(ToString(Vector3{1, 2.5f, -3}), "(1, 2.5, -3)");
  // Negative zero prints without its sign, and the shorter of plain and exponent form is used:
  // 1e+06 beats 1000000, while 1234567 below stays plain.
  EXPECT_EQ(ToString(Vector3{0.1f, -0.0f, 1e6f}), "(0.1, 0, 1e+06)");
  EXPECT_EQ(ToString(Vector2{1.0f / 3, 100}), "(0.33333334, 100)");
  EXPECT_EQ(ToString(Vector2{123456.7f, 1234567.0f}), "(123456.7, 1234567)");
  EXPECT_EQ(ToString(Quaternion::identity()), "(0, 0, 0, 1)");
  EXPECT_EQ(ToString(Color{1, 0.5f, 0.25f, 1}), "RGBA(1, 0.5, 0.25, 1)");
  for (float v : {0.1f, 1.0f / 3, 123.456f, -7e-8f, 3.14159265f}) {
    const std::string text = ToString(Vector2{v, 0});
    // The + 1 skips the opening bracket, and strtof stops at the comma. Reading back must give the
    // very same float, not a close one.
    EXPECT_EQ(std::strtof(text.c_str() + 1, nullptr), v) << text;
  }
}

}  // namespace
}  // namespace hh
