/*
 * Keeps a way to drive as evenly spaced samples and answers where it lies, how it bends and how
 * fast it may be taken. The constructor resamples whatever points it gets, so a distance along the
 * path divided by the spacing gives a sample index, and the queries rest on that. The methods that
 * change the shape build a new point list and pass it through the constructor again, leaving the
 * path they were called on as it was. Directions, bends and offsets are measured on the ground
 * plane.
 */
#include "app/autopilot_path.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hh::app {

namespace {

constexpr int kBendSpan = 7;       // samples either side a bend is measured over
constexpr int kDirectionSpan = 2;  // samples either side a direction is taken over

// Zero faces +z and the angle grows towards +x, so a right turn counts positive. Differences must
// be wrapped to half a turn either way before use.
float Heading(Vector3 d) {
  return std::atan2(d.x, d.z);
}

// The line through the points, a sample every `spacing` metres along it (the last point kept).
std::vector<Vector3> Resample(const std::vector<Vector3>& in, float spacing) {
  std::vector<Vector3> out;
  if (in.empty()) return out;
  out.push_back(in.front());
  // Carrying the remainder over keeps the spacing even across corners. With spacing 1 and segments
  // of 2.5 and 1, samples fall at 1 and 2, then 0.5 into the second segment.
  float carried = 0;  // metres walked since the last sample
  for (size_t i = 1; i < in.size(); ++i) {
    const Vector3 a = in[i - 1], b = in[i];
    const float length = Vector3::Distance(a, b);
    if (length < 1e-4f) continue;
    float at = spacing - carried;
    while (at <= length) {
      out.push_back(Vector3::LerpUnclamped(a, b, at / length));
      at += spacing;
    }
    carried = length - (at - spacing);
  }
  // The end is added only when it lies more than a twentieth of a spacing beyond the last sample,
  // which avoids a nearly doubled point.
  if (carried > 0.05f * spacing) out.push_back(in.back());
  return out;
}

}  // namespace

Vector3 Ground(Vector3 v) {
  return Vector3{v.x, 0, v.z}.normalized();
}

DrivePath::DrivePath(const std::vector<Vector3>& points) : points_(Resample(points, kSpacing)) {}

int DrivePath::Index(float along) const {
  const int last = int(points_.size()) - 1;
  // Stops one short of the last sample, so callers can read the next one too.
  return std::clamp(int(std::floor(along / kSpacing)), 0, std::max(0, last - 1));
}

Vector3 DrivePath::PointAt(float along) const {
  if (points_.empty()) return {};
  if (points_.size() == 1) return points_.front();
  along = std::clamp(along, 0.0f, length());
  const int i = Index(along);
  return Vector3::Lerp(points_[size_t(i)], points_[size_t(i + 1)], along / kSpacing - float(i));
}

Vector3 DrivePath::DirectionAt(float along) const {
  if (empty()) return Vector3::forward();
  const int last = int(points_.size()) - 1;
  const int i = Index(along);
  // Runs from sample i-1 to i+2, centred on the gap that holds `along`, and shrinks near the ends.
  const int a = std::max(0, i - kDirectionSpan + 1), b = std::min(last, i + kDirectionSpan);
  const Vector3 d = Ground(points_[size_t(b)] - points_[size_t(a)]);
  return d == Vector3::zero() ? Vector3::forward() : d;
}

float DrivePath::Bend(float along) const {
  if (empty()) return 0;
  const int last = int(points_.size()) - 1;
  const int i = std::clamp(int(std::lround(along / kSpacing)), 0, last);
  const int a = std::max(0, i - kBendSpan), b = std::min(last, i + kBendSpan);
  if (i - a < 1 || b - i < 1) return 0;
  const Vector3 in = points_[size_t(i)] - points_[size_t(a)], out = points_[size_t(b)] - points_[size_t(i)];
  float turn = Heading(out) - Heading(in);
  while (turn > math::kPi) turn -= 2 * math::kPi;
  while (turn < -math::kPi) turn += 2 * math::kPi;
  // The two chords' headings belong to their middles, half the span apart, so this is radians per
  // metre, or one over the radius. A turn of 0.7 over the full 14 samples gives a radius of ten
  // spacings.
  return std::fabs(turn) / (0.5f * float(b - a) * kSpacing);
}

// Searching only from just behind `from` to `window` ahead keeps the answer off another leg where
// the path crosses itself or comes back alongside.
float DrivePath::Project(Vector3 p, float from, float window) const {
  if (empty()) return 0;
  const int last = int(points_.size()) - 1;
  const int first = std::clamp(int(std::floor(from / kSpacing)) - 2, 0, last - 1);
  const int end = std::clamp(int(std::ceil((from + window) / kSpacing)), first + 1, last);
  float best = std::numeric_limits<float>::max(), bestAlong = from;
  for (int i = first; i < end; ++i) {
    const Vector3 a = points_[size_t(i)], b = points_[size_t(i + 1)];
    const Vector3 ab{b.x - a.x, 0, b.z - a.z}, ap{p.x - a.x, 0, p.z - a.z};
    const float t = math::Clamp01(Vector3::Dot(ap, ab) / std::max(1e-6f, ab.sqrMagnitude()));
    const float d = (ap - ab * t).sqrMagnitude();
    if (d < best) {
      best = d;
      bestAlong = (float(i) + t) * kSpacing;
    }
  }
  return bestAlong;
}

float DrivePath::Offset(Vector3 p, float along) const {
  const Vector3 q = PointAt(along);
  return Vector3{p.x - q.x, 0, p.z - q.z}.magnitude();
}

float DrivePath::SpeedAllowed(float along, float ahead, float lateral, float braking) const {
  float v = std::numeric_limits<float>::max();
  const float end = length();
  for (float d = 0; d <= ahead && along + d <= end; d += kSpacing) {
    const float bend = Bend(along + d);
    // The speed the bend itself bears, plus what braking can shed on the way there. With lateral
    // 2, braking 1.5 and a bend of 0.1, that is 4.5 m/s at the bend and 7.1 m/s ten metres before
    // it. Where nothing limits the speed the result stays huge, so the caller needs its own cap.
    if (bend > 1e-4f) v = std::min(v, std::sqrt(lateral / bend + 2 * braking * d));
  }
  // The path's end counts as a stop: with braking 1.5 and 3 m left, 3 m/s is allowed.
  if (end - along <= ahead) v = std::min(v, std::sqrt(2 * braking * std::max(0.0f, end - along)));
  return v;
}

DrivePath DrivePath::Shifted(float right) const {
  return Shifted(std::vector<float>{right});
}

DrivePath DrivePath::Shifted(const std::vector<float>& right) const {
  std::vector<Vector3> moved;
  moved.reserve(points_.size());
  for (size_t i = 0; i < points_.size(); ++i) {
    const Vector3 d = DirectionAt(float(i) * kSpacing);
    // A list shorter than the path repeats its last value, which is how a single number shifts the
    // whole of it; an empty list shifts nothing.
    const float r = right.empty() ? 0 : right[std::min(i, right.size() - 1)];
    moved.push_back(points_[i] + Vector3{d.z, 0, -d.x} * r);
  }
  return DrivePath(moved);
}

DrivePath DrivePath::Swerved(float from, float to, float right, float rampIn, float rampOut) const {
  std::vector<float> offsets(points_.size(), 0);
  // Flat at both ends, so the swerve joins the path without a kink; halfway up the ramp gives half
  // the offset.
  auto ease = [](float f) { return f * f * (3 - 2 * f); };
  for (size_t i = 0; i < points_.size(); ++i) {
    const float s = float(i) * kSpacing;
    float f = 0;
    if (s >= from && s <= to)
      f = 1;
    else if (s < from && s > from - rampIn)
      f = ease(1 - (from - s) / rampIn);
    else if (s > to && s < to + rampOut)
      f = ease(1 - (s - to) / rampOut);
    offsets[i] = right * f;
  }
  return Shifted(offsets);
}

namespace {

constexpr int kCornerSpan = 3;      // samples either side a corner's sharpness is measured over
constexpr int kStraightSpan = 4;    // samples beyond a corner its straights are taken from
constexpr float kSmallTurn = 0.2f;  // radians: a corner turning less is left as it is
constexpr float kTurnBack = 2.6f;   // radians: a turn back this sharp is not rounded
constexpr float kSmallestArc = 3;   // metres of radius below which a corner is kept

float Wrapped(float a) {
  while (a > math::kPi) a -= 2 * math::kPi;
  while (a < -math::kPi) a += 2 * math::kPi;
  return a;
}

}  // namespace

// Finds each run of sharp samples, extends the straights on either side until they meet, and puts
// an arc touching both in place of the corner. Corners that fail a check are copied unchanged.
DrivePath DrivePath::Rounded(float radius) const {
  if (points_.size() < size_t(2 * (kCornerSpan + kStraightSpan) + 3)) return *this;
  const int last = int(points_.size()) - 1;
  auto heading = [&](int a, int b) { return Heading(points_[size_t(b)] - points_[size_t(a)]); };
  // A sample sits in a corner when the way turns faster there than the arc would.
  std::vector<bool> sharp(points_.size(), false);
  for (int i = kCornerSpan; i <= last - kCornerSpan; ++i) {
    const float turn = Wrapped(heading(i, i + kCornerSpan) - heading(i - kCornerSpan, i));
    // An arc of this radius turns by span over radius between the two chords; the fifth on top
    // leaves bends alone that are already about that round.
    sharp[size_t(i)] = std::fabs(turn) > kCornerSpan * kSpacing / radius * 1.2f;
  }
  std::vector<Vector3> out;
  out.reserve(points_.size());
  int copied = 0;  // samples before this one are in `out` (or replaced by an arc)
  for (int a = 0; a <= last; ++a) {
    if (!sharp[size_t(a)]) continue;
    int b = a;
    while (b < last && sharp[size_t(b + 1)]) ++b;
    // The straights are read clear of the corner, whose own samples would skew their direction: a
    // run starting at sample 20 takes its way in from 13 to 17.
    const int inA = std::max(0, a - kCornerSpan - kStraightSpan), inB = std::max(0, a - kCornerSpan);
    const int outA = std::min(last, b + kCornerSpan), outB = std::min(last, b + kCornerSpan + kStraightSpan);
    // Moved on before the checks below, so a run that is skipped is not looked at again from its
    // second sample.
    a = b;
    if (inB <= inA || outB <= outA) continue;
    const Vector3 p0 = points_[size_t(inB)], p1 = points_[size_t(outA)];
    const Vector3 dIn = Ground(p0 - points_[size_t(inA)]), dOut = Ground(points_[size_t(outB)] - p1);
    const float turn = Wrapped(Heading(dOut) - Heading(dIn));
    if (std::fabs(turn) < kSmallTurn || std::fabs(turn) > kTurnBack) continue;
    // Where the two straights meet, and how far either side of that the arc touches them.
    const float cross = dIn.x * dOut.z - dIn.z * dOut.x;
    // Near-parallel straights have no usable meeting point, and the division below would blow up.
    if (std::fabs(cross) < 1e-3f) continue;
    const Vector3 gap = p1 - p0;
    const float u = (gap.x * dOut.z - gap.z * dOut.x) / cross;
    const Vector3 corner = p0 + dIn * u;
    const float tangent = radius * std::tan(0.5f * std::fabs(turn));
    // The arc may reach back along the straights only as far as they go (up to the last corner).
    const float before = float(inB - copied) * kSpacing + u,
                after = float(last - outA) * kSpacing + Vector3::Distance(corner, p1);
    const float t = std::min({tangent, before, after});
    // A shortened tangent means a tighter arc. For a right angle and radius 10 the tangent is 10;
    // with only 6 m of straight, the radius becomes 6.
    const float r = t / std::tan(0.5f * std::fabs(turn));
    if (r < kSmallestArc) continue;
    const Vector3 t0 = corner - dIn * t, t1 = corner + dOut * t;
    const int first =
        std::clamp(int(std::floor(Project(t0, float(copied), float(last)) / kSpacing)), copied, last);
    // Clamped to start no earlier than `first`, so the sample numbers never run backwards.
    const int resume = std::clamp(int(std::ceil(Project(t1, float(b), float(last)) / kSpacing)), first, last);
    for (int i = copied; i <= first; ++i) out.push_back(points_[size_t(i)]);
    // Round the centre on the inside of the turn: to the right of the way in for a right turn.
    const float side = turn > 0 ? 1.0f : -1.0f;
    const Vector3 normal{dIn.z * side, 0, -dIn.x * side};
    const Vector3 centre = t0 + normal * r;
    const float y0 = t0.y, y1 = t1.y;
    const float arc = r * std::fabs(turn);
    const int steps = std::max(2, int(std::ceil(arc / kSpacing)));
    for (int k = 0; k <= steps; ++k) {
      // Negated because this rotation runs from +x to +z, while headings run from +z to +x.
      const float f = float(k) / float(steps), angle = -turn * f;
      const Vector3 rel = t0 - centre;
      const float c = std::cos(angle), sn = std::sin(angle);
      Vector3 p = centre + Vector3{rel.x * c - rel.z * sn, 0, rel.x * sn + rel.z * c};
      p.y = y0 + (y1 - y0) * f;
      out.push_back(p);
    }
    copied = resume;
  }
  // The tail after the last arc, or the whole path when no corner was rounded.
  for (int i = copied; i <= last; ++i) out.push_back(points_[size_t(i)]);
  return DrivePath(out);
}

DrivePath DrivePath::Extended(float metres) const {
  if (empty() || metres <= 0) return *this;
  std::vector<Vector3> longer = points_;
  // One far point is enough, as the constructor fills in the samples; the direction is level, so
  // the addition keeps the end's height.
  longer.push_back(points_.back() + DirectionAt(length()) * metres);
  return DrivePath(longer);
}

}  // namespace hh::app
