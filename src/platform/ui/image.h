#pragma once
// An image: a sprite (or plain colour when none is named), drawn whole or filled part way.
#include <string>

#include "platform/ui/graphic.h"

namespace hh::ui {

enum class ImageType { Simple = 0, Filled = 1 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
// fillOrigin values: Horizontal 0 = left, 1 = right; Vertical 0 = bottom, 1 = top;
// Radial360 0 = bottom, 1 = right, 2 = top, 3 = left.

class Image : public Graphic {
  HH_CLASS(Image, Graphic)

 public:
  std::string sprite;  // sprite or texture name; empty draws the colour alone
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  GraphicKind kind() const override { return GraphicKind::Image; }
  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1 (NaN reads as 0).
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1;
};

}  // namespace hh::ui
