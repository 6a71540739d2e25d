#pragma once
// Application-wide settings and requests: quality level, screen, quit, web addresses, screenshots.
// The window back end acts on the requests; headless, addresses are logged and screenshots refused.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/url_opener.h"

namespace hh {

class Log;

struct ScreenshotRequest {
  std::string file;
  int superSize = 1;  // the picture is this many times the window's size
};

struct Application {
  explicit Application(Log& log) : urls(log), log_(log) {}

  // Quality levels 0..5 as a typical engine names them; the menu stores 1..4.
  int qualityLevel = 3;
  bool applyExpensiveChanges = false;
  int screenWidth = 1280;
  int screenHeight = 720;
  bool fullScreen = false;
  float dpi = 96;
  bool quitRequested = false;
  bool hasView = false;    // a window draws the frames (set by the window while it is open)
  std::string dataFolder;  // where the game keeps its files, beside the saved state; empty: here
  UrlOpener urls;          // the window opens addresses in the browser
  std::vector<ScreenshotRequest> screenshotRequests;  // waiting for the view's next frame

  void Quit() { quitRequested = true; }
  void OpenURL(std::string_view url) { urls.Open(url); }
  // Without a view nothing could ever write the file: the request is dropped with a warning.
  void CaptureScreenshot(std::string file, int superSize = 1);
  void SetQualityLevel(int level, bool applyExpensive = true) {
    qualityLevel = level;
    applyExpensiveChanges = applyExpensive;
  }

 private:
  Log& log_;
};

}  // namespace hh
