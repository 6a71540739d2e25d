#pragma once
// An on-screen button the vehicle controls read by polling: held while a finger (or the held mouse
// button) lies inside its rectangle, clicked in the frame a finger came down inside it. Keys (keyboard
// or gamepad) can press it too, so the same controls work at a desk.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/ui/screen_items.h"

namespace hh {

class MobileInputButton : public Behaviour, public ui::ITouchControl {
  HH_CLASS(MobileInputButton, Behaviour)

 public:
  std::string keyboardKey;  // SDL key names split by '|' ("W|Up|Pad RT"); empty: no key

  bool held() const;
  bool clicked() const;

 private:
  bool Inside(Vector2 screenPoint) const;
};

}  // namespace hh
