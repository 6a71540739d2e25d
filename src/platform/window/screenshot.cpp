#include "platform/window/screenshot.h"

#include <algorithm>
#include <cstring>

#include "platform/core/world.h"
#include "platform/render/gl/gl.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace hh {

void ReadFramebuffer(int width, int height, std::vector<uint8_t>& rgba) {
  const size_t row = size_t(width) * 4;
  rgba.resize(row * size_t(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL reads bottom-up; images are stored top-down.
  std::vector<uint8_t> swap(row);
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = rgba.data() + size_t(y) * row;
    uint8_t* b = rgba.data() + size_t(height - 1 - y) * row;
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  // The back buffer's alpha is whatever blending left there; a screenshot is opaque.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return false;
  return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

int FulfilScreenshotRequests(World& world, int width, int height) {
  if (world.app.screenshotRequests.empty()) return 0;
  std::vector<uint8_t> pixels;
  ReadFramebuffer(width, height, pixels);
  int written = 0;
  for (const std::string& file : world.app.screenshotRequests) {
    if (WritePng(file, width, height, pixels)) {
      ++written;
      world.log.Info("screenshot " + file);
    } else {
      world.log.Error("cannot write screenshot " + file);
    }
  }
  world.app.screenshotRequests.clear();
  return written;
}

}  // namespace hh
