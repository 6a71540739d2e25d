#pragma once
// The desktop (and Android) front end: a window with a GL context, the GL renderer added to the world,
// and the frame loop. The loop polls SDL events (window close and SIGINT/SIGTERM arrive as SDL_QUIT),
// keeps world.app.screenWidth/Height on the drawable size, toggles full screen on F11 (and follows
// world.app.fullScreen), ticks the world with the measured frame time, writes requested screenshots,
// presents, and holds world.time.targetFrameRate (-1 = uncapped) with vsync off. When the loop ends
// the world is shut down.
#include <SDL.h>

#include <functional>

#include "platform/render/gl/gl_renderer.h"
#include "platform/window/frame_pacer.h"
#include "platform/window/gl_window.h"

namespace hh {

class World;

struct WindowOptions {
  GlWindowConfig window;
  GlRendererOptions renderer;
  // Every SDL event goes here first (the input back end). Without it a basic mouse-as-touch and
  // keyboard mapping feeds world.input.
  std::function<void(const SDL_Event&)> onEvent;
  // Called before each frame's tick (a scenario player feeding its commands, a test).
  std::function<void(World&)> beforeFrame;
  int maxFrames = -1;  // stop after this many frames; -1 runs until quit
};

// The loop one frame at a time, for hosts that drive frames themselves (the scenario player).
class WindowLoop {
 public:
  WindowLoop(World& world, WindowOptions options);
  ~WindowLoop();
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;
  // Opens the window and adds the renderer; false (logged) when no window or context could be made.
  bool Open();
  // One frame: events, tick, screenshots, present, pacing. False once the run must end.
  bool Step();
  // Shuts the world down and lets the GPU objects go; Step must not be called after it.
  void Close();
  // Medians of the last `count` frames' lengths and busy parts (none before the window opened).
  FrameTimeSummary RecentFrames(int count) const;
  // The renderer's mean counts over the last `count` frames.
  RenderCountSummary RecentCounts(int count) const;

 private:
  World& world_;
  WindowOptions options_;
  std::unique_ptr<GlWindow> window_;
  GlRenderer* renderer_ = nullptr;
  std::unique_ptr<FramePacer> pacer_;
  RenderCounts counts_;
  bool closed_ = false;
};

// Runs until quit; returns 0, or 1 when no window or context could be made (logged).
int RunWindow(World& world, const WindowOptions& options);

// Keeps the world's screen size on the window's drawable; true when it changed.
bool SyncScreenSize(World& world, const GlWindow& window);

}  // namespace hh
