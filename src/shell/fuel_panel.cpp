#include "shell/fuel_panel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/format.h"

namespace hh::fuel {

bool FollowSlider(ui::Slider& slider, float firstFuel, ui::Text* litres, ui::Text* price, float& lastFuel) {
  if (firstFuel > slider.value()) {
    slider.SetValue(firstFuel);
    return false;
  }
  const float d = slider.value() - firstFuel;
  if (litres) litres->text = FormatFixed(d, 0) + " lt";
  if (price) price->text = FormatFixed(d * float(kPricePerLitre), 0) + " $";
  lastFuel = slider.value();
  return true;
}

// The litres come from the store, so the price is clamped before it becomes an int (a huge or NaN fuel
// value must not wrap round into a negative or random price).
int Cost(float target, float firstFuel) {
  const float price = std::floor((target - firstFuel) * float(kPricePerLitre));
  if (!(price > 0)) return 0;
  constexpr float kBeyondInt = 2147483648.0f;  // 2^31, the first float past the int range
  return price >= kBeyondInt ? std::numeric_limits<int>::max() : int(price);
}

}  // namespace hh::fuel
