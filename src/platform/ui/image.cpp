/*
 * Binds an image's sprite and fill settings by name, and keeps the fill amount within 0 to 1 by
 * sending both bound ways of writing it through one setter.
 */
#include "platform/ui/image.h"

#include <cmath>

namespace hh::ui {

HH_BIND(Image) {
  b.field("sprite", &Image::sprite);
  b.enumeration("type", &Image::type, {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
  b.enumeration("fillMethod", &Image::fillMethod,
                {{"Horizontal", FillMethod::Horizontal},
                 {"Vertical", FillMethod::Vertical},
                 {"Radial360", FillMethod::Radial360}});
  b.field("fillOrigin", &Image::fillOrigin);
  b.field("fillClockwise", &Image::fillClockwise);
  b.field("preserveAspect", &Image::preserveAspect);
  b.property(
      "fillAmount", [](const Image& i) { return i.fillAmount(); },
      [](Image& i, float v) { i.SetFillAmount(v); });
  b.method("SetFillAmount", &Image::SetFillAmount);
}

void Image::SetFillAmount(float amount) {
  // NaN is tested before the clamp, since comparisons with it are false; 1.5 becomes 1.
  fillAmount_ = std::isnan(amount) ? 0.0f : math::Clamp01(amount);
}

}  // namespace hh::ui
