/*
 * Breaks UTF-8 text into measured lines and turns them into positioned glyph quads. BreakLines
 * does the measuring for both Measure and Layout and leaves its result in lines_, which Layout
 * then walks to align each line and place glyphs and caret. Because lines_ is scratch space
 * overwritten by every call, one TextLayout cannot serve two calls at once. BestFit repeats
 * Measure at different sizes.
 */
#include "platform/render/gl/text_layout.h"

#include <algorithm>
#include <cmath>

namespace hh::gl {

namespace {

// A character the font lacks takes no width, matching Layout, which skips it.
float Advance(const FontFace& face, uint32_t cp, float scale) {
  const Glyph* g = face.Find(cp);
  return g ? g->advance * scale : 0.0f;
}

// Relies on the anchors being numbered row by row: value 5 is column 2 of row 1, the middle right.
int Column(ui::TextAnchor a) {
  return int(a) % 3;
}  // 0 left, 1 centre, 2 right
int Row(ui::TextAnchor a) {
  return int(a) / 3;
}  // 0 upper, 1 middle, 2 lower

}  // namespace

// Expects fresh metrics, since width only grows and fits is only ever cleared here.
void TextLayout::BreakLines(const FontFace& face, float scale, const TextBlock& b, TextMetrics& m) {
  lines_.clear();
  const std::string_view s = b.text;
  const float limit = b.wrap ? b.rect.width + 0.5f : 1e30f;
  size_t lineStart = 0, i = 0;
  float width = 0;
  size_t lastSpace = std::string_view::npos;
  float widthAtSpace = 0;
  while (i < s.size()) {
    const size_t at = i;
    const uint32_t cp = DecodeUtf8(s, i);
    if (cp == '\n') {
      lines_.push_back({lineStart, at, width});
      lineStart = i;
      width = 0;
      lastSpace = std::string_view::npos;
      continue;
    }
    const float adv = Advance(face, cp, scale);
    // A space never starts a new line itself, so trailing spaces may run past the limit. The width
    // saved excludes this space, which is dropped if the line breaks here.
    if (cp == ' ') {
      lastSpace = at;
      widthAtSpace = width;
    } else if (width + adv > limit && at > lineStart) {
      // With advances of 10 and a box 40 wide, "aa bb" overflows at the last b: the line "aa" is
      // stored with width 20, the new one starts at byte 3, and the b already passed is measured
      // again as 10. A space that opens the line is no break point, as it would leave an empty
      // line.
      if (lastSpace != std::string_view::npos && lastSpace > lineStart) {
        lines_.push_back({lineStart, lastSpace, widthAtSpace});
        lineStart = lastSpace + 1;
        // Re-measure the part of the word already passed.
        width = 0;
        for (size_t k = lineStart; k < at;) width += Advance(face, DecodeUtf8(s, k), scale);
      } else {
        m.fits = false;  // one word wider than the box: broken where it overflows
        lines_.push_back({lineStart, at, width});
        lineStart = at;
        width = 0;
      }
      lastSpace = std::string_view::npos;
    }
    width += adv;
  }
  // The last line is stored even when empty, so empty text still counts as one line.
  lines_.push_back({lineStart, s.size(), width});
  m.lines = int(lines_.size());
  for (const Line& l : lines_) m.width = std::max(m.width, l.width);
  const float lineHeight = face.lineHeight() * scale * b.lineSpacing;
  m.height = lineHeight * float(m.lines - 1) + (face.ascent - face.descent) * scale;
  if (m.height > b.rect.height + 0.5f || m.width > b.rect.width + 0.5f) m.fits = false;
}

TextMetrics TextLayout::Measure(const FontAtlas& atlas, const TextBlock& block) {
  TextMetrics m;
  const FontFace& face = atlas.Face(block.bold, block.size);
  BreakLines(face, block.size / face.bakedSize, block, m);
  return m;
}

TextMetrics TextLayout::Layout(const FontAtlas& atlas, const TextBlock& b, std::vector<PlacedGlyph>& out,
                               int caretByte) {
  out.clear();
  TextMetrics m;
  const FontFace& face = atlas.Face(b.bold, b.size);
  const float scale = b.size / face.bakedSize;
  BreakLines(face, scale, b, m);
  const float lineHeight = face.lineHeight() * scale * b.lineSpacing;
  const ui::Rect& r = b.rect;
  // Top of the text block, pixels up from the bottom of the screen.
  float top = r.yMax();
  // A 20 pixel block in a rectangle 50 high at y 100 gets its top at 135, leaving 15 above and
  // below.
  if (Row(b.alignment) == 1) top = r.y + (r.height + m.height) * 0.5f;
  if (Row(b.alignment) == 2) top = r.y + m.height;
  top = std::round(top);
  m.caretHeight = (face.ascent - face.descent) * scale;
  bool caretPlaced = caretByte < 0;
  for (size_t li = 0; li < lines_.size(); ++li) {
    const Line& line = lines_[li];
    float x = r.x;
    if (Column(b.alignment) == 1) x = r.x + (r.width - line.width) * 0.5f;
    if (Column(b.alignment) == 2) x = r.xMax() - line.width;
    x = std::round(x);
    // Each baseline is worked out from the top and rounded by itself, so rounding errors do not
    // add up down the block.
    const float baseline = std::round(top - face.ascent * scale - lineHeight * float(li));
    for (size_t i = line.begin; i < line.end;) {
      // A caret byte inside a multi-byte character moves on to the next character.
      if (!caretPlaced && i >= size_t(caretByte)) {
        m.caret = {x, baseline + face.descent * scale};
        caretPlaced = true;
      }
      const uint32_t cp = DecodeUtf8(b.text, i);
      const Glyph* g = face.Find(cp);
      if (!g) continue;
      if (g->x1 > g->x0 && cp != ' ')
        out.push_back({x + g->x0 * scale, baseline - g->y1 * scale, x + g->x1 * scale,
                       baseline - g->y0 * scale, g->u0, g->v1, g->u1, g->v0});
      x += g->advance * scale;
    }
    // A caret at a line's end byte, such as the space dropped by wrapping, stays on that line; one
    // beyond the text lands at the end of the last line.
    const bool caretOnThisLine = !caretPlaced && (li + 1 == lines_.size() || size_t(caretByte) <= line.end);
    if (caretOnThisLine) {
      m.caret = {x, baseline + face.descent * scale};
      caretPlaced = true;
    }
  }
  return m;
}

float TextLayout::BestFit(const FontAtlas& atlas, TextBlock block, float minSize, float maxSize) {
  int lo = int(std::floor(std::max(1.0f, minSize))), hi = int(std::floor(std::max(minSize, maxSize)));
  if (lo > hi) std::swap(lo, hi);
  int best = lo;
  // Binary search, which takes it that a size too large rules out all larger ones. For 10 to 20
  // with 13 the largest that fits, it tries 15, 12, 13 and 14 and returns 13.
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    block.size = float(mid);
    if (Measure(atlas, block).fits) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return float(best);
}

}  // namespace hh::gl
