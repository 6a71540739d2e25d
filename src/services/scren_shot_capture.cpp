#include "services/scren_shot_capture.h"

#include <string>

#include "platform/core/world.h"

namespace hh {

HH_BIND(ScrenShotCapture) {
  b.field("superSize", &ScrenShotCapture::superSize);
  b.field("_shotIndex", &ScrenShotCapture::_shotIndex);
}

// The engine saves at the view's own resolution: superSize is kept for the day it takes a factor.
void ScrenShotCapture::Update() {
  if (!input().GetKeyDown("P")) return;
  world().app.CaptureScreenshot("ScrenShot" + std::to_string(_shotIndex) + ".png");
  _shotIndex += 1;
}

}  // namespace hh
