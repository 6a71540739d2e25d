/*
 * Turns a quality level into fixed rendering limits from a constant table, and caps a camera's
 * view with them.
 */
#include "platform/render/quality.h"

#include <algorithm>
#include <array>

#include "platform/render/camera.h"

namespace hh {

const QualityLevel& QualityFor(int level) {
  // Row order is the level number, and columns follow the fields of QualityLevel.
  static const std::array<QualityLevel, kQualityLevelCount> kLevels = {{
      {"Very Low", false, 0, 256, 1, 250, 0, 0.25f, false},
      {"Low", false, 0, 512, 1, 400, 0, 0.5f, true},
      {"Medium", true, 40, 1024, 1, 600, 0, 0.75f, true},
      {"High", true, 80, 2048, 4, 800, 2, 1.0f, true},
      {"Very High", true, 120, 2048, 4, 1000, 4, 1.0f, true},
      {"Ultra", true, 150, 4096, 4, 1500, 4, 1.0f, true},
  }};
  return kLevels[size_t(std::clamp(level, 0, kQualityLevelCount - 1))];
}

float EffectiveDrawDistance(const Camera& camera, const Application& app) {
  // At Low, a far plane of 1000 is cut to 400, while one of 300 stays.
  return std::min(camera.farClipPlane, CurrentQuality(app).drawDistance);
}

}  // namespace hh
