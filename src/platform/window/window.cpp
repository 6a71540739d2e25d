/*
 * Runs a world in a window: Open makes the window, renderer and pacer, Step runs one frame, and
 * Close shuts the world down. Within a step, events come first, then the world's tick, the render
 * counts, the screenshots, the swap and the wait. The full-screen flag and screen size live in
 * world.app, and the loop keeps them and the window in agreement.
 */
#include "platform/window/window.h"

#include <string>

#include "platform/core/world.h"
#include "platform/render/gl/gl.h"
#include "platform/window/basic_input.h"
#include "platform/window/frame_pacer.h"
#include "platform/window/screenshot.h"

namespace hh {

namespace {

// Window-level events; false once the player closed the window.
bool HandleWindowEvent(World& world, GlWindow& window, const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
        SyncScreenSize(world, window);
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) world.app.fullScreen = !world.app.fullScreen;
      break;
    default:
      break;
  }
  return true;
}

bool PollEvents(World& world, GlWindow& window, const WindowOptions& options) {
  bool running = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // The handler is called before running is tested, so the events queued behind a close request
    // are still handled.
    running = HandleWindowEvent(world, window, e) && running;
    if (options.onEvent) {
      options.onEvent(e);
    } else {
      // Asked again for each event, since a resize earlier in the same queue changes the
      // conversion.
      int w = 0, h = 0;
      window.DrawableSize(w, h);
      ApplyBasicInput(world, e, h, window.pixelScale());
    }
  }
  return running;
}

}  // namespace

bool SyncScreenSize(World& world, const GlWindow& window) {
  int w = 0, h = 0;
  window.DrawableSize(w, h);
  // An empty drawable keeps the last good size, so the world never gets a zero width or height
  // from here.
  if (w <= 0 || h <= 0 || (w == world.app.screenWidth && h == world.app.screenHeight)) return false;
  world.app.screenWidth = w;
  world.app.screenHeight = h;
  return true;
}

WindowLoop::WindowLoop(World& world, WindowOptions options) : world_(world), options_(std::move(options)) {}

WindowLoop::~WindowLoop() {
  Close();
}

bool WindowLoop::Open() {
  std::string error;
  GlWindowConfig config = options_.window;
  config.fullScreen = config.fullScreen || world_.app.fullScreen;
  window_ = GlWindow::Create(config, error);
  if (!window_) {
    world_.log.Error("no window: " + error);
    return false;
  }
  world_.log.Info(std::string("GL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
                  reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  // Takes over the state the window really got; otherwise the first Step would see a difference
  // and switch modes.
  world_.app.fullScreen = window_->fullScreen();
  SyncScreenSize(world_, *window_);
  // A renderer already in the world is reused, and options_.renderer then has no effect.
  renderer_ = world_.GetSystem<GlRenderer>();
  if (!renderer_) renderer_ = &world_.AddSystem<GlRenderer>(options_.renderer);
  pacer_ = std::make_unique<FramePacer>();
  world_.app.hasView = true;
  return true;
}

bool WindowLoop::Step() {
  if (!window_ || closed_) return false;
  const double dt = pacer_->BeginFrame();
  if (!PollEvents(world_, *window_, options_)) return false;
  // The world's flag is the request, set by F11 or by other code, and the window follows it here.
  // Syncing the size at once lets this frame draw at the new size without waiting for the resize
  // event.
  if (world_.app.fullScreen != window_->fullScreen()) {
    window_->SetFullScreen(world_.app.fullScreen);
    SyncScreenSize(world_, *window_);
  }
  if (options_.beforeFrame) options_.beforeFrame(world_);
  world_.Tick(dt);
  const RenderStats& drawn = renderer_->stats();
  counts_.Add(drawn, world_.app.screenWidth * world_.app.screenHeight);
  // Must stay between the tick and the swap, while the back buffer still holds this frame.
  FulfilScreenshotRequests(world_, world_.app.screenWidth, world_.app.screenHeight);
  window_->Swap();
  // The last frame has been shown by now, and leaving here skips the wait for the frame rate.
  if (world_.quitRequested()) return false;
  pacer_->EndFrame(world_.time.targetFrameRate);
  return true;
}

void WindowLoop::Close() {
  // Makes a second call harmless: RunWindow closes explicitly and the destructor closes again.
  // After a failed Open there is nothing to undo.
  if (closed_ || !window_) return;
  closed_ = true;
  world_.app.hasView = false;
  // The world shuts down while the renderer still has its GPU objects, and those are released
  // while window_ still holds the context they belong to.
  world_.Shutdown();
  renderer_->ReleaseGpu();
}

FrameTimeSummary WindowLoop::RecentFrames(int count) const {
  // There is no pacer until Open succeeds, so an earlier call gets a summary of zero frames.
  return pacer_ ? pacer_->times().Summary(count) : FrameTimeSummary{};
}

RenderCountSummary WindowLoop::RecentCounts(int count) const {
  return counts_.Summary(count);
}

int RunWindow(World& world, const WindowOptions& options) {
  WindowLoop loop(world, options);
  if (!loop.Open()) return 1;
  // A negative maxFrames runs until a step returns false; 0 opens and closes the window without a
  // frame.
  for (int frame = 0; options.maxFrames < 0 || frame < options.maxFrames; ++frame)
    if (!loop.Step()) break;
  loop.Close();
  return 0;
}

}  // namespace hh
