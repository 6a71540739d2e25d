#include "services/scren_shot_capture.h"

#include <filesystem>
#include <string>

#include "platform/core/world.h"

namespace hh {

HH_BIND(ScrenShotCapture) {
  b.field("superSize", &ScrenShotCapture::superSize);
  b.field("_shotIndex", &ScrenShotCapture::_shotIndex);
}

// Shots go beside the saved state. A number whose file is already there (from an earlier run) is
// passed over, so no earlier shot is overwritten.
void ScrenShotCapture::Update() {
  if (!input().GetKeyDown("P")) return;
  const std::filesystem::path folder(world().app.dataFolder);
  auto file = [&] { return folder / ("ScrenShot" + std::to_string(_shotIndex) + ".png"); };
  std::error_code ec;
  while (std::filesystem::exists(file(), ec)) _shotIndex += 1;
  world().app.CaptureScreenshot(file().string(), superSize);
  _shotIndex += 1;
}

}  // namespace hh
