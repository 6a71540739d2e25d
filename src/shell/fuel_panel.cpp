#include "shell/fuel_panel.h"

#include <algorithm>
#include <cmath>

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

int Cost(float target, float firstFuel) {
  return std::max(0, int(std::floor((target - firstFuel) * float(kPricePerLitre))));
}

}  // namespace hh::fuel
