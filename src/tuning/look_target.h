#pragma once
// Turns, every physics step, smoothly toward the direction of its target.
#include "platform/core/behaviour.h"
#include "platform/core/transform.h"

namespace hh {

class LookTarget : public Behaviour {
  HH_CLASS(LookTarget, Behaviour)

 public:
  Ref<Transform> Target;
  float SmoothTime = 3;

  void FixedUpdate() override;
};

}  // namespace hh
