/*
 * Implements the scalar, vector, quaternion, colour and matrix arithmetic, plus the text forms of
 * those values. The larger types lean on the scalar helpers, chiefly Clamp01 for blend factors and
 * Clamp to keep cosines inside the domain of acos. Rotations are built by AngleAxis, FromBasis and
 * FromToRotation, which return unit quaternions. Degenerate input such as a zero direction or an
 * empty range usually gets a fixed fallback instead of a division by zero. Angles cross the
 * interfaces in degrees. No state is kept between calls: the two SmoothDamp functions carry theirs
 * in the caller's velocity.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace hh {

namespace math {

float Clamp(float v, float lo, float hi) {
  // NaN fails both comparisons and comes back as NaN.
  return v < lo ? lo : (v > hi ? hi : v);
}
int Clamp(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}

float InverseLerp(float a, float b, float v) {
  // Equal ends would divide by zero, so they give 0. A descending range works too: a = 10, b = 0,
  // v = 7.5 gives -2.5 / -10 = 0.25.
  return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}

float LerpAngle(float a, float b, float t) {
  // The sum is not wrapped: halfway from 350 to 10 is 350 + 20 * 0.5 = 360, not 0.
  return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
  // Returning the target itself stops the value from overshooting or hovering around it. A
  // negative maxDelta never passes this test and moves away: 0 towards 10 by -1 gives -1.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
  // A zero or negative period has no meaningful wrap; 0 beats NaN spreading into transforms.
  if (!(length > 0.0f)) return 0.0f;
  // floor rounds towards minus infinity, so negative input wraps upwards: t = -30 with length 360
  // gives -30 + 360 = 330. The clamp catches rounding that lands just outside the range.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // Folds the double-length saw into a triangle: with length 3, t = 4 gives 3 - |4 - 3| = 2, on
  // the way back down.
  return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  // Picks the shorter way round, with a half turn counted as +180: from 10 to 350 the wrapped 340
  // becomes -20.
  return d > 180.0f ? d - 360.0f : d;
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // The cubic 3t^2 - 2t^3 has zero slope at both ends, so the motion starts and stops gently; t =
  // 0.25 becomes 0.15625.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
  if (!(dt > 0.0f)) return current;  // no time passed: nothing moves, velocity kept
  // The floor keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // A rational approximation of exp(-x). It stays between 0 and 1 for every positive x, so a long
  // frame damps harder instead of blowing up.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  // The speed limit works by shortening the offset the spring sees: maxSpeed 10 with smoothTime
  // 0.5 lets it pull from at most 5 units away.
  const float maxChange = std::max(0.0f, maxSpeed) * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  const float goal = target;
  // The target is moved to match the limited offset; goal keeps the real one for the overshoot
  // test.
  target = current - change;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step has carried the value past the goal. Going from 0 to 10, an output of 10.2
  // becomes 10 with the velocity cleared, so it does not swing back.
  if ((goal - current > 0.0f) == (output > goal)) {
    output = goal;
    velocity = 0.0f;
  }
  return output;
}

bool Approximately(float a, float b) {
  // The tolerance is relative for large values and never less than 1e-6: around 1000 it is 0.001,
  // while near 0 the absolute floor applies.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

float Sign(float v) {
  // Zero counts as positive. MoveTowards and SignedAngle multiply by this result, and a 0 here
  // would wipe out their value.
  return v >= 0.0f ? 1.0f : -1.0f;
}

}  // namespace math

// ---- Vector2 ----

float Vector2::magnitude() const {
  return std::sqrt(sqrMagnitude());
}

Vector2 Vector2::normalized() const {
  const float sq = sqrMagnitude();
  return sq < math::kZeroSqr ? zero() : *this / std::sqrt(sq);
}

float Vector2::Distance(Vector2 a, Vector2 b) {
  return (a - b).magnitude();
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  return a + (b - a) * math::Clamp01(t);
}

// ---- Vector3 ----

float Vector3::magnitude() const {
  return std::sqrt(sqrMagnitude());
}

Vector3 Vector3::normalized() const {
  const float sq = sqrMagnitude();
  // Vectors too short to have a direction become exactly zero, and AngleAxis, LookRotation and
  // FromToRotation test for that exact zero to choose their fallback.
  return sq < math::kZeroSqr ? zero() : *this / std::sqrt(sq);
}

Vector3 Vector3::Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Vector3::Distance(Vector3 a, Vector3 b) {
  return (a - b).magnitude();
}

float Vector3::GroundDistance(Vector3 a, Vector3 b) {
  // Height is ignored: (0, 5, 0) and (3, 0, 4) are 5 apart.
  return std::hypot(a.x - b.x, a.z - b.z);
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
  return LerpUnclamped(a, b, math::Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
  return a + (b - a) * t;
}

namespace {

// Some unit vector perpendicular to the unit vector v, preferring world up so half turns stay upright.
Vector3 AnyPerpendicular(Vector3 v) {
  // Removes from up its part along v, leaving the perpendicular rest. If v is nearly vertical
  // almost nothing remains, and the next line starts from right instead.
  Vector3 p = Vector3::up() - v * Vector3::Dot(v, Vector3::up());
  if (p.sqrMagnitude() < 1e-6f) p = Vector3::right() - v * Vector3::Dot(v, Vector3::right());
  return p.normalized();
}

}  // namespace

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
  t = math::Clamp01(t);
  const float la = a.magnitude();
  const float lb = b.magnitude();
  // A vector without a direction cannot be turned, so the blend falls back to a straight line.
  if (la * la < math::kZeroSqr || lb * lb < math::kZeroSqr) return LerpUnclamped(a, b, t);
  const Vector3 da = a / la;
  const Vector3 db = b / lb;
  // Rounding can push the dot product of two unit vectors slightly past 1, where acos returns NaN.
  const float dot = math::Clamp(Dot(da, db), -1.0f, 1.0f);
  // Length is blended apart from direction: from length 2 to length 4, the halfway vector has
  // length 3 at any angle between them.
  const float length = la + (lb - la) * t;
  // Nearly parallel directions have a cross product too short to give a reliable axis, and over so
  // small an angle the straight blend is as good.
  if (dot > 1.0f - 1e-6f) return LerpUnclamped(da, db, t).normalized() * length;
  // Opposite directions also have a vanishing cross product, but there any perpendicular axis
  // gives a valid half turn.
  const Vector3 axis = dot < -1.0f + 1e-6f ? AnyPerpendicular(da) : Cross(da, db).normalized();
  const float angle = std::acos(dot) * math::kRad2Deg;
  return (Quaternion::AngleAxis(angle * t, axis) * da) * length;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  const Vector3 delta = target - current;
  const float dist = delta.magnitude();
  // The zero test matters for a negative maxDelta, which the first test does not catch when the
  // points coincide; the division below would then give NaN.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + delta / dist * maxDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
  return v;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  const float sa = from.sqrMagnitude();
  const float sb = to.sqrMagnitude();
  if (sa < math::kZeroSqr || sb < math::kZeroSqr) return 0.0f;
  // One square root of the product replaces two separate lengths.
  const float cosine = math::Clamp(Dot(from, to) / std::sqrt(sa * sb), -1.0f, 1.0f);
  return std::acos(cosine) * math::kRad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  // The cross product tells which side of from the turn goes to: (0, 0, 1) to (1, 0, 0) about (0,
  // 1, 0) is +90, and swapping the two gives -90.
  return Angle(from, to) * math::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  const float sq = onNormal.sqrMagnitude();
  if (sq < math::kZeroSqr) return zero();
  // Dividing by the squared length means onNormal need not be a unit vector. The zero returned
  // above for a missing normal makes ProjectOnPlane hand back v unchanged.
  return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
  return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(Vector3 dir, Vector3 normal) {
  // Holds only for a unit normal: (1, -1, 0) against (0, 1, 0) gives (1, 1, 0), but a normal of
  // length 2 would count four times over.
  return dir - normal * (2.0f * Dot(dir, normal));
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3 Vector3::Max(Vector3 a, Vector3 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float dt) {
  if (!(dt > 0.0f)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vector3 goal = target;
  // The speed limit bounds the whole offset, not each axis, so diagonal moves are not faster.
  const Vector3 change = ClampMagnitude(current - target, std::max(0.0f, maxSpeed) * smoothTime);
  target = current - change;
  const Vector3 temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * decay;
  Vector3 output = target + (change + temp) * decay;
  // The vector form of the overshoot test: a positive dot product means the output lies beyond the
  // goal as seen from the start.
  if (Dot(goal - current, output - goal) > 0.0f) {
    output = goal;
    velocity = zero();
  }
  return output;
}

// ---- Quaternion ----

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.0f) return identity();
  // A quaternion acts on a vector from both sides, so it stores half the angle.
  const float half = degrees * math::kDeg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
  // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y.
  // eulerAngles takes rotations apart in this same order, so both must change together.
  return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) * AngleAxis(z, Vector3::forward());
}

namespace {

// Rotation whose columns are the given orthonormal right, up and forward axes.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
  const float trace = r.x + u.y + f.z;
  Quaternion q;
  if (trace > 0.0f) {
    // The trace equals 4w^2 - 1, so s is 4w: for the identity, trace 3 gives s = 4 and w = 1. The
    // other branches do the same with x, y or z, whichever is largest, so that the divisor stays
    // well away from zero.
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (r.x > u.y && r.x > f.z) {
    const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  // Removes the small length error left by axes that are only orthonormal to float precision.
  return q.normalized();
}

}  // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  const Vector3 r = Vector3::Cross(up, f);
  // Up parallel to forward (or no up at all): the shortest turn from +Z is the stable choice.
  if (r.sqrMagnitude() < 1e-12f * std::max(1.0f, up.sqrMagnitude())) {
    return FromToRotation(Vector3::forward(), f);
  }
  const Vector3 rn = r.normalized();
  // The up axis is rebuilt from the other two, so the up argument is only a hint and need not be
  // perpendicular to forward.
  return FromBasis(rn, Vector3::Cross(f, rn), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = from.normalized();
  const Vector3 b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
  const float d = Vector3::Dot(a, b);
  if (d > 1.0f - 1e-6f) return identity();
  // For opposite directions the general formula below would give a quaternion of almost zero
  // length. A half turn has w = cos(90) = 0, which leaves just the axis.
  if (d < -1.0f + 1e-6f) {
    const Vector3 axis = AnyPerpendicular(a);
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  const Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin(a) and w is 1 + cos(a), in the same ratio as sin(a/2) to
  // cos(a/2), so normalizing yields the half angle without trigonometry. At 90 degrees w goes from
  // 1 to 0.707.
  return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

Quaternion Quaternion::Inverse(Quaternion q) {
  const float n = Dot(q, q);
  if (n < math::kZeroSqr) return identity();
  // Dividing by the squared length gives a true inverse even when q is not a unit quaternion.
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Dot(a, b);
  if (d < 0.0f) {  // take the short way round
    // Negating all four parts leaves the rotation the same.
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // As the angle shrinks, the sine that divides the weights below goes to zero; a normalized
  // straight blend is accurate at this range.
  if (d > 0.9995f) {
    return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t)
        .normalized();
  }
  const float theta = std::acos(std::min(d, 1.0f));
  const float s = std::sin(theta);
  // At t = 0 the weights are 1 and 0, at t = 1 they are 0 and 1. Values outside that range carry
  // on along the same arc, which RotateTowards uses for its negative steps.
  const float wa = std::sin((1.0f - t) * theta) / s;
  const float wb = std::sin(t * theta) / s;
  return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb)
      .normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnclamped(a, b, math::Clamp01(t));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = math::Clamp01(t);
  // Flips b when needed to keep the short way round. Unlike Slerp, the straight blend does not
  // turn at an even speed.
  const float s = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  return Quaternion(a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
                    a.w + (s * b.w - a.w) * t)
      .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  // With 30 degrees between the two, a step of 10 gives t = 1/3. A step of -200 is held at t =
  // -150 / 30 = -5, which ends 150 degrees behind from and 180 from the target.
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // Negative steps turn away from the target, but never past the opposite orientation.
  const float t = math::Clamp(maxDegrees / angle, -(180.0f - angle) / angle, 1.0f);
  return SlerpUnclamped(from, to, t);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value treats q and -q as the same rotation; the dot product is the cosine of half
  // the angle, hence the factor 2 below.
  const float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
  // Angles below roughly 0.16 degrees read as exactly 0, which is what lets RotateTowards finish
  // on the target.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * math::kRad2Deg;
}

namespace {

// Maps an angle in degrees to [0, 360). Rounding noise within 1e-4 of a whole turn (either side, and -0)
// reads as exactly 0, so a yaw of 360 does not come back as 359.99999 or 0.00001.
float WrapDegrees(double deg) {
  double d = std::fmod(deg, 360.0);
  // fmod keeps the sign of its input, so -90 arrives here as -90 and leaves as 270.
  if (d < 0.0) d += 360.0;
  if (d > 360.0 - 1e-4 || d < 1e-4) d = 0.0;
  return float(d);
}

}  // namespace

Vector3 Quaternion::eulerAngles() const {
  // Double precision keeps yaw and roll apart close to the poles.
  const double len = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
  if (len < math::kEpsilon) return Vector3::zero();
  // The matrix terms below are valid only for a unit quaternion.
  const double qx = x / len, qy = y / len, qz = z / len, qw = w / len;
  // Terms of the rotation matrix R = Ry * Rx * Rz that the decomposition needs.
  const double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
  const double r01 = 2.0 * (qx * qy - qw * qz);
  const double r02 = 2.0 * (qx * qz + qw * qy);
  const double r12 = 2.0 * (qy * qz - qw * qx);
  const double r20 = 2.0 * (qx * qz - qw * qy);
  const double r21 = 2.0 * (qy * qz + qw * qx);
  const double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);
  // R12 = -sin(x); pairing it with cos(x) avoids the poor precision of asin near +-90.
  const double cosX = std::hypot(r02, r22);
  // cosX is never negative, so pitch stays within -90 to 90 before wrapping; a pitch of -30 is
  // returned as 330.
  const double ax = std::atan2(-r12, cosX);
  double ay = 0.0, az = 0.0;
  // r02 and r22 both carry the factor cos(x). Once that is almost zero, their ratio is only noise
  // and cannot give a yaw.
  if (cosX > 1e-7) {
    ay = std::atan2(r02, r22);
    // Roll from what is left once yaw is undone, so noise in yaw near the poles is absorbed.
    const double cy = std::cos(ay), sy = std::sin(ay);
    az = std::atan2(-(cy * r01 - sy * r21), cy * r00 - sy * r20);
  } else {
    // Gimbal lock: yaw and roll turn about the same axis, so fold it all into yaw.
    ay = std::atan2(-r20, r00);
  }
  const double toDeg = 180.0 / 3.14159265358979323846;
  return {WrapDegrees(ax * toDeg), WrapDegrees(ay * toDeg), WrapDegrees(az * toDeg)};
}

Quaternion Quaternion::normalized() const {
  const float n = std::sqrt(Dot(*this, *this));
  // A quaternion with no usable length becomes the identity, where the vector versions return
  // zero.
  if (n < math::kEpsilon) return identity();
  return {x / n, y / n, z / n, w / n};
}

Quaternion operator*(Quaternion a, Quaternion b) {
  // The order matters: a * b turns by b first and then by a.
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(Quaternion q, Vector3 v) {
  const Vector3 u{q.x, q.y, q.z};
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  // Equals q * v * inverse(q) for a unit q, with two cross products instead of two quaternion
  // products. A q of another length would distort the vector.
  return v + t * q.w + Vector3::Cross(u, t);
}

bool operator==(Quaternion a, Quaternion b) {
  const float na = Quaternion::Dot(a, a);
  const float nb = Quaternion::Dot(b, b);
  if (na < math::kZeroSqr || nb < math::kZeroSqr) return na < math::kZeroSqr && nb < math::kZeroSqr;
  // Compares rotations, not components: sign and length drop out, so q, -q and 2q are all equal.
  return std::fabs(Quaternion::Dot(a, b)) / std::sqrt(na * nb) > 1.0f - 1e-6f;
}

// ---- Color ----

Color Color::Lerp(Color x, Color y, float t) {
  t = math::Clamp01(t);
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

bool operator==(Color x, Color y) {
  // A fixed tolerance per channel, so equality is not transitive: two colours may each equal a
  // third without equalling each other.
  return std::fabs(x.r - y.r) < 1e-5f && std::fabs(x.g - y.g) < 1e-5f && std::fabs(x.b - y.b) < 1e-5f &&
         std::fabs(x.a - y.a) < 1e-5f;
}

// ---- Matrix4x4 ----

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
  // Each column is where one axis ends up, scaled first and then rotated. The loop below leaves
  // the bottom row as the default constructor set it, and MultiplyPoint depends on that row for
  // its divisor.
  const Vector3 cx = r * Vector3::right() * s.x;
  const Vector3 cy = r * Vector3::up() * s.y;
  const Vector3 cz = r * Vector3::forward() * s.z;
  Matrix4x4 out;
  for (int row = 0; row < 3; ++row) {
    out(row, 0) = cx[row];
    out(row, 1) = cy[row];
    out(row, 2) = cz[row];
    out(row, 3) = t[row];
  }
  return out;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
  const float f = 1.0f / std::tan(fovYDegrees * math::kDeg2Rad * 0.5f);
  if (!std::isfinite(f) || aspect == 0.0f || zFar == zNear) return Identity();  // degenerate frustum
  Matrix4x4 out;
  out(0, 0) = f / aspect;
  out(1, 1) = f;
  // Depth runs from -1 at zNear to 1 at zFar after the divide. With planes 1 and 3 the two terms
  // are 2 and -3: z = 1 gives -1 / 1 and z = 3 gives 3 / 3.
  out(2, 2) = (zFar + zNear) / (zFar - zNear);
  out(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
  // The divisor w is z itself, so points in front of the eye have positive z.
  out(3, 2) = 1.0f;
  out(3, 3) = 0.0f;
  return out;
}

Matrix4x4 Matrix4x4::Orthographic(float left, float right, float bottom, float top, float zNear, float zFar) {
  if (left == right || bottom == top || zNear == zFar) return Identity();
  Matrix4x4 out;
  // Scale and offset together map each range to -1..1: left 0 and right 4 give 0.5 and -1, so x =
  // 4 lands on 1.
  out(0, 0) = 2.0f / (right - left);
  out(1, 1) = 2.0f / (top - bottom);
  out(2, 2) = 2.0f / (zFar - zNear);
  out(0, 3) = -(right + left) / (right - left);
  out(1, 3) = -(top + bottom) / (top - bottom);
  out(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return out;
}

Matrix4x4 Matrix4x4::inverse() const {
  // Cofactor expansion in double; the layout does not matter since inv(A^T) = inv(A)^T.
  double a[16], inv[16];
  for (int i = 0; i < 16; ++i) a[i] = m[i];
  // Each entry is a signed 3x3 determinant written out as six products and stored already
  // transposed, so a single division by det completes the inverse.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Reuses four of the cofactors above instead of expanding the determinant again.
  const double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Matrix4x4 out;
  // Callers get an all-zero matrix here, which sends every point to the origin rather than to NaN.
  if (det == 0.0 || !std::isfinite(det)) {
    std::fill(std::begin(out.m), std::end(out.m), 0.0f);  // singular: no inverse exists
    return out;
  }
  for (int i = 0; i < 16; ++i) out.m[i] = float(inv[i] / det);
  return out;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  const Vector3 v = MultiplyPoint3x4(p);
  // w is 1 for an affine matrix, where this matches MultiplyPoint3x4; only a projection makes the
  // divide matter.
  const float w = (*this)(3, 0) * p.x + (*this)(3, 1) * p.y + (*this)(3, 2) * p.z + (*this)(3, 3);
  return w != 0.0f ? v / w : v;  // points on the eye plane have no projection; keep them finite
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return MultiplyVector(p) + Vector3{(*this)(0, 3), (*this)(1, 3), (*this)(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  const Matrix4x4& a = *this;
  // The translation column is left out, so this suits directions and offsets, not positions.
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 out;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      // Row times column, so a * b applied to a point runs b first.
      for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, col);
      out(row, col) = sum;
    }
  }
  return out;
}

// ---- Text ----

namespace {

// Shortest decimal text that reads back as the same float.
std::string FloatText(float v) {
  if (v == 0.0f) v = 0.0f;  // -0 prints as 0
  char buf[32];
  // Must come before the search below, since NaN never equals what it is read back as.
  if (!std::isfinite(v)) {
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
  }
  int digits = 1;
  // Tries ever longer texts until one reads back unchanged: 0.1f already passes with one digit.
  // Nine digits always suffice for a float, so the loop may end there without testing.
  for (; digits < 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, double(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  // At least 6 digits of room so 100 prints as "100", not "1e+02"; %g drops the padding zeros.
  std::snprintf(buf, sizeof buf, "%.*g", std::max(digits, 6), double(v));
  // Exponents start earlier than in FormatFloat: 1000000 reads "1e+06" here and "1000000" there.
  return buf;
}

std::string Join(const char* prefix, std::initializer_list<float> values) {
  std::string out = prefix;
  out += '(';
  bool first = true;
  for (float v : values) {
    if (!first) out += ", ";
    out += FloatText(v);
    first = false;
  }
  out += ')';
  return out;
}

}  // namespace

std::string ToString(Vector2 v) {
  return Join("", {v.x, v.y});
}
std::string ToString(Vector3 v) {
  return Join("", {v.x, v.y, v.z});
}
std::string ToString(Quaternion q) {
  return Join("", {q.x, q.y, q.z, q.w});
}
std::string ToString(Color c) {
  // Opaque red reads "RGBA(1, 0, 0, 1)".
  return Join("RGBA", {c.r, c.g, c.b, c.a});
}

}  // namespace hh
