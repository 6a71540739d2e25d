#pragma once
// A slider: a value between minValue and maxValue, set by dragging along the slider's rectangle or in
// code. onValueChanged fires only when the value really changes; onPointerUp fires when the finger
// that pressed the slider is lifted (levers spring back on it).
#include "platform/core/event.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace hh::ui {

enum class SliderDirection { LeftToRight = 0, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
  HH_CLASS(Slider, Selectable)

 public:
  SliderDirection direction = SliderDirection::LeftToRight;
  // Optional visuals the slider moves: a fill (a filled image gets its fill amount, any other rect its
  // anchors) and a handle (its anchors).
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Event<float> onValueChanged;
  Event<> onPointerDown;
  Event<> onPointerUp;

  void OnEnable() override;

  float value() const { return value_; }
  // Clamped to the range and rounded for whole numbers; notifies when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  // Changing the range or rounding re-applies it to the value (notifying on change).
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool on);
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;

 private:
  float ClampValue(float v) const;
  void Set(float v, bool notify);
  void MoveTo(const PointerEventData& data);
  void UpdateVisuals() const;
  bool reversed() const;
  int axis() const;

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

}  // namespace hh::ui
