#include "platform/vehicle/mobile_input_button.h"

#include "platform/input/input.h"
#include "platform/input/key_alternatives.h"
#include "platform/ui/rect_transform.h"

namespace hh {

HH_BIND(MobileInputButton) {
  b.field("keyboardKey", &MobileInputButton::keyboardKey);
  b.readonly("held", [](const MobileInputButton& m) { return m.held(); });
  b.readonly("clicked", [](const MobileInputButton& m) { return m.clicked(); });
}

namespace {
bool Lifted(const Touch& t) {
  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}
}  // namespace

bool MobileInputButton::Inside(Vector2 screenPoint) const {
  const auto* rect = GetComponent<ui::RectTransform>();
  return rect && rect->ScreenRect().Contains(screenPoint);
}

bool MobileInputButton::held() const {
  if (!isActiveAndEnabled()) return false;
  if (AnyKeyHeld(input(), keyboardKey)) return true;
  for (const Touch& t : input().touches())
    if (!Lifted(t) && Inside(t.position)) return true;
  return false;
}

// The input sample of a frame holds the touches that began since the previous one, so this is true
// in exactly one frame per press.
bool MobileInputButton::clicked() const {
  if (!isActiveAndEnabled()) return false;
  if (AnyKeyDown(input(), keyboardKey)) return true;
  for (const Touch& t : input().touches())
    if (t.phase == TouchPhase::Began && Inside(t.position)) return true;
  return false;
}

}  // namespace hh
