#include "app/autopilot_path.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hh::app {

namespace {

constexpr int kBendSpan = 7;       // samples either side a bend is measured over
constexpr int kDirectionSpan = 2;  // samples either side a direction is taken over

float Heading(Vector3 d) {
  return std::atan2(d.x, d.z);
}

// The line through the points, a sample every `spacing` metres along it (the last point kept).
std::vector<Vector3> Resample(const std::vector<Vector3>& in, float spacing) {
  std::vector<Vector3> out;
  if (in.empty()) return out;
  out.push_back(in.front());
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
  return std::fabs(turn) / (0.5f * float(b - a) * kSpacing);
}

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
    if (bend > 1e-4f) v = std::min(v, std::sqrt(lateral / bend + 2 * braking * d));
  }
  if (end - along <= ahead) v = std::min(v, std::sqrt(2 * braking * std::max(0.0f, end - along)));
  return v;
}

DrivePath DrivePath::Shifted(float right) const {
  std::vector<Vector3> moved;
  moved.reserve(points_.size());
  for (size_t i = 0; i < points_.size(); ++i) {
    const Vector3 d = DirectionAt(float(i) * kSpacing);
    moved.push_back(points_[i] + Vector3{d.z, 0, -d.x} * right);
  }
  return DrivePath(moved);
}

DrivePath DrivePath::Extended(float metres) const {
  if (empty() || metres <= 0) return *this;
  std::vector<Vector3> longer = points_;
  longer.push_back(points_.back() + DirectionAt(length()) * metres);
  return DrivePath(longer);
}

}  // namespace hh::app
