#pragma once
// Base of the interactive widgets: interactable flag, target graphic and its colour per state.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"

namespace hh::ui {

enum class SelectionState { Normal = 0, Highlighted, Pressed, Disabled };

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  HH_CLASS(Selectable, Behaviour)

 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // Interactable and active: what every widget checks before acting on a pointer.
  bool IsInteractable() const { return interactable; }
  bool IsActive() const { return isActiveAndEnabled(); }
  SelectionState currentState() const;
  Color StateColor(SelectionState s) const;
  // Pushes the state colour to the target graphic (the layout walk does it before drawing).
  void ApplyStateTint() const;
  bool isPointerDown() const { return pointers_.down > 0; }
  bool isPointerInside() const { return pointers_.inside > 0; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

 private:
  // Fingers on and over the widget; a copy starts with none.
  struct Pointers {
    int down = 0;
    int inside = 0;
    Pointers() = default;
    Pointers(const Pointers&) {}
    Pointers& operator=(const Pointers&) { return *this; }
  };
  Pointers pointers_;
};

}  // namespace hh::ui
