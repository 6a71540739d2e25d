#pragma once
// A follow camera: eases toward the object tagged "Player" (found every frame) and turns toward the
// world's own orientation, looking along world forward.
#include "platform/core/behaviour.h"
#include "platform/core/transform.h"

namespace hh {

class CameraController : public Behaviour {
  HH_CLASS(CameraController, Behaviour)

 public:
  Ref<Transform> Target;
  float FollowIntensity = 3;

  void Update() override;
};

}  // namespace hh
