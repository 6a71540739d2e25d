#pragma once
// The part of the screen the sky can show through: above a line a little under the horizon, where the
// ground drawn out to the view's distance cannot reach. Drawing the sky only there spares the
// rasteriser the lower part of the screen, which the ground always covers.
#include <array>

#include "platform/render/gl/frame.h"

namespace hh::gl {

struct SkyArea {
  std::array<Vector2, 8> corners{};  // a convex polygon in normalised device coordinates
  int count = 0;                     // 0: no sky shows at all
};

// The whole screen.
SkyArea WholeSky();
// The screen above the directions dipping below the horizontal by more than atan(lowestDip) (the
// tangent): the sky shows no lower where the ground reaches as far as the view draws. A view looking
// almost straight up or down keeps the whole screen.
SkyArea SkyAbove(const View& view, float lowestDip);

}  // namespace hh::gl
