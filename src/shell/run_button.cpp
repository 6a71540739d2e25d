#include "shell/run_button.h"

#include "platform/input/input.h"
#include "platform/ui/button.h"

namespace hh {

HH_BIND(RunButton) {
  b.field("keyPress", &RunButton::keyPress);
}

// Press keeps a click's checks: a hidden or non-interactable button ignores its shortcut too.
void RunButton::Update() {
  if (keyPress.empty() || !input().GetKeyDown(keyPress)) return;
  if (ui::Button* button = GetComponent<ui::Button>()) {
    button->Press();
    input().UseKeyDown(keyPress);  // keyboard navigation does not press it a second time
  }
}

}  // namespace hh
