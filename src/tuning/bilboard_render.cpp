/*
 * Copies the main camera's rotation on each update; without a main camera the rotation stays
 * unchanged.
 */
#include "tuning/bilboard_render.h"

#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace hh {

HH_BIND(BilboardRender) {}

void BilboardRender::Update() {
  if (const Camera* cam = MainCamera(world())) transform().SetRotation(cam->transform().rotation());
}

}  // namespace hh
