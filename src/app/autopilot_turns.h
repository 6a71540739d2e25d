#pragma once
// Forward ways between two poses on the ground for a vehicle that turns no tighter than a radius: a
// turn, a straight, a turn (left or right each), the classic shortest paths of a car that cannot
// reverse. The autopilot joins and leaves the roads with them, and turns round where a yard gives room.
#include <vector>

#include "platform/core/math.h"

namespace hh::app {

struct Pose {
  Vector3 at;
  Vector3 heading;  // unit, on the ground
};

struct TurnWay {
  float length = 0;
  std::vector<Vector3> points;  // from the start to the end pose, every `step` metres or so
};

// Up to four ways (left-straight-left, right-straight-right, left-straight-right, right-straight-left),
// shortest first. Heights are taken along the straight line between the poses.
std::vector<TurnWay> TurnWays(Pose from, Pose to, float radius, float step);

}  // namespace hh::app
