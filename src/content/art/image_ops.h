#pragma once
// Small helpers for writing generated images.
#include <functional>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace hh::art {

ImageData NewImage(int width, int height);
void PutPixel(ImageData& image, int x, int y, Color c);
// Fills every pixel from a function of its centre in texture space (u, v in [0, 1), v down).
void FillImage(ImageData& image, const std::function<Color(float u, float v)>& shade);
Color Shade(Color c, float factor);  // brightness scale, alpha kept

}  // namespace hh::art
