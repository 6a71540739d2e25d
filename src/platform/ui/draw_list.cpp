/*
 * Flattens the shown canvases into one list of draw items. CollectDrawables walks canvases and
 * their objects, adds an item for each enabled graphic that is not fully transparent, lets Place
 * fill in the geometry and Describe the image or text details, then orders the list by canvas
 * sortingOrder and walk order.
 */
#include "platform/ui/draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/screen_math.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_walk.h"

namespace hh::ui {

namespace {

void Place(UiDrawItem& item, const walk::Node& node) {
  const Matrix4x4& m = node.toScreen;
  // The first two matrix columns are the element's own x and y axes in screen pixels. Their
  // lengths are the scales, the angle of the x axis is the rotation, and the last column is the
  // pivot.
  const Vector2 ax{m(0, 0), m(1, 0)}, ay{m(0, 1), m(1, 1)};
  const float sx = ax.magnitude(), sy = ay.magnitude();
  const Rect& r = node.rect;
  item.pivot = {m(0, 3), m(1, 3)};
  item.rotation = std::atan2(ax.y, ax.x) * math::kRad2Deg;
  // With scale 2, pivot (100, 50) and a local rect at (-10, -5) of 20 x 10, this gives (80, 40)
  // and 40 x 20 pixels.
  item.rect = {item.pivot.x + r.xMin() * sx, item.pivot.y + r.yMin() * sy, r.width * sx, r.height * sy};
  QuadCorners(m, r, item.corners);
  item.scale = sy;
}

void Describe(UiDrawItem& item, const Graphic& g) {
  item.kind = g.kind();
  if (const Image* image = hh::detail::ComponentAs<const Image>(&g)) {
    item.sprite = image->sprite;
    item.imageType = image->type;
    item.fillMethod = image->fillMethod;
    item.fillOrigin = image->fillOrigin;
    item.fillClockwise = image->fillClockwise;
    item.fillAmount = image->fillAmount();
    item.preserveAspect = image->preserveAspect;
  } else if (const Text* text = hh::detail::ComponentAs<const Text>(&g)) {
    item.text = text->text;
    item.font = text->font;
    // Text sizes become pixels through item.scale, so Place has to run before Describe. A size of
    // 24 at scale 0.5 gives 12.
    item.fontSize = float(text->fontSize) * item.scale;
    item.fontStyle = text->fontStyle;
    item.alignment = text->alignment;
    item.bestFit = text->bestFit;
    item.minSize = float(text->minSize) * item.scale;
    item.maxSize = float(text->maxSize) * item.scale;
    item.lineSpacing = text->lineSpacing;
  }
}

}  // namespace

void CollectDrawables(World& world, std::vector<UiDrawItem>& out) {
  out.clear();
  int order = 0;
  walk::ForEachCanvas(world, [&](Canvas& canvas) {
    walk::WalkCanvas(canvas, [&](GameObject& o, const walk::Node& node) {
      const auto& comps = o.components();
      // State colours first, so a widget's own graphic shows this frame's state.
      for (const auto& c : comps)
        if (const Selectable* s = hh::detail::ComponentAs<const Selectable>(c.get());
            s && s->isActiveAndEnabled())
          s->ApplyStateTint();
      for (const auto& c : comps) {
        const Graphic* g = hh::detail::ComponentAs<const Graphic>(c.get());
        if (!g || !g->isActiveAndEnabled()) continue;
        // The colour is read after the tint pass above, and a skipped graphic uses up no order
        // number.
        const Color color = g->drawColor();
        if (color.a <= 0) continue;
        UiDrawItem& item = out.emplace_back();
        item.graphic = g;
        item.sortingOrder = canvas.sortingOrder;
        item.order = order++;
        item.color = color;
        Place(item, node);
        Describe(item, *g);
      }
    });
  });
  auto before = [](const UiDrawItem& a, const UiDrawItem& b) {
    // No two items share an order value, so ties cannot occur and the unstable std::sort still
    // gives one fixed result.
    return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.order < b.order;
  };
  // When canvases are already visited in sortingOrder order the list comes out sorted, and the
  // check saves the sort.
  if (!std::is_sorted(out.begin(), out.end(), before)) std::sort(out.begin(), out.end(), before);
}

}  // namespace hh::ui
