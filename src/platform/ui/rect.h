#pragma once
// An axis-aligned rectangle: local rects of UI elements (canvas units) and screen rects (pixels, origin
// bottom-left).
#include <string>

#include "platform/core/class_info.h"
#include "platform/core/math.h"

namespace hh::ui {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  static Rect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included, so a point on the border of two touching rects hits both.
  bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }

  friend bool operator==(const Rect& a, const Rect& b) { return a.min() == b.min() && a.size() == b.size(); }
};

std::string ToString(const Rect& r);

}  // namespace hh::ui

namespace hh {

template <>
struct FieldTraits<ui::Rect> {
  static constexpr const char* kName = "Rect";
  static std::string Print(const ui::Rect& r, const PathResolver*) { return ui::ToString(r); }
  static bool Parse(ui::Rect&, std::string_view, const PathResolver*) { return false; }
};

}  // namespace hh
