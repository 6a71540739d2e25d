#pragma once
// A fuel station (or jerrycan) zone: while the truck's body stands in it, the HUD offers refuelling.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "shell/canvas_control.h"

namespace hh {

class BidonControl : public Behaviour {
  HH_CLASS(BidonControl, Behaviour)

 public:
  static constexpr const char* kBodyTag = "Body";

  Ref<CanvasControl> CsControl;  // found by type when the zone first runs

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace hh
