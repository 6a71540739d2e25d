/*
 * Formats a distance, choosing metres or kilometres by the rounded value: 996 m at a step of 10
 * rounds to 1000 and so shows as "1.0km".
 */
#include "shell/distance_text.h"

#include <cmath>
#include <cstdio>

namespace hh {

std::string DistanceText(float metres, float step) {
  if (!(metres > 0)) metres = 0;  // NaN too
  if (!(step > 0)) step = 1;
  const float rounded = std::round(metres / step) * step;
  char text[32];
  if (rounded < 1000) {
    std::snprintf(text, sizeof text, "%.0fm", double(rounded));
  } else if (metres < 9950) {
    std::snprintf(text, sizeof text, "%.1fkm", double(metres) / 1000);
  } else {
    // From 9950 m on, one decimal would give "10.0km", so whole kilometres take over: 9960 shows
    // as "10km".
    std::snprintf(text, sizeof text, "%.0fkm", double(metres) / 1000);
  }
  return text;
}

}  // namespace hh
