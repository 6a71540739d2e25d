/*
 * Exposes the eight events to scenes by name. Having this component makes its object a handler for
 * presses, clicks and drags, so those stop here instead of climbing to a parent.
 */
#include "platform/ui/event_trigger.h"

namespace hh::ui {

HH_BIND(EventTrigger) {
  b.field("onPointerDown", &EventTrigger::onPointerDown);
  b.field("onPointerUp", &EventTrigger::onPointerUp);
  b.field("onPointerClick", &EventTrigger::onPointerClick);
  b.field("onPointerEnter", &EventTrigger::onPointerEnter);
  b.field("onPointerExit", &EventTrigger::onPointerExit);
  b.field("onBeginDrag", &EventTrigger::onBeginDrag);
  b.field("onDrag", &EventTrigger::onDrag);
  b.field("onEndDrag", &EventTrigger::onEndDrag);
}

}  // namespace hh::ui
