#pragma once
// Application-wide settings and requests: quality level, screen, quit, web addresses, screenshots.
// The window back end acts on the requests; headless they are recorded.
#include <string>
#include <vector>

namespace hh {

struct Application {
  // Quality levels 0..5 as a typical engine names them; the menu stores 1..4.
  int qualityLevel = 3;
  bool applyExpensiveChanges = false;
  int screenWidth = 1280;
  int screenHeight = 720;
  bool fullScreen = false;
  float dpi = 96;
  bool quitRequested = false;
  std::vector<std::string> openedUrls;          // every OpenURL, in order
  std::vector<std::string> screenshotRequests;  // file names waiting for the view

  void Quit() { quitRequested = true; }
  void OpenURL(std::string url) { openedUrls.push_back(std::move(url)); }
  void CaptureScreenshot(std::string file) { screenshotRequests.push_back(std::move(file)); }
  void SetQualityLevel(int level, bool applyExpensive = true) {
    qualityLevel = level;
    applyExpensiveChanges = applyExpensive;
  }
};

}  // namespace hh
