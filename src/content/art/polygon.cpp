/*
 * Cuts a polygon into triangles by removing one convex corner at a time, provided no other vertex
 * lies in it. The work is done on a ring of indices, so the resulting triples refer to the
 * caller's own point order. The corner tests assume counter-clockwise order, which is why the
 * signed area is checked before any clipping.
 */
#include "content/art/polygon.h"

#include <algorithm>
#include <numeric>

namespace hh::art {
namespace {

float Cross2(Vector2 o, Vector2 a, Vector2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool InsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  // Points on an edge count as inside, so a vertex touching the candidate triangle also blocks it.
  return Cross2(a, b, p) >= 0 && Cross2(b, c, p) >= 0 && Cross2(c, a, p) >= 0;
}

bool IsEar(std::span<const Vector2> pts, const std::vector<int>& ring, size_t i) {
  const size_t n = ring.size();
  const Vector2 a = pts[ring[(i + n - 1) % n]];
  const Vector2 b = pts[ring[i]];
  const Vector2 c = pts[ring[(i + 1) % n]];
  if (Cross2(a, b, c) <= 1e-9f) return false;  // reflex or flat corner
  for (size_t j = 0; j < n; ++j) {
    if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
    const Vector2 p = pts[ring[j]];
    // A different index can hold the same position as a corner; such a duplicate must not block
    // the ear.
    if (p == a || p == b || p == c) continue;
    if (InsideTriangle(p, a, b, c)) return false;
  }
  return true;
}

}  // namespace

float SignedArea2(std::span<const Vector2> polygon) {
  float sum = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vector2 a = polygon[i];
    const Vector2 b = polygon[(i + 1) % polygon.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

std::vector<std::array<int, 3>> Triangulate(std::span<const Vector2> polygon) {
  std::vector<std::array<int, 3>> triangles;
  if (polygon.size() < 3) return triangles;
  std::vector<int> ring(polygon.size());
  std::iota(ring.begin(), ring.end(), 0);
  // Only the indices are reversed, so clockwise input also yields counter-clockwise triangles.
  if (SignedArea2(polygon) < 0) std::reverse(ring.begin(), ring.end());
  while (ring.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < ring.size(); ++i) {
      if (!IsEar(polygon, ring, i)) continue;
      const size_t n = ring.size();
      triangles.push_back({ring[(i + n - 1) % n], ring[i], ring[(i + 1) % n]});
      // Erasing shifts the later entries and changes both neighbours' corners, so the scan starts
      // again from the front.
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    // Without an ear the ring can no longer shrink, and the loop would run forever.
    if (!clipped) return triangles;
  }
  triangles.push_back({ring[0], ring[1], ring[2]});
  return triangles;
}

}  // namespace hh::art
