/*
 * Creates an SDL window with a GL context, trying a preferred API and then the other, and tears
 * both down in reverse order. The video subsystem has to be running before the preference is
 * worked out, and the GL attributes have to be set before each window is created. A GlWindow
 * object exists only after the subsystem started, so its destructor can always undo that start.
 */
#include "platform/window/gl_window.h"

#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace hh {

namespace {

// Mesa's EGL keeps a few blocks for the life of the process; the leak checker is told to look away
// while the driver sets up and tears down, and keeps watching everything else.
class DriverAllocations {
 public:
#if defined(__SANITIZE_ADDRESS__)
  DriverAllocations() {
    __lsan_disable();
  }
  ~DriverAllocations() {
    __lsan_enable();
  }
#else
  // Declaring the copy constructor removes the implicit default one, so this empty one is needed
  // for the guard objects to compile.
  DriverAllocations() {}
#endif
  DriverAllocations(const DriverAllocations&) = delete;
  DriverAllocations& operator=(const DriverAllocations&) = delete;
};

bool PreferEs(const GlWindowConfig& c) {
#if defined(__ANDROID__)
  (void)c;
  return true;
#else
  // An explicit choice only decides which API is tried first; Create still falls back to the
  // other.
  if (c.api != GlApi::Auto) return c.api == GlApi::Es30;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "offscreen") == 0;
#endif
}

void RequestContext(GlApi api, int depthBits) {
  // Drops whatever the previous attempt asked for, so the fallback starts from SDL's defaults.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      api == GlApi::Es30 ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, api == GlApi::Es30 ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Create(const GlWindowConfig& config, std::string& error) {
  const DriverAllocations quiet;
  // The hint is read when the video subsystem starts, so it must come before the init.
  if (!config.videoDriver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, config.videoDriver.c_str());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<GlWindow> w(new GlWindow());
  const GlApi first = PreferEs(config) ? GlApi::Es30 : GlApi::Core33;
  const GlApi second = first == GlApi::Es30 ? GlApi::Core33 : GlApi::Es30;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (config.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  for (GlApi api : {first, second}) {
    // SDL picks the window's pixel format from these attributes at creation, which is why each
    // attempt makes a new window rather than reusing the last one.
    RequestContext(api, config.depthBits);
    w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  config.width, config.height, flags);
    if (!w->window_) {
      error = std::string("SDL window: ") + SDL_GetError();
      continue;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_) {
      w->api_ = api;
      break;
    }
    error = std::string("GL context: ") + SDL_GetError();
    SDL_DestroyWindow(w->window_);
    // Without this, the destructor would destroy the same window a second time if the other API
    // fails too.
    w->window_ = nullptr;
  }
  if (!w->context_) return nullptr;  // the destructor balances the subsystem init
  // No vsync: the frame loop paces itself, and a blocked swap would stall the game on some drivers.
  SDL_GL_SetSwapInterval(0);
  // The first attempt may have left its reason here although the second succeeded.
  error.clear();
  return w;
}

GlWindow::~GlWindow() {
  const DriverAllocations quiet;
  // The context goes before its window, and both before the video subsystem they live in.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::DrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(window_, &width, &height);
}

float GlWindow::pixelScale() const {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  // A 1280-point window with a 2560-pixel drawable gives 2. A zero width gives 1 instead of a
  // division by zero.
  return ww > 0 ? float(dw) / float(ww) : 1.0f;
}

void GlWindow::SetFullScreen(bool on) {
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool GlWindow::fullScreen() const {
  // SDL's desktop full-screen flag includes the plain full-screen bit, so this test covers both
  // modes.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void GlWindow::Resize(int width, int height) {
  // The size is in window units, so on a high-density screen the drawable may come out larger.
  SDL_SetWindowSize(window_, width, height);
}

}  // namespace hh
