// Bark, wood ends, asphalt, grass, dirt and sky.
#include <cmath>

#include "content/art/image_ops.h"
#include "content/art/noise.h"
#include "content/art/textures.h"

namespace hh::art {
namespace {

// Noise that wraps around in u, for textures that go round a cylinder.
float WrappedNoise(uint32_t seed, float u, float v, float ringScale, float vScale, int octaves) {
  // Walking round a circle in noise space brings u = 1 back to the point of u = 0. v slides the
  // circle along one axis, so v does not wrap.
  const float a = u * 2 * math::kPi;
  return FractalNoise(seed, std::cos(a) * ringScale + 50 + v * vScale, std::sin(a) * ringScale + 50, octaves);
}

Color Speckle(Color c, uint32_t seed, float u, float v, float amount, float scale) {
  // Noise is centred on 0.5, so the brightness factor stays within 1 plus or minus amount, such as
  // 0.75 to 1.25 for 0.25.
  return Shade(c, 1.0f + amount * (FractalNoise(seed, u * scale, v * scale, 3) - 0.5f) * 2.0f);
}

}  // namespace

ImageData MakeBark(int size, uint32_t seed) {
  ImageData image = NewImage(size, size);
  FillImage(image, [&](float u, float v) {
    const float furrow = WrappedNoise(seed, u, v, 6.0f, 1.5f, 4);
    // The sine makes 14 ridges; a whole number keeps u = 0 and u = 1 equal. The absolute value
    // comes first because a negative base with a fractional power gives NaN. The power below 1
    // widens the ridges and narrows the dark furrows.
    const float ridge = std::pow(std::fabs(std::sin(u * math::kPi * 14 + furrow * 6)), 0.6f);
    const Color dark{0.22f, 0.14f, 0.08f}, light{0.45f, 0.32f, 0.2f};
    return Color::Lerp(dark, light, ridge * 0.7f + furrow * 0.3f);
  });
  return image;
}

ImageData MakeWoodEnd(int size, uint32_t seed) {
  ImageData image = NewImage(size, size);
  FillImage(image, [&](float u, float v) {
    const float r = Vector2::Distance({u, v}, {0.5f, 0.5f}) * 2.0f;
    // The test also catches the corners, where r reaches 1.41, so the square is filled outside the
    // disc.
    if (r > 0.94f) return Color{0.3f, 0.2f, 0.12f};  // bark rim
    const float wobble = ValueNoise(seed, u * 6, v * 6) * 0.08f;
    // Nine rings fit along the radius, about 0.11 apart, so a wobble of up to 0.08 bends them by
    // less than one ring.
    const float ring = 0.5f + 0.5f * std::cos((r + wobble) * 2 * math::kPi * 9);
    const Color sap{0.86f, 0.72f, 0.5f}, late{0.68f, 0.5f, 0.3f};
    return Color::Lerp(sap, late, ring * ring * 0.8f + r * 0.2f);
  });
  return image;
}

ImageData MakeAsphalt(int size, uint32_t seed) {
  ImageData image = NewImage(size, size);
  FillImage(image, [&](float u, float v) {
    // The two ranges mirror each other around u = 0.5. On an 8 m road each line is 0.2 m wide.
    const bool edge = (u > 0.03f && u < 0.055f) || (u > 0.945f && u < 0.97f);
    // v spans one road width (8 m): a 3 m dash then a 5 m gap.
    const bool centre = std::fabs(u - 0.5f) < 0.012f && v < 0.375f;
    // Markings return before the speckle, so the paint stays an even colour.
    if (edge || centre) return Color{0.92f, 0.92f, 0.88f};
    return Speckle({0.2f, 0.2f, 0.21f}, seed, u, v, 0.25f, 48);
  });
  return image;
}

ImageData MakeGrass(int size, uint32_t seed) {
  ImageData image = NewImage(size, size);
  FillImage(image, [&](float u, float v) {
    const float patch = FractalNoise(seed, u * 4, v * 4, 3);
    const Color c = Color::Lerp({0.22f, 0.42f, 0.14f}, {0.4f, 0.55f, 0.2f}, patch);
    // The shifted seed keeps the fine speckle from following the pattern of the patches.
    return Speckle(c, seed + 3, u, v, 0.3f, 64);
  });
  return image;
}

ImageData MakeDirt(int size, uint32_t seed) {
  ImageData image = NewImage(size, size);
  FillImage(image, [&](float u, float v) {
    const float patch = FractalNoise(seed, u * 5, v * 5, 4);
    const Color c = Color::Lerp({0.36f, 0.27f, 0.18f}, {0.52f, 0.42f, 0.3f}, patch);
    // Truncating to a 64 by 64 grid gives a whole cell one hash, so a pebble is a small square;
    // about 4% of the cells become one.
    const bool pebble = HashUnit(seed, static_cast<int>(u * 64), static_cast<int>(v * 64)) > 0.96f;
    return pebble ? Color{0.6f, 0.58f, 0.55f} : Speckle(c, seed + 5, u, v, 0.2f, 80);
  });
  return image;
}

// Colour depends on v alone, so a few columns are enough. Halfway down, 0.5 to the power 2.2 is
// 0.22, still mostly zenith.
ImageData MakeSky(int width, int height, Color zenith, Color horizon) {
  ImageData image = NewImage(width, height);
  FillImage(image, [&](float, float v) {
    // Most of the change happens near the horizon, as in a clear sky.
    return Color::Lerp(zenith, horizon, std::pow(v, 2.2f));
  });
  return image;
}

}  // namespace hh::art
