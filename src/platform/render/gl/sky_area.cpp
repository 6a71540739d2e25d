#include "platform/render/gl/sky_area.h"

#include <algorithm>
#include <cmath>

namespace hh::gl {

namespace {

// Widest bearing off the view's heading a ray near the horizon can have, with a margin for pitch.
float WidestBearing(const View& view) {
  const float half = std::atan(view.tanHalfFov * std::max(view.aspect, 1.0f));
  return std::min(half + 10 * math::kDeg2Rad, 80 * math::kDeg2Rad);
}

}  // namespace

SkyArea WholeSky() {
  SkyArea a;
  a.corners[0] = {-1, -1};
  a.corners[1] = {1, -1};
  a.corners[2] = {1, 1};
  a.corners[3] = {-1, 1};
  a.count = 4;
  return a;
}

SkyArea SkyAbove(const View& view, float lowestDip) {
  const Vector3 heading{view.forward.x, 0, view.forward.z};
  if (view.orthographic || heading.magnitude() < 0.1f) return WholeSky();
  // A plane through the eye, tilted down ahead: a ray at bearing b keeps the sky down to a dip of
  // tilt * cos(b), so the tilt covers the widest bearing in view.
  const float tilt = lowestDip / std::cos(WidestBearing(view));
  if (tilt > 10) return WholeSky();
  const Vector3 normal = (Vector3::up() + heading.normalized() * tilt).normalized();
  // Above the plane, for a point on the far plane at (x, y): linear in x and y before the divide by w.
  const auto side = [&](Vector2 ndc) {
    const Matrix4x4& m = view.invViewProj;
    float q[4];
    for (int r = 0; r < 4; ++r) q[r] = m(r, 0) * ndc.x + m(r, 1) * ndc.y + m(r, 2) + m(r, 3);
    return Vector3::Dot(normal, Vector3{q[0], q[1], q[2]} - view.position * q[3]) * (q[3] < 0 ? -1.0f : 1.0f);
  };
  const SkyArea screen = WholeSky();
  SkyArea out;
  for (int i = 0; i < screen.count; ++i) {
    const Vector2 a = screen.corners[size_t(i)], b = screen.corners[size_t((i + 1) % screen.count)];
    const float sa = side(a), sb = side(b);
    if (sa >= 0) out.corners[size_t(out.count++)] = a;
    if ((sa >= 0) != (sb >= 0)) out.corners[size_t(out.count++)] = a + (b - a) * (sa / (sa - sb));
  }
  return out;
}

}  // namespace hh::gl
