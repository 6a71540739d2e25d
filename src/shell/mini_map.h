#pragma once
// The overhead camera of the minimap: above the vehicle the mission set-up names, looking straight
// down and turned with it.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace hh {

class MiniMap : public Behaviour {
  HH_CLASS(MiniMap, Behaviour)

 public:
  static constexpr float kHeightAbovePlane = 25;

  Ref<Transform> mapPlane;
  Ref<Transform> miniMapCamera;

  void Update() override;
};

}  // namespace hh
