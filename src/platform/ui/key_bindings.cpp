#include "platform/ui/key_bindings.h"

#include "platform/core/game_object.h"
#include "platform/input/key_alternatives.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/slider.h"

namespace hh::ui {

HH_BIND(KeyButton) {
  b.field("keys", &KeyButton::keys);
}

HH_BIND(KeySlider) {
  b.field("upKeys", &KeySlider::upKeys);
  b.field("downKeys", &KeySlider::downKeys);
  b.field("step", &KeySlider::step);
  b.method("Step", &KeySlider::Step);
}

HH_BIND(KeyHoldSlider) {
  b.field("upKeys", &KeyHoldSlider::upKeys);
  b.field("downKeys", &KeyHoldSlider::downKeys);
}

HH_BIND(KeyTrigger) {
  b.field("keys", &KeyTrigger::keys);
}

void KeyTrigger::Update() {
  EventTrigger* trigger = GetComponent<EventTrigger>();
  if (!trigger) return;
  if (!down_ && AnyKeyDown(input(), keys)) {
    down_ = true;
    trigger->onPointerDown.Invoke();
  } else if (down_ && !AnyKeyHeld(input(), keys)) {
    down_ = false;
    trigger->onPointerUp.Invoke();
  }
}

// Hidden mid-press (a panel covers the controls): the press ends there, so nothing sounds on.
void KeyTrigger::OnDisable() {
  if (!down_) return;
  down_ = false;
  if (EventTrigger* trigger = GetComponent<EventTrigger>()) trigger->onPointerUp.Invoke();
}

// A key clicks only what a finger could: a button a panel has come over is left alone.
void KeyButton::Update() {
  if (!AnyKeyDown(input(), keys)) return;
  Button* button = GetComponent<Button>();
  if (!button || !IsReachable(world(), gameObject())) return;
  button->Press();
  UseKeysDown(input(), keys);  // what this press opened does not take it too
}

void KeySlider::Update() {
  const int direction = int(AnyKeyDown(input(), upKeys)) - int(AnyKeyDown(input(), downKeys));
  if (direction != 0) Step(direction);
}

void KeySlider::Step(int direction) {
  Slider* slider = GetComponent<Slider>();
  if (!slider || !slider->IsActive() || !slider->IsInteractable() || direction == 0) return;
  slider->onPointerDown.Invoke();
  slider->SetValue(slider->value() + (direction > 0 ? step : -step));
  slider->onPointerUp.Invoke();
}

// Both directions held at once hold nothing, like a finger can only push one way.
void KeyHoldSlider::Update() {
  Slider* slider = GetComponent<Slider>();
  if (!slider) return;
  const bool usable = slider->IsActive() && slider->IsInteractable();
  const int direction = usable ? int(AnyKeyHeld(input(), upKeys)) - int(AnyKeyHeld(input(), downKeys)) : 0;
  Hold(*slider, direction);
}

void KeyHoldSlider::OnDisable() {
  if (Slider* slider = GetComponent<Slider>()) Hold(*slider, 0);
  held_ = 0;
}

// Re-applied every frame: releasing another lever of the same machine may have reset this one.
void KeyHoldSlider::Hold(Slider& slider, int direction) {
  if (direction == 0) {
    if (held_ != 0) slider.onPointerUp.Invoke();
    held_ = 0;
    return;
  }
  if (held_ == 0) slider.onPointerDown.Invoke();
  held_ = direction;
  slider.SetValue(direction > 0 ? slider.maxValue() : slider.minValue());
}

}  // namespace hh::ui
