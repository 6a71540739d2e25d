#pragma once
// A half line: what a camera casts through a screen point and a line cast follows.
#include "platform/core/math.h"

namespace hh {

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward();  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace hh
