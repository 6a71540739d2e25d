/*
 * Holds the culling maths the passes share, and the display names of the fragment passes. A
 * frustum is taken from a clip matrix, then boxes and spheres are tested against its planes;
 * TransformBounds brings local boxes into the space of those planes.
 */
#include "platform/render/gl/frame.h"

#include <cmath>

namespace hh::gl {

const char* FragmentPassName(FragmentPass pass) {
  // Must stay in the order of FragmentPass, whose value is the index.
  static constexpr std::array<const char*, kFragmentPasses> kNames = {
      "other",      "shadows", "terrain",   "trees", "props", "moving", "sky",
      "projectors", "blended", "particles", "inset", "post",  "ui"};
  const int i = int(pass);
  return i >= 0 && i < kFragmentPasses ? kNames[size_t(i)] : "?";
}

Frustum Frustum::FromClip(const Matrix4x4& m) {
  Frustum f;
  // Rows of the matrix: clip = M * p; inside when -w <= x, y, z <= w.
  auto row = [&](int r) { return std::array<float, 4>{m(r, 0), m(r, 1), m(r, 2), m(r, 3)}; };
  const auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  // Each plane is row 3 plus or minus another row: -w <= x becomes r3 + r0 >= 0. An identity
  // matrix gives (1, 0, 0, 1) first, meaning x >= -1.
  const std::array<std::array<float, 4>, 6> planes = {{
      {r3[0] + r0[0], r3[1] + r0[1], r3[2] + r0[2], r3[3] + r0[3]},
      {r3[0] - r0[0], r3[1] - r0[1], r3[2] - r0[2], r3[3] - r0[3]},
      {r3[0] + r1[0], r3[1] + r1[1], r3[2] + r1[2], r3[3] + r1[3]},
      {r3[0] - r1[0], r3[1] - r1[1], r3[2] - r1[2], r3[3] - r1[3]},
      {r3[0] + r2[0], r3[1] + r2[1], r3[2] + r2[2], r3[3] + r2[3]},
      {r3[0] - r2[0], r3[1] - r2[1], r3[2] - r2[2], r3[3] - r2[3]},
  }};
  for (size_t i = 0; i < 6; ++i) {
    const Vector3 n{planes[i][0], planes[i][1], planes[i][2]};
    const float len = n.magnitude();
    // Unit normals make offsets true distances, which the sphere test compares with a radius. A
    // zero normal yields a plane that rejects nothing.
    const float inv = len > 0 ? 1.0f / len : 0.0f;
    f.normal[i] = n * inv;
    f.offset[i] = planes[i][3] * inv;
  }
  return f;
}

bool Frustum::Intersects(const Bounds& b) const {
  for (size_t i = 0; i < 6; ++i) {
    const Vector3& n = normal[i];
    // The corner farthest along the normal; if even that is outside, the whole box is. A box
    // outside near a frustum edge may still pass.
    const Vector3 p{n.x >= 0 ? b.max.x : b.min.x, n.y >= 0 ? b.max.y : b.min.y, n.z >= 0 ? b.max.z : b.min.z};
    if (Vector3::Dot(n, p) + offset[i] < 0) return false;
  }
  return true;
}

bool Frustum::IntersectsSphere(Vector3 c, float radius) const {
  for (size_t i = 0; i < 6; ++i)
    if (Vector3::Dot(normal[i], c) + offset[i] < -radius) return false;
  return true;
}

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
  const Vector3 c = m.MultiplyPoint3x4(local.center());
  const Vector3 e = local.size() * 0.5f;
  Vector3 half;
  // Absolute values give the widest reach on each axis: a unit half-size cube turned 45 degrees
  // about Y reaches 0.707 + 0.707 = 1.414 in x.
  for (int r = 0; r < 3; ++r)
    half[r] = std::fabs(m(r, 0)) * e.x + std::fabs(m(r, 1)) * e.y + std::fabs(m(r, 2)) * e.z;
  return {c - half, c + half};
}

}  // namespace hh::gl
