#pragma once
// A way to drive, as a line on the ground sampled every metre: where a point lies along it, the point
// a distance further on, how sharply it bends, and the speed its bends ahead allow.
#include <vector>

#include "platform/core/math.h"

namespace hh::app {

class DrivePath {
 public:
  static constexpr float kSpacing = 1.0f;  // metres between samples

  DrivePath() = default;
  // Through the points in order (heights kept); a repeated point is dropped.
  explicit DrivePath(const std::vector<Vector3>& points);

  bool empty() const { return points_.size() < 2; }
  float length() const { return empty() ? 0 : float(points_.size() - 1) * kSpacing; }
  const std::vector<Vector3>& points() const { return points_; }

  // Metres along the path of the point nearest p, looked for from `from` up to `window` metres on, so a
  // path that comes back past itself is not cut short.
  float Project(Vector3 p, float from, float window) const;
  // Ground distance from p to the path point `along` metres in.
  float Offset(Vector3 p, float along) const;
  Vector3 PointAt(float along) const;
  // Unit direction on the ground at `along`.
  Vector3 DirectionAt(float along) const;
  // How sharply the path turns at `along`, 1 / radius, over a few metres either side.
  float Bend(float along) const;

  // The fastest speed (m/s) at `along` from which every bend ahead (up to `ahead` metres) can be taken
  // with at most `lateral` m/s² sideways, braking at `braking` m/s², and the path's end reached at rest.
  float SpeedAllowed(float along, float ahead, float lateral, float braking) const;

  // The path with every sample moved sideways: metres to the right of the driving direction.
  DrivePath Shifted(float right) const;
  // The same with a shift per sample (as many as the path has; the last one holds for the rest).
  DrivePath Shifted(const std::vector<float>& right) const;
  // The path moved `right` metres sideways between `from` and `to` (metres along), easing out over
  // `rampIn` metres before and back over `rampOut` after: a way round something that stands in it.
  DrivePath Swerved(float from, float to, float right, float rampIn, float rampOut) const;
  // The path with its corners (bends tighter than `radius`) cut by arcs of that radius, tangent to the
  // straights either side, so a rig of that turning circle can follow it; a corner whose straights are
  // too short for the arc gets the widest that fits, and a turn back of more than 150° is kept.
  DrivePath Rounded(float radius) const;
  // The same line made longer past its end, straight on by `metres`.
  DrivePath Extended(float metres) const;

 private:
  int Index(float along) const;
  std::vector<Vector3> points_;
};

// Unit vector on the ground (y dropped); zero when there is no horizontal part.
Vector3 Ground(Vector3 v);

}  // namespace hh::app
