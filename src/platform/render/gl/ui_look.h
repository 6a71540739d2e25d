#pragma once
// How a UI image is dressed beyond its colour: corner radius, a soft shadow, a pressed offset, a
// check mark. Chosen from the widget the graphic belongs to and its sprite name, so scenes made of
// plain images still look like buttons, sliders and toggles.
#include "platform/core/math.h"
#include "platform/ui/draw_list.h"

namespace hh::gl {

struct UiLook {
  float radius = 0;        // pixels, already limited to half the shorter side
  bool shadow = false;     // soft drop shadow under it
  float pressOffset = 0;   // pixels moved down while pressed
  bool checkMark = false;  // draw a check mark glyph instead of a box
  bool disabled = false;   // shown greyed out
};

// Canvas units of the default corner radius (scaled by the canvas like everything else).
inline constexpr float kCornerRadius = 10;

UiLook LookFor(const ui::UiDrawItem& item, Vector2 screenSize);

}  // namespace hh::gl
