#pragma once
// Triangulation of simple 2D polygons (cab silhouettes, bumper profiles, building gables).
#include <array>
#include <span>
#include <vector>

#include "platform/core/math.h"

namespace hh::art {

// Twice the signed area; positive for counter-clockwise points.
float SignedArea2(std::span<const Vector2> polygon);

// Ear clipping: index triples into `polygon`, counter-clockwise. A polygon of fewer than three
// points, or one that is not simple, gives as many triangles as could be clipped.
std::vector<std::array<int, 3>> Triangulate(std::span<const Vector2> polygon);

}  // namespace hh::art
