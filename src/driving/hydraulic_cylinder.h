#pragma once
// A machine's hydraulic cylinder drawn as two parts, the barrel on one machine part and the rod on
// another: after the joints have moved, each is turned to point at its mount on the other part, so the
// cylinder stays joined however the arms stand.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace hh {

class HydraulicCylinder : public Behaviour {
  HH_CLASS(HydraulicCylinder, Behaviour)

 public:
  Ref<Transform> barrel;
  Ref<Transform> barrelTarget;  // the rod's mount
  Ref<Transform> rod;
  Ref<Transform> rodTarget;  // the barrel's mount

  void LateUpdate() override;
};

}  // namespace hh
