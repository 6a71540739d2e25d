#pragma once
// Keeps the mission's free-fuel button hidden while the truck still has fuel; once the tank is dry the
// HUD's other controls may show it.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "shell/canvas_control.h"

namespace hh {

class OpenFreeFuelPanel : public Behaviour {
  HH_CLASS(OpenFreeFuelPanel, Behaviour)

 public:
  Ref<CanvasControl> cvControl;    // the mission run, holder of the truck's tank
  Ref<GameObject> freeFuelButton;  // the button

  void Start() override;
  void Update() override;
};

}  // namespace hh
