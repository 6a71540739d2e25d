#pragma once
// The zone in front of a gate: the truck or its trailer driving in swings the gate a quarter turn.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "shell/zone_visitors.h"

namespace hh {

class GateControl : public Behaviour {
  HH_CLASS(GateControl, Behaviour)

 public:
  static constexpr float kSwingDegrees = -90;

  Ref<GameObject> gate;  // turned about its own local z

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  ZoneVisitors vehicles_;
};

}  // namespace hh
