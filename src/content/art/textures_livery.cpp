// Truck liveries: a base colour with an accent pattern.
#include <cmath>

#include "content/art/image_ops.h"
#include "content/art/noise.h"
#include "content/art/textures.h"

namespace hh::art {
namespace {

bool InStripes(float v) {
  return (v > 0.55f && v < 0.62f) || (v > 0.66f && v < 0.69f);
}

// Flames lick from the front (u = 0) toward the back, tongues spread in v.
float FlameHeat(float u, float v, uint32_t seed) {
  const float tongue = std::fabs(std::sin(v * math::kPi * 6.0f + ValueNoise(seed, v * 8, 0) * 2.0f));
  const float reach = 0.25f + 0.35f * tongue * (1.0f - std::fabs(v - 0.6f) * 1.6f);
  return reach - u;
}

bool InChecker(float u, float v) {
  if (v < 0.5f || v > 0.74f) return false;
  const int cu = static_cast<int>(u * 24), cv = static_cast<int>((v - 0.5f) / 0.08f);
  return (cu + cv) % 2 == 0;
}

Color CamoColor(float u, float v, uint32_t seed, Color base, Color accent) {
  // Periodic in u and v so the pattern tiles along the body.
  const float a = FractalNoise(seed, std::cos(u * 2 * math::kPi) * 3 + 10, v * 6, 3);
  const float b = FractalNoise(seed + 7, u * 6, std::sin(v * 2 * math::kPi) * 3 + 10, 3);
  if (a > 0.58f) return accent;
  if (b > 0.6f) return Shade(Color::Lerp(base, accent, 0.5f), 0.6f);
  return base;
}

}  // namespace

ImageData MakeLivery(LiveryPattern pattern, Color base, Color accent, int size, uint32_t seed) {
  ImageData image = NewImage(size, size);
  base.a = accent.a = 1;
  FillImage(image, [&](float u, float v) {
    switch (pattern) {
      case LiveryPattern::Plain:
        return base;
      case LiveryPattern::Stripes:
        return InStripes(v) ? accent : base;
      case LiveryPattern::Flames: {
        const float heat = FlameHeat(u, v, seed);
        if (heat <= 0) return base;
        return Color::Lerp(accent, Color{1.0f, 0.9f, 0.3f}, math::Clamp01(heat * 4.0f));
      }
      case LiveryPattern::Checker:
        return InChecker(u, v) ? accent : base;
      case LiveryPattern::Camo:
        return CamoColor(u, v, seed, base, accent);
    }
    return base;
  });
  return image;
}

}  // namespace hh::art
