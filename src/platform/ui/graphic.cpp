/*
 * Multiplies a graphic's own colour by the tint and alpha its owner widget sets, and binds the
 * result read-only.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace hh::ui {

HH_BIND(Graphic) {
  b.field("color", &Graphic::color);
  b.field("raycastTarget", &Graphic::raycastTarget);
  b.readonly("stateTint", [](const Graphic& g) { return g.stateTint(); });
  b.readonly("widgetAlpha", [](const Graphic& g) { return g.widgetAlpha(); });
  b.readonly("drawColor", [](const Graphic& g) { return g.drawColor(); });
}

void Graphic::Awake() {
  RectTransform::Of(gameObject());
}

RectTransform* Graphic::rectTransform() const {
  return gameObject().GetComponent<RectTransform>();
}

Color Graphic::drawColor() const {
  // Widget alpha scales only the alpha channel: at 0.5, an alpha of 0.8 becomes 0.4.
  Color c = color * runtime_.tint;
  c.a *= runtime_.alpha;
  return c;
}

}  // namespace hh::ui
