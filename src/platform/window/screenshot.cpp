/*
 * Serves the world's queued screenshot requests from the frame just drawn. Requests at 1x share a
 * single read of the window's framebuffer, while larger ones redraw the frame into a temporary
 * target. If that target can't be had, the request falls back to the window's own pixels. It needs
 * the GL context current and must run before the buffers are swapped, since the back buffer's
 * content is undefined afterwards.
 */
#include "platform/window/screenshot.h"

#include <algorithm>
#include <cstring>

#include "platform/core/world.h"
#include "platform/render/gl/gl.h"
#include "platform/render/gl/gl_renderer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace hh {

namespace {

constexpr int kMaxSuperSize = 16;

// A colour and depth target of one size, gone with the object.
class OffscreenTarget {
 public:
  // Leaves framebuffer 0 bound whether or not the target is complete, so a caller that gives up
  // can go on to read the window. Check complete() before drawing.
  OffscreenTarget(int width, int height) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(2, buffers_);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  ~OffscreenTarget() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(2, buffers_);
  }
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  bool complete() const { return complete_; }
  GLuint framebuffer() const { return framebuffer_; }

 private:
  GLuint framebuffer_ = 0;
  GLuint buffers_[2] = {0, 0};
  bool complete_ = false;
};

// The largest factor up to the one asked for whose picture the GPU can draw.
int FittingFactor(int asked, int width, int height) {
  // Both the renderbuffer and the viewport limit apply, per axis. Asking for 8x at 1920x1080 with
  // limits of 8192 steps down to 4, as 5 x 1920 = 9600 is too wide and 4 x 1920 = 7680 fits.
  GLint maxBuffer = 0;
  GLint maxViewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxBuffer);
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
  const int limitW = std::min(maxBuffer, maxViewport[0]), limitH = std::min(maxBuffer, maxViewport[1]);
  // Zero and negative requests become 1, and 1 is returned even if the limits are smaller than the
  // window.
  int factor = std::clamp(asked, 1, kMaxSuperSize);
  while (factor > 1 && (width * factor > limitW || height * factor > limitH)) --factor;
  return factor;
}

// Draws the frame again at factor times the screen and reads it; the screen size is put back.
bool CaptureLarger(World& world, int factor, int width, int height, std::vector<uint8_t>& rgba) {
  GlRenderer* renderer = world.GetSystem<GlRenderer>();
  if (!renderer) return false;
  const int w = width * factor, h = height * factor;
  OffscreenTarget target(w, h);
  if (!target.complete()) return false;
  // Drawing code that reads the screen size from the world must see the enlarged one during
  // DrawTo. The old size has to return afterwards: the window loop syncs it only on resize or
  // full-screen changes, so later frames would keep the large size.
  const int oldW = world.app.screenWidth, oldH = world.app.screenHeight;
  world.app.screenWidth = w;
  world.app.screenHeight = h;
  renderer->DrawTo(world, target.framebuffer());
  world.app.screenWidth = oldW;
  world.app.screenHeight = oldH;
  // Bound again so that the read doesn't depend on what DrawTo left bound.
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
  ReadFramebuffer(w, h, rgba);
  // A later 1x request in the same batch reads the bound framebuffer, which must be the window's
  // again.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

void Write(World& world, const std::string& file, int width, int height, const std::vector<uint8_t>& rgba,
           int& written) {
  if (WritePng(file, width, height, rgba)) {
    ++written;
    world.log.Info("screenshot " + file + " (" + std::to_string(width) + "x" + std::to_string(height) + ")");
  } else {
    world.log.Error("cannot write screenshot " + file);
  }
}

}  // namespace

void ReadFramebuffer(int width, int height, std::vector<uint8_t>& rgba) {
  const size_t row = size_t(width) * 4;
  rgba.resize(row * size_t(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL reads bottom-up; images are stored top-down.
  std::vector<uint8_t> swap(row);
  // Swaps rows from the outside in. With height 5, rows 0 and 4 and then 1 and 3 trade places, and
  // the middle row stays.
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
  // The signs are checked first, because a negative size cast to size_t would turn into a huge
  // number. A buffer longer than needed is accepted.
  if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return false;
  return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

int FulfilScreenshotRequests(World& world, int width, int height) {
  if (world.app.screenshotRequests.empty()) return 0;
  // The list is taken out and emptied before any drawing, so a request added while a frame is
  // redrawn waits for the next call instead of disturbing this loop.
  const std::vector<ScreenshotRequest> requests = std::move(world.app.screenshotRequests);
  world.app.screenshotRequests.clear();
  std::vector<uint8_t> pixels;
  bool windowRead = false;
  int written = 0;
  for (const ScreenshotRequest& r : requests) {
    const int factor = FittingFactor(r.superSize, width, height);
    // The second test catches requests above the cap: 20 is clamped to 16 on both sides of the
    // first test, which alone would give no warning.
    if (factor < std::clamp(r.superSize, 1, kMaxSuperSize) || r.superSize > kMaxSuperSize)
      world.log.Warning("screenshot " + r.file + ": superSize " + std::to_string(r.superSize) +
                        " is more than this GPU draws; taken at " + std::to_string(factor) + "x");
    std::vector<uint8_t> larger;
    if (factor > 1 && CaptureLarger(world, factor, width, height, larger)) {
      Write(world, r.file, width * factor, height * factor, larger, written);
      continue;
    }
    if (factor > 1) world.log.Warning("screenshot " + r.file + ": no off-screen target; taken at 1x");
    // Read at most once per call, and only when some request needs it; later 1x requests reuse the
    // pixels.
    if (!windowRead) ReadFramebuffer(width, height, pixels);
    windowRead = true;
    Write(world, r.file, width, height, pixels, written);
  }
  return written;
}

}  // namespace hh
