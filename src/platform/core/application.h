#pragma once
// Application-wide settings and requests: quality level, screen, quit, web addresses, screenshots.
// The window back end acts on the requests; headless they are recorded.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/url_opener.h"

namespace hh {

class Log;

struct Application {
  explicit Application(Log& log) : urls(log) {}

  // Quality levels 0..5 as a typical engine names them; the menu stores 1..4.
  int qualityLevel = 3;
  bool applyExpensiveChanges = false;
  int screenWidth = 1280;
  int screenHeight = 720;
  bool fullScreen = false;
  float dpi = 96;
  bool quitRequested = false;
  UrlOpener urls;                               // the window opens addresses in the browser
  std::vector<std::string> screenshotRequests;  // file names waiting for the view

  void Quit() { quitRequested = true; }
  void OpenURL(std::string_view url) { urls.Open(url); }
  void CaptureScreenshot(std::string file) { screenshotRequests.push_back(std::move(file)); }
  void SetQualityLevel(int level, bool applyExpensive = true) {
    qualityLevel = level;
    applyExpensiveChanges = applyExpensive;
  }
};

}  // namespace hh
