// Sprites for rain, smoke and the neon projector.
#include <cmath>

#include "content/art/image_ops.h"
#include "content/art/noise.h"
#include "content/art/textures.h"

namespace hh::art {

ImageData MakeRainDrop(int width, int height) {
  ImageData image = NewImage(width, height);
  FillImage(image, [](float u, float v) {
    // The bell curve falls to about 0.002 at u = 0 and 1, so the streak has no visible side edge.
    const float across = std::exp(-std::pow((u - 0.5f) * 5.0f, 2.0f));
    // Half a sine wave is zero at both ends and 1 in the middle, where alpha peaks at 0.8.
    const float along = std::sin(math::Clamp01(v) * math::kPi);
    return Color{0.85f, 0.9f, 1.0f, across * along * 0.8f};
  });
  return image;
}

ImageData MakeSmokePuff(int size, uint32_t seed) {
  ImageData image = NewImage(size, size);
  FillImage(image, [&](float u, float v) {
    // Doubling the distance makes r 1 at the middle of each edge and 1.41 in the corners; the
    // clamp below makes all of that transparent.
    const float r = Vector2::Distance({u, v}, {0.5f, 0.5f}) * 2.0f;
    const float soft = math::Clamp01(1.0f - r);
    const float billow = 0.6f + 0.4f * FractalNoise(seed, u * 5, v * 5, 3);
    return Color{1, 1, 1, soft * soft * billow};
  });
  return image;
}

ImageData MakeNeonGlow(int size, Color color) {
  ImageData image = NewImage(size, size);
  FillImage(image, [&](float u, float v) {
    const float r = Vector2::Distance({u, v}, {0.5f, 0.5f}) * 2.0f;
    const float fall = math::Clamp01(1.0f - r);
    // White fades faster than alpha: at fall = 0.5 the colour is 12.5% white with alpha 0.25.
    const float core = fall * fall * fall;
    const Color c = Color::Lerp(color, Color::white(), core);
    return Color{c.r, c.g, c.b, fall * fall};
  });
  return image;
}

}  // namespace hh::art
