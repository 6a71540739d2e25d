#pragma once
// Keys (keyboard or gamepad) for on-screen widgets, so a HUD made for fingers works at a desk too.
// Key lists are SDL names split by '|' ("C|Pad Back"). Each press acts once; a held key does not
// repeat.
#include <string>

#include "platform/core/behaviour.h"

namespace hh::ui {

class Button;
class EventTrigger;
class Slider;

// On a Button's object: a key press clicks the button, with the checks a finger's click gets; a button
// hidden under a panel (or another widget) is not clicked.
class KeyButton : public Behaviour {
  HH_CLASS(KeyButton, Behaviour)

 public:
  std::string keys;

  void Update() override;
};

// On a Slider's object: each press of an up or down key moves the value one step towards maxValue or
// minValue, within the range. A step is played as a finger's whole move: pointer down, the new value,
// pointer up, so levers that settle on release settle as well.
class KeySlider : public Behaviour {
  HH_CLASS(KeySlider, Behaviour)

 public:
  std::string upKeys;
  std::string downKeys;
  float step = 1;

  void Update() override;
  void Step(int direction);  // +1 up, -1 down
};

// On a Slider's object: a lever held by keys. While an up key is down the slider stays at maxValue
// (a down key: minValue), the press and release played as a finger's pointer down and up, so a
// lever that springs back on release does so when the key comes up.
class KeyHoldSlider : public Behaviour {
  HH_CLASS(KeyHoldSlider, Behaviour)

 public:
  KeyHoldSlider() = default;
  // A copy starts with no key holding it.
  KeyHoldSlider(const KeyHoldSlider& o) : Behaviour(o), upKeys(o.upKeys), downKeys(o.downKeys) {}

  std::string upKeys;
  std::string downKeys;

  void Update() override;
  void OnDisable() override;

 private:
  void Hold(Slider& slider, int direction);
  int held_ = 0;  // +1 or -1 while one of our keys holds the lever
};

// On an EventTrigger's object: a key going down plays a finger's press (pointer down) and the key
// coming up its release (pointer up), for hold-to-use buttons such as a horn.
class KeyTrigger : public Behaviour {
  HH_CLASS(KeyTrigger, Behaviour)

 public:
  std::string keys;

  void Update() override;
  void OnDisable() override;

 private:
  bool down_ = false;  // a key of ours pressed the trigger and has not let go yet
};

}  // namespace hh::ui
