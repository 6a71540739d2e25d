#pragma once
// An SDL window with its GL context. The context is OpenGL ES 3.0 or OpenGL 3.3 core: ES first on the
// off-screen driver and on Android, core first elsewhere, each falling back to the other.
#include <SDL.h>

#include <memory>
#include <string>

namespace hh {

enum class GlApi { Auto, Core33, Es30 };

struct GlWindowConfig {
  std::string title = "HeavyHaul";
  int width = 1280;
  int height = 720;
  bool fullScreen = false;
  bool hidden = false;
  bool resizable = true;
  GlApi api = GlApi::Auto;
  // Forces an SDL video driver ("offscreen" for tests and CI without a display); empty keeps SDL's choice.
  std::string videoDriver;
  int depthBits = 24;
};

class GlWindow {
 public:
  // Null with a reason in error when no window or context could be made.
  static std::unique_ptr<GlWindow> Create(const GlWindowConfig& config, std::string& error);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  SDL_Window* sdl() const { return window_; }
  GlApi api() const { return api_; }
  // Pixels of the GL drawable (larger than the window size on high-density screens).
  void DrawableSize(int& width, int& height) const;
  // Window coordinates to drawable pixels.
  float pixelScale() const;
  void SetFullScreen(bool on);
  bool fullScreen() const;
  void Resize(int width, int height);
  void Swap() const { SDL_GL_SwapWindow(window_); }
  void MakeCurrent() const { SDL_GL_MakeCurrent(window_, context_); }

 private:
  GlWindow() = default;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  GlApi api_ = GlApi::Core33;
};

}  // namespace hh
