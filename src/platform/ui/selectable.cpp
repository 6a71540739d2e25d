/*
 * Keeps a widget's tint in step with the fingers on it. Pointer events change two counts, down and
 * inside; the state is derived from these and from IsInteractable each time it is asked for, and
 * its colour is passed to the target graphic. Since no state is stored, code that changes a count
 * must call ApplyStateTint afterwards for the change to show.
 */
#include "platform/ui/selectable.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace hh::ui {

HH_BIND(Selectable) {
  b.field("interactable", &Selectable::interactable);
  b.field("targetGraphic", &Selectable::targetGraphic);
  b.field("normalColor", &Selectable::normalColor);
  b.field("highlightedColor", &Selectable::highlightedColor);
  b.field("pressedColor", &Selectable::pressedColor);
  b.field("disabledColor", &Selectable::disabledColor);
  b.field("colorMultiplier", &Selectable::colorMultiplier);
  b.readonly("currentState", [](const Selectable& s) { return s.currentState(); });
  b.readonly("isPointerDown", [](const Selectable& s) { return s.isPointerDown(); });
  b.readonly("isPointerInside", [](const Selectable& s) { return s.isPointerInside(); });
  b.method("IsInteractable", &Selectable::IsInteractable);
  b.method("IsActive", &Selectable::IsActive);
  b.method("ApplyStateTint", &Selectable::ApplyStateTint);
}

void Selectable::Awake() {
  // A graphic assigned beforehand is kept; only an empty reference falls back to one on the same
  // object.
  if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

// Again at first run: the widget's graphic may have been added after the widget.
void Selectable::Start() {
  if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
  ApplyStateTint();
}

void Selectable::OnEnable() {
  ApplyStateTint();
}

void Selectable::OnDisable() {
  // Fingers that were on it are forgotten; the graphic shows plain again.
  pointers_.down = pointers_.inside = 0;
  if (Graphic* g = targetGraphic.get()) g->SetStateTint(Color::white());
}

SelectionState Selectable::currentState() const {
  // Tested first, so a finger resting on a disabled widget shows neither pressed nor highlighted.
  if (!IsInteractable()) return SelectionState::Disabled;
  // Counts let several fingers share the widget: with two down and inside, lifting one leaves 1
  // and it stays pressed. A finger that slides off while held drops it to normal.
  if (isPointerDown() && isPointerInside()) return SelectionState::Pressed;
  if (isPointerInside()) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Color Selectable::StateColor(SelectionState s) const {
  switch (s) {
    case SelectionState::Highlighted:
      return highlightedColor;
    case SelectionState::Pressed:
      return pressedColor;
    case SelectionState::Disabled:
      return disabledColor;
    case SelectionState::Normal:
      break;
  }
  return normalColor;
}

void Selectable::ApplyStateTint() const {
  if (Graphic* g = targetGraphic.get()) {
    Color c = StateColor(currentState()) * colorMultiplier;
    // Only alpha is capped here; the other channels may pass 1.
    c.a = std::min(1.0f, c.a);
    g->SetStateTint(c);
  }
}

void Selectable::OnPointerDown(PointerEventData&) {
  ++pointers_.down;
  ApplyStateTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
  // Disabling clears the counts, so a release can arrive for a press already forgotten; the floor
  // at zero keeps the next press counting from 0 to 1.
  pointers_.down = std::max(0, pointers_.down - 1);
  ApplyStateTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  ++pointers_.inside;
  ApplyStateTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointers_.inside = std::max(0, pointers_.inside - 1);
  ApplyStateTint();
}

}  // namespace hh::ui
