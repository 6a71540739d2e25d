#pragma once
// A read-only walk of the UI for the renderer: every visible graphic in draw order with what is needed
// to draw it. The items point into the components (names and texts as views), so use them before the
// scene changes. Reusing the same vector keeps the walk free of heap allocation.
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

namespace hh {
class World;
}

namespace hh::ui {

struct UiDrawItem {
  GraphicKind kind = GraphicKind::Image;
  const Graphic* graphic = nullptr;
  int sortingOrder = 0;
  // Screen pixels, origin bottom-left. rect is the element unrotated; turning it by rotation degrees
  // (counter-clockwise) about pivot gives the quad whose corners are listed (bottom-left, top-left,
  // top-right, bottom-right).
  Rect rect;
  Vector2 pivot;
  float rotation = 0;
  Vector2 corners[4];
  float scale = 1;  // pixels per canvas unit at this element
  Color color;      // graphic colour x selectable state tint x widget alpha
  // Image.
  std::string_view sprite;
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1;
  bool preserveAspect = false;
  // Text.
  std::string_view text;
  std::string_view font;
  float fontSize = 0;  // pixels
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bestFit = false;
  float minSize = 0;  // pixels
  float maxSize = 0;  // pixels
  float lineSpacing = 1;
  // Position in the walk, for a stable order among canvases of equal sortingOrder.
  int order = 0;
};

// Clears out and fills it back to front. Fully transparent graphics are left out.
void CollectDrawables(World& world, std::vector<UiDrawItem>& out);

}  // namespace hh::ui
