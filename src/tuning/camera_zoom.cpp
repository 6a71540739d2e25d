/*
 * Eases the camera's field of view towards the zoomed-in value while Z is held, and back after its
 * release.
 */
#include "tuning/camera_zoom.h"

#include "platform/core/time.h"
#include "platform/input/input.h"

namespace hh {

HH_BIND(CameraZoom) {
  b.field("Cam", &CameraZoom::Cam).field("FOW", &CameraZoom::FOW);
}

void CameraZoom::Start() {
  Cam = Ref<Camera>(GetComponent<Camera>());
}

void CameraZoom::Update() {
  FOW = input().GetKey("Z") ? kZoomedIn : kZoomedOut;
  // A 0.02 s frame closes 6 percent of the gap; the clamp stops a long frame at the goal.
  if (Camera* cam = Cam.get())
    cam->fieldOfView += (FOW - cam->fieldOfView) * math::Clamp01(3 * time().deltaTime);
}

}  // namespace hh
