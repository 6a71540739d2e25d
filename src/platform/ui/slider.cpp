/*
 * Turns pointer presses, drags and calls from code into a clamped value, and moves the optional
 * fill and handle to match. A pointer position becomes a 0..1 share in MoveTo, then a value in
 * SetNormalizedValue. From there it takes the same path as a value set in code: Set clamps it,
 * stores it, redraws and, if asked, notifies. The visuals are derived from the value and the
 * range, so a change to either has to reach UpdateVisuals.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace hh::ui {

HH_BIND(Slider) {
  b.enumeration("direction", &Slider::direction,
                {{"LeftToRight", SliderDirection::LeftToRight},
                 {"RightToLeft", SliderDirection::RightToLeft},
                 {"BottomToTop", SliderDirection::BottomToTop},
                 {"TopToBottom", SliderDirection::TopToBottom}});
  b.field("fillRect", &Slider::fillRect);
  b.field("handleRect", &Slider::handleRect);
  b.field("onValueChanged", &Slider::onValueChanged);
  b.field("onPointerDown", &Slider::onPointerDown);
  b.field("onPointerUp", &Slider::onPointerUp);
  // Writes by name go through the setters, so they are clamped, redrawn and notified like calls
  // from code.
  b.property(
      "value", [](const Slider& s) { return s.value(); }, [](Slider& s, float v) { s.SetValue(v); });
  b.property(
      "minValue", [](const Slider& s) { return s.minValue(); }, [](Slider& s, float v) { s.SetMinValue(v); });
  b.property(
      "maxValue", [](const Slider& s) { return s.maxValue(); }, [](Slider& s, float v) { s.SetMaxValue(v); });
  b.property(
      "wholeNumbers", [](const Slider& s) { return s.wholeNumbers(); },
      [](Slider& s, bool v) { s.SetWholeNumbers(v); });
  b.property(
      "normalizedValue", [](const Slider& s) { return s.normalizedValue(); },
      [](Slider& s, float v) { s.SetNormalizedValue(v); });
  b.method("SetValue", &Slider::SetValue);
  b.method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
  b.method("SetMinValue", &Slider::SetMinValue);
  b.method("SetMaxValue", &Slider::SetMaxValue);
  b.method("SetWholeNumbers", &Slider::SetWholeNumbers);
  b.method("SetNormalizedValue", &Slider::SetNormalizedValue);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

// The limits are sorted first, so a range given backwards, such as min 10 and max 0, still clamps
// to 0..10.
float Slider::ClampValue(float v) const {
  const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  // NaN compares unequal even to itself, so if stored it would pass the equality test in Set on
  // every call.
  if (std::isnan(v)) v = lo;
  v = math::Clamp(v, lo, hi);
  if (wholeNumbers_) v = std::round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  v = ClampValue(v);
  // Stops here when clamping leaves the value as it was, so a finger dragged past the end of the
  // slider raises no repeated events.
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  // Invoked last, so a listener reading the slider finds the new value and visuals in place.
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) {
  Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
  Set(v, false);
}

void Slider::SetMinValue(float v) {
  minValue_ = v;
  Set(value_, true);
  // Set returns early when the value still fits, yet its share of the range has moved: value 5 in
  // 0..10 is at 0.5, and with min 4 it is at about 0.17.
  UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // An empty range has no span to divide by, so it counts as 0.
  if (minValue_ == maxValue_) return 0;
  return math::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float n) {
  if (std::isnan(n)) n = 0;
  // With a range of 10..20, 0.25 gives 12.5, which ClampValue rounds to 13 when whole numbers are
  // on.
  SetValue(math::LerpUnclamped(minValue_, maxValue_, math::Clamp01(n)));
}

bool Slider::reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}
int Slider::axis() const {
  return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

void Slider::UpdateVisuals() const {
  const float n = normalizedValue();
  const int a = axis();
  if (RectTransform* fill = fillRect.get()) {
    Image* image = fill->gameObject().GetComponent<Image>();
    if (image && image->type == ImageType::Filled) {
      image->SetFillAmount(n);
    } else {
      // The anchors span the whole parent, and only the edge that moves along the axis is changed.
      // At 0.25, LeftToRight fills x from 0 to 0.25, and RightToLeft fills from 0.75 to 1.
      Vector2 lo{0, 0}, hi{1, 1};
      if (reversed()) {
        (a == 0 ? lo.x : lo.y) = 1 - n;
      } else {
        (a == 0 ? hi.x : hi.y) = n;
      }
      fill->SetAnchors(lo, hi);
    }
  }
  if (RectTransform* handle = handleRect.get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    const float at = reversed() ? 1 - n : n;
    (a == 0 ? lo.x : lo.y) = at;
    (a == 0 ? hi.x : hi.y) = at;
    handle->SetAnchors(lo, hi);
  }
}

// The value under the finger, along the slider's own rectangle.
void Slider::MoveTo(const PointerEventData& data) {
  const RectTransform* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  Vector2 local;
  if (!RectTransform::ScreenPointToLocalPointInRectangle(*rt, data.position, local)) return;
  const Rect r = rt->rect();
  const float length = axis() == 0 ? r.width : r.height;
  if (length <= 0) return;
  // Measured from the rectangle's low edge, which need not be 0: with xMin -100, width 200 and
  // local x 50, the share is 0.75.
  float n = axis() == 0 ? (local.x - r.xMin()) / length : (local.y - r.yMin()) / length;
  n = math::Clamp01(n);
  if (reversed()) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (!IsActive() || !IsInteractable()) return;
  // Fires before MoveTo, so press listeners run ahead of any onValueChanged from the same touch.
  onPointerDown.Invoke();
  MoveTo(data);
}

void Slider::OnPointerUp(PointerEventData& data) {
  Selectable::OnPointerUp(data);
  if (!IsActive() || !IsInteractable()) return;
  onPointerUp.Invoke();
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
  data.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& data) {
  if (!IsActive() || !IsInteractable()) return;
  MoveTo(data);
}

}  // namespace hh::ui
