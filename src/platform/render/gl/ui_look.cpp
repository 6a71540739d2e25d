/*
 * Works out the styling of one UI image in layers, with later checks overriding earlier ones. Size
 * gives the first corner radius, the sprite name may replace it, and the owning widget then adds
 * shadow, press offset and greyed state. An item with no graphic stops after the name checks,
 * since it has no widget to ask.
 */
#include "platform/render/gl/ui_look.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace hh::gl {

namespace {

// Compares whole names without regard to case: "knob" matches "Knob", but "Knob2" fails on length
// before any letter is read.
bool NameIs(std::string_view name, std::initializer_list<std::string_view> options) {
  return std::any_of(options.begin(), options.end(), [&](std::string_view o) {
    if (o.size() != name.size()) return false;
    for (size_t i = 0; i < o.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(o[i])) != std::tolower(static_cast<unsigned char>(name[i])))
        return false;
    return true;
  });
}

// Gives the widget only if it sits on the graphic's own object and uses that graphic as its
// target; otherwise null.
template <class W>
const W* TargetOf(const ui::Graphic& g) {
  const W* w = g.gameObject().GetComponent<W>();
  return w && w->targetGraphic.get() == &g ? w : nullptr;
}

}  // namespace

UiLook LookFor(const ui::UiDrawItem& item, Vector2 screen) {
  UiLook look;
  const float shorter = std::min(item.rect.width, item.rect.height) * 0.5f;
  look.radius = std::min(kCornerRadius * item.scale, shorter);
  // The 2% slack lets a panel of 990 x 495 on a 1000 x 500 screen count as full screen and keep
  // square corners.
  if (item.rect.width >= screen.x * 0.98f && item.rect.height >= screen.y * 0.98f) look.radius = 0;
  if (NameIs(item.sprite, {"Knob", "Circle", "Handle", "Dot"})) look.radius = shorter;
  if (NameIs(item.sprite, {"Square", "None", "UIMask"})) look.radius = 0;
  if (NameIs(item.sprite, {"Checkmark", "Check", "Tick"})) look.checkMark = true;
  const ui::Graphic* g = item.graphic;
  if (!g) return look;

  if (const ui::Selectable* s = TargetOf<ui::Button>(*g)) {
    look.shadow = true;
    if (s->currentState() == ui::SelectionState::Pressed) look.pressOffset = 2 * item.scale;
    look.disabled = s->currentState() == ui::SelectionState::Disabled;
  } else if (const ui::Selectable* t = TargetOf<ui::Toggle>(*g)) {
    look.radius = std::min(6 * item.scale, shorter);
    look.disabled = t->currentState() == ui::SelectionState::Disabled;
  } else if (const ui::Selectable* f = TargetOf<ui::InputField>(*g)) {
    look.radius = std::min(6 * item.scale, shorter);
    look.disabled = f->currentState() == ui::SelectionState::Disabled;
  }
  if (const ui::Toggle* toggle = g->GetComponentInParent<ui::Toggle>();
      toggle && toggle->graphic.get() == g && item.sprite.empty())
    look.checkMark = true;
  // The handle is matched by object because handleRect is a transform, not a graphic.
  if (const ui::Slider* slider = g->GetComponentInParent<ui::Slider>()) {
    const ui::RectTransform* handle = slider->handleRect.get();
    if (handle && &handle->gameObject() == &g->gameObject()) {
      look.radius = shorter;
      look.shadow = true;
    }
    look.disabled = slider->currentState() == ui::SelectionState::Disabled;
  }
  return look;
}

}  // namespace hh::gl
