#pragma once
// Pointer events as bindable events, for scenes that wire a widget's press or release to an operation
// (a lever that springs back on release, a hold-to-drive pedal).
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/ui/pointer_events.h"

namespace hh::ui {

class EventTrigger : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
  HH_CLASS(EventTrigger, Behaviour)

 public:
  Event<> onPointerDown;
  Event<> onPointerUp;
  Event<> onPointerClick;
  Event<> onPointerEnter;
  Event<> onPointerExit;
  Event<> onBeginDrag;
  Event<> onDrag;
  Event<> onEndDrag;

  void OnPointerDown(PointerEventData&) override { onPointerDown.Invoke(); }
  void OnPointerUp(PointerEventData&) override { onPointerUp.Invoke(); }
  void OnPointerClick(PointerEventData&) override { onPointerClick.Invoke(); }
  void OnPointerEnter(PointerEventData&) override { onPointerEnter.Invoke(); }
  void OnPointerExit(PointerEventData&) override { onPointerExit.Invoke(); }
  void OnBeginDrag(PointerEventData&) override { onBeginDrag.Invoke(); }
  void OnDrag(PointerEventData&) override { onDrag.Invoke(); }
  void OnEndDrag(PointerEventData&) override { onEndDrag.Invoke(); }
};

}  // namespace hh::ui
