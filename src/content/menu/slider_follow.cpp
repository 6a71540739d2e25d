/*
 * Polls each getter every frame and writes only differing values, skipping pairs without a slider
 * or getter.
 */
#include "content/menu/slider_follow.h"

namespace hh::content::menu {

HH_BIND(SliderFollow) {}

void SliderFollow::Update() {
  for (const Pair& p : sliders) {
    ui::Slider* s = p.slider.get();
    if (!s || !p.value) continue;
    const float v = p.value();
    if (s->value() != v) s->SetValueWithoutNotify(v);
  }
}

}  // namespace hh::content::menu
