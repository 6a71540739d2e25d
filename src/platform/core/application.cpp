/*
 * Tests hasView at the moment of the call, so a request made before the window opens is not kept.
 */
#include "platform/core/application.h"

#include "platform/core/log.h"

namespace hh {

void Application::CaptureScreenshot(std::string file, int superSize) {
  if (!hasView) {
    log_.Warning("screenshot " + file + " not taken: there is no window to capture (headless)");
    return;
  }
  screenshotRequests.push_back({std::move(file), superSize});
}

}  // namespace hh
