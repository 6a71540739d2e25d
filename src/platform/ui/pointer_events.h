#pragma once
// Pointer events and the handler interfaces a component implements to receive them. The event system
// finds handlers with dynamic_cast, so any behaviour can take part by deriving from the interfaces it
// wants. Each touch is one pointer; its data lives from the finger going down to it going up.
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace hh {
class GameObject;
}

namespace hh::ui {

class EventSystem;

struct PointerEventData {
  int pointerId = 0;
  Vector2 position;       // screen pixels, origin bottom-left
  Vector2 delta;          // movement since the previous event of this pointer
  Vector2 pressPosition;  // where the pointer went down
  // The object that took the press (its down handler, or else its click handler).
  Ref<GameObject> pointerPress;
  Ref<GameObject> rawPointerPress;        // top-most target hit when the pointer went down
  Ref<GameObject> pointerDrag;            // receives the drag events
  Ref<GameObject> pointerEnter;           // top-most target under the pointer at the last event
  Ref<GameObject> pointerCurrentRaycast;  // same, as of this event
  bool dragging = false;
  bool eligibleForClick = false;
  // A handler may clear it while a drag is being set up to get drag events from the first movement.
  bool useDragThreshold = true;
  EventSystem* eventSystem = nullptr;  // overlay canvases need no camera; the system that sent it

  GameObject* pressed() const { return pointerPress.get(); }
  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
// Sent to the object that took the press, wherever the pointer is released.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
// Released over the same object that took the press.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
// When the press finds a drag handler, before any movement.
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
// Selection follows presses: pressing elsewhere deselects (an input field ends its edit).
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect(PointerEventData* data) = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect(PointerEventData* data) = 0;
};

}  // namespace hh::ui
