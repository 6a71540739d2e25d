/*
 * Pointer clicks and calls from code both go through Press, which invokes onClick only while the
 * button is active and interactable.
 */
#include "platform/ui/button.h"

namespace hh::ui {

HH_BIND(Button) {
  b.field("onClick", &Button::onClick);
  b.method("Press", &Button::Press);
}

void Button::Press() {
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
  Press();
}

}  // namespace hh::ui
