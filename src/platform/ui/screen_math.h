#pragma once
// Screen-plane maths shared by rectangles, raycasts and the draw walk. Overlay canvases put world x, y
// in screen pixels, so a local-to-world matrix maps a rectangle's local points to the screen.
#include "platform/core/math.h"
#include "platform/ui/rect.h"

namespace hh::ui {

inline Vector2 ToScreen(const Matrix4x4& m, Vector2 local) {
  return {m(0, 0) * local.x + m(0, 1) * local.y + m(0, 3), m(1, 0) * local.x + m(1, 1) * local.y + m(1, 3)};
}

// Bottom-left, top-left, top-right, bottom-right.
inline void QuadCorners(const Matrix4x4& m, const Rect& r, Vector2 (&out)[4]) {
  out[0] = ToScreen(m, {r.xMin(), r.yMin()});
  out[1] = ToScreen(m, {r.xMin(), r.yMax()});
  out[2] = ToScreen(m, {r.xMax(), r.yMax()});
  out[3] = ToScreen(m, {r.xMax(), r.yMin()});
}

// The local point of the element's plane seen under a screen pixel (looking straight into the screen),
// so tilted elements work too; false when the plane is seen edge-on or collapsed.
inline bool ScreenToLocal(const Matrix4x4& m, Vector2 screen, Vector2& local) {
  const float a = m(0, 0), b = m(0, 1), c = m(1, 0), d = m(1, 1);
  const float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return false;
  const float px = screen.x - m(0, 3), py = screen.y - m(1, 3);
  local = {(d * px - b * py) / det, (a * py - c * px) / det};
  return true;
}

}  // namespace hh::ui
