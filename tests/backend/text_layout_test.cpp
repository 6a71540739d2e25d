/*
 * Exercises the font atlas and the text layout by numbers alone, without drawing anything. A block
 * of text with a rectangle and a size goes through measuring, fitting or glyph placement, and the
 * tests check line counts, glyph boxes and caret positions. The atlas is static and loaded before
 * a suite's first test, while the layout object and the glyph list are fresh for each test.
 * Rectangles are x, y, width and height, with y growing upwards.
 */
#include <gtest/gtest.h>

#include "platform/render/gl/font_atlas.h"
#include "platform/render/gl/text_layout.h"

namespace hh::gl {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  // Runs once for each suite that uses this fixture. TextAlignTest is a suite of its own, so the
  // shared atlas is dropped and loaded again between the two.
  static void SetUpTestSuite() {
    atlas_ = std::make_unique<FontAtlas>();
    std::string error;
    ASSERT_TRUE(atlas_->Load(kDefaultFont, kDefaultBoldFont, error)) << error;
  }
  static void TearDownTestSuite() { atlas_.reset(); }
  TextBlock Block(std::string_view text, ui::Rect rect, float size = 20) {
    TextBlock b;
    b.text = text;
    b.rect = rect;
    b.size = size;
    return b;
  }
  static std::unique_ptr<FontAtlas> atlas_;
  TextLayout layout;
  std::vector<PlacedGlyph> glyphs;
};
std::unique_ptr<FontAtlas> TextLayoutTest::atlas_;

TEST_F(TextLayoutTest, TurkishLettersAreBaked) {
  for (uint32_t cp : {0x131u, 0x130u, 0x15Fu, 0x15Eu, 0x11Fu, 0x11Eu, 0xE7u, 0xF6u, 0xFCu, 0x20BAu}) {
    const Glyph* g = atlas_->Face(false, 20).Find(cp);
    ASSERT_NE(g, nullptr);
    // A non-null glyph proves little, because a missing letter comes back as the '?' glyph. Only
    // the code point shows that the letter itself was baked.
    EXPECT_EQ(g->codepoint, cp);
  }
  EXPECT_EQ(atlas_->Face(true, 60).Find(0x4E00)->codepoint, uint32_t('?')) << "missing letters show '?'";
}

TEST_F(TextLayoutTest, DecodesUtf8AndFlagsBrokenBytes) {
  // One, two and three byte letters, then a lead byte with nothing after it: 7 bytes in all. The
  // broken byte must still be consumed, so the index ends at 7 and a decoding loop can't stall on
  // it.
  const std::string s = "aı\xE2\x82\xBA\xC3";
  size_t i = 0;
  EXPECT_EQ(DecodeUtf8(s, i), uint32_t('a'));
  EXPECT_EQ(DecodeUtf8(s, i), 0x131u);
  EXPECT_EQ(DecodeUtf8(s, i), 0x20BAu);
  EXPECT_EQ(DecodeUtf8(s, i), 0xFFFDu);
  EXPECT_EQ(i, s.size());
}

TEST_F(TextLayoutTest, OneGlyphPerVisibleLetter) {
  layout.Layout(*atlas_, Block("Işık ğ", {0, 0, 400, 40}), glyphs);
  EXPECT_EQ(glyphs.size(), 5u);  // the space draws nothing
}

TEST_F(TextLayoutTest, WrapsAtSpacesToTheRectWidth) {
  const TextMetrics one = layout.Measure(*atlas_, Block("alpha beta gamma", {0, 0, 1000, 200}));
  EXPECT_EQ(one.lines, 1);
  const TextMetrics wrapped =
      layout.Measure(*atlas_, Block("alpha beta gamma", {0, 0, one.width * 0.6f, 200}));
  EXPECT_EQ(wrapped.lines, 2);
  EXPECT_LE(wrapped.width, one.width * 0.6f);
  EXPECT_EQ(layout.Measure(*atlas_, Block("a\nb\nc", {0, 0, 100, 200})).lines, 3);
}

struct AlignCase {
  ui::TextAnchor anchor;
  int column;  // -1 left, 0 centre, 1 right
  int row;     // 1 upper, 0 middle, -1 lower
};

class TextAlignTest : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, PlacesTheBlockByItsAnchor) {
  const AlignCase& c = GetParam();
  TextBlock b = Block("Ok", {100, 100, 300, 200}, 24);
  b.alignment = c.anchor;
  layout.Layout(*atlas_, b, glyphs);
  ASSERT_FALSE(glyphs.empty());
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (const PlacedGlyph& g : glyphs) {
    x0 = std::min(x0, g.x0);
    x1 = std::max(x1, g.x1);
    y0 = std::min(y0, g.y0);
    y1 = std::max(y1, g.y1);
  }
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  // The rectangle spans x from 100 to 400. A left block is centred half its own width in from 100,
  // a right one half its width in from 400, and a centred one sits at 250.
  const float expectX = c.column < 0 ? 100 + (x1 - x0) / 2 : c.column > 0 ? 400 - (x1 - x0) / 2 : 250;
  EXPECT_NEAR(cx, expectX, 6);
  // In y the rectangle spans 100 to 300, so an upper line lies near 300 and a lower one near 100.
  if (c.row > 0) {
    EXPECT_GT(cy, 260);
  } else if (c.row == 0) {
    EXPECT_NEAR(cy, 200, 8);
  } else {
    EXPECT_LT(cy, 140);
  }
  for (const PlacedGlyph& g : glyphs) {
    EXPECT_GE(g.x0, 99);
    EXPECT_LE(g.x1, 401);
  }
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignTest,
                         ::testing::Values(AlignCase{ui::TextAnchor::UpperLeft, -1, 1},
                                           AlignCase{ui::TextAnchor::MiddleCenter, 0, 0},
                                           AlignCase{ui::TextAnchor::LowerRight, 1, -1},
                                           AlignCase{ui::TextAnchor::UpperCenter, 0, 1},
                                           AlignCase{ui::TextAnchor::MiddleLeft, -1, 0}));

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
  const TextBlock b = Block("Görev tamamlandı, tebrikler!", {0, 0, 200, 40});
  const float size = layout.BestFit(*atlas_, b, 8, 60);
  TextBlock at = b;
  at.size = size;
  EXPECT_TRUE(layout.Measure(*atlas_, at).fits);
  // One unit more must overflow, which shows that the size found is the largest and not just one
  // that fits.
  at.size = size + 1;
  EXPECT_FALSE(layout.Measure(*atlas_, at).fits);
  EXPECT_GT(size, 8);
  EXPECT_LT(size, 60);
  EXPECT_EQ(layout.BestFit(*atlas_, Block("x", {0, 0, 2, 2}), 10, 30), 10) << "nothing fits: the minimum";
}

TEST_F(TextLayoutTest, CaretFollowsTheBytesTyped) {
  const TextBlock b = Block("şoför", {0, 0, 300, 40});
  std::vector<float> xs;
  // The first and fourth letters take two bytes each, so offsets 1 and 5 fall inside a letter and
  // are left out. Offset 7 is the end of the text.
  for (int byte : {0, 2, 3, 4, 6, 7})  // character boundaries of "ş o f ö r"
    xs.push_back(layout.Layout(*atlas_, b, glyphs, byte).caret.x);
  EXPECT_FLOAT_EQ(xs[0], 0);
  for (size_t i = 1; i < xs.size(); ++i) EXPECT_GT(xs[i], xs[i - 1]);
  EXPECT_GT(layout.Layout(*atlas_, b, glyphs, 0).caretHeight, 15);
}

}  // namespace
}  // namespace hh::gl
