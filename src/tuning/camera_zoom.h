#pragma once
// Zooms its camera in while Z is held (30 degrees) and back out when it is let go (45).
#include "platform/core/behaviour.h"
#include "platform/render/camera.h"

namespace hh {

class CameraZoom : public Behaviour {
  HH_CLASS(CameraZoom, Behaviour)

 public:
  static constexpr float kZoomedIn = 30;
  static constexpr float kZoomedOut = 45;

  Ref<Camera> Cam;
  float FOW = kZoomedOut;  // the field of view the camera eases toward

  void Start() override;
  void Update() override;
};

}  // namespace hh
