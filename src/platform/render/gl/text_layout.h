#pragma once
// Lays UTF-8 text out in a screen rectangle (pixels, origin bottom-left): lines broken at newlines
// and wrapped at spaces to the rectangle's width, aligned by the text anchor, sized by best fit when
// asked. Lines that do not fit run past the rectangle rather than vanish.
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/gl/font_atlas.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

namespace hh::gl {

struct TextBlock {
  std::string_view text;
  ui::Rect rect;
  float size = 14;  // pixels
  bool bold = false;
  ui::TextAnchor alignment = ui::TextAnchor::UpperLeft;
  float lineSpacing = 1;
  bool wrap = true;
};

struct PlacedGlyph {
  float x0, y0, x1, y1;  // screen pixels, y up
  float u0, v0, u1, v1;
};

struct TextMetrics {
  int lines = 0;
  float width = 0;   // widest line
  float height = 0;  // all lines
  bool fits = true;  // inside the rectangle without breaking a word
  Vector2 caret;     // bottom of the caret at the requested byte
  float caretHeight = 0;
};

class TextLayout {
 public:
  // Places the glyphs of the block into out (cleared first). caretByte >= 0 also reports where a
  // caret before that byte goes.
  TextMetrics Layout(const FontAtlas& atlas, const TextBlock& block, std::vector<PlacedGlyph>& out,
                     int caretByte = -1);
  // Measures without placing.
  TextMetrics Measure(const FontAtlas& atlas, const TextBlock& block);
  // The largest whole pixel size in [minSize, maxSize] at which the block fits its rectangle
  // (minSize when none does).
  float BestFit(const FontAtlas& atlas, TextBlock block, float minSize, float maxSize);

 private:
  struct Line {
    size_t begin, end;  // bytes
    float width;
  };
  void BreakLines(const FontFace& face, float scale, const TextBlock& block, TextMetrics& m);
  std::vector<Line> lines_;
};

}  // namespace hh::gl
