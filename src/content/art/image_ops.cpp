/*
 * Creates, writes and reads RGBA images held as one byte per channel, row after row. Colours are
 * floats outside and become bytes only in PutPixel, which FillImage also goes through.
 */
#include "content/art/image_ops.h"

#include <algorithm>
#include <cmath>

#include "content/art/textures.h"

namespace hh::art {
namespace {

uint8_t ToByte(float v) {
  // Clamping comes first, as a value outside 0..255 would wrap in the byte. 0.5 becomes 128.
  return static_cast<uint8_t>(std::lround(math::Clamp01(v) * 255.0f));
}

}  // namespace

ImageData NewImage(int width, int height) {
  ImageData image;
  image.width = std::max(1, width);
  image.height = std::max(1, height);
  // Starts opaque white, and at least 1 by 1.
  image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 255);
  return image;
}

void PutPixel(ImageData& image, int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
  uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

void FillImage(ImageData& image, const std::function<Color(float u, float v)>& shade) {
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Samples pixel centres: a width of 4 gives u = 0.125 to 0.875.
      PutPixel(image, x, y, shade((x + 0.5f) / image.width, (y + 0.5f) / image.height));
    }
  }
}

Color Shade(Color c, float f) {
  return {c.r * f, c.g * f, c.b * f, c.a};
}

Color PixelAt(const ImageData& image, int x, int y) {
  // Reads outside the image give transparent black.
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return Color::clear();
  const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace hh::art
