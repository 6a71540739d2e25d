#pragma once
// A push button: onClick fires when a pointer goes down and up over it while it is interactable and
// active.
#include "platform/core/event.h"
#include "platform/ui/selectable.h"

namespace hh::ui {

class Button : public Selectable, public IPointerClickHandler {
  HH_CLASS(Button, Selectable)

 public:
  Event<> onClick;

  // A click made in code, with the same checks as one made by a finger.
  void Press();
  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace hh::ui
