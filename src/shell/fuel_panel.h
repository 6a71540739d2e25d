#pragma once
// What the two refuel panels (the mission HUD's and the menu's) share: the price, the slider that may
// only rise above the tank's level, the litres and price texts, and the gauge's scale.
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace hh::fuel {

inline constexpr int kPricePerLitre = 5;  // $

// A gauge or bar shows litres out of a full 50-litre tank.
inline float GaugeFill(float litres) {
  return litres * 2.0f / 100.0f;
}

// One frame of an open panel. Fuel cannot be sold: a slider below `firstFuel` is set back to it and
// nothing else happens this frame (returns false). Otherwise the texts show the litres to buy and their
// price, and `lastFuel` takes the slider's value.
bool FollowSlider(ui::Slider& slider, float firstFuel, ui::Text* litres, ui::Text* price, float& lastFuel);

// The whole dollars charged for filling from `firstFuel` to `target`: fractions of a dollar are not
// charged, and a target below the tank's level costs nothing rather than paying out.
int Cost(float target, float firstFuel);

}  // namespace hh::fuel
