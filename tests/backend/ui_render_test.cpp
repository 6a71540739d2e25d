/*
 * Draws canvas widgets through the real renderer and judges them by the pixels read back. A test
 * builds its widgets on a canvas where one unit is one pixel, runs a frame, then samples single
 * points or counts lit pixels in a rectangle. Positions are measured from the screen centre with y
 * upwards. A changed property shows in the pixels only after another frame, so each change is
 * followed by one before the next sample.
 */
#include <gtest/gtest.h>

#include "backend/gl_fixture.h"
#include "platform/ui/ui.h"

namespace hh::test {
namespace {

class UiRenderTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // A fatal assertion leaves only the function it is in, so a failed base set-up still returns
    // here. Stopping keeps the canvas from being built on a world that may not exist.
    if (HasFatalFailure()) return;
    canvas = &ui::CreateCanvas(*world, "Canvas");
    // One canvas unit per pixel keeps the expected rectangles simple.
    canvas->uiScaleMode = ui::ScaleMode::ConstantPixelSize;
    canvas->scaleFactor = 1;
  }
  // Without a parent the box hangs on the canvas, and its position counts from the screen centre.
  // With one, as for a check mark, it is placed relative to that parent.
  ui::RectTransform& Box(const std::string& name, Vector2 position, Vector2 size,
                         Transform* parent = nullptr) {
    ui::RectTransform& r = ui::CreateUiObject(*world, name, parent ? parent : &canvas->transform());
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(position);
    return r;
  }
  ui::Image& ImageAt(Vector2 position, Vector2 size, Color color = Color::white()) {
    ui::Image& image = Box("Image", position, size).gameObject().AddComponent<ui::Image>();
    image.color = color;
    return image;
  }
  ui::Text& TextAt(Vector2 position, Vector2 size, std::string text, int fontSize = 24) {
    ui::Text& t = Box("Text", position, size).gameObject().AddComponent<ui::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.color = Color::white();
    return t;
  }
  // Lit pixels (any channel above 60) inside a screen rectangle.
  int LitIn(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Rgb p = At(x, y);
        n += std::max({p.r, p.g, p.b}) > 60 ? 1 : 0;
      }
    return n;
  }
  int LitRow(int y) const { return LitIn(0, y, kWidth, y + 1); }
  // Screen centre in pixels (the canvas's origin for centre-anchored boxes).
  static constexpr int cx = kWidth / 2, cy = kHeight / 2;

  ui::Canvas* canvas = nullptr;
};

TEST_F(UiRenderTest, HorizontalHalfFillCoversHalfTheRect) {
  ui::Image& bar = ImageAt({0, 0}, {200, 40});
  bar.type = ui::ImageType::Filled;
  // The fill method and origin are left at their defaults, so this also pins those to horizontal
  // from the left. Half of 200 units is 100 lit pixels, from cx - 100 to cx.
  bar.SetFillAmount(0.5f);
  Frame();
  Save("ui_fill_half.png");
  EXPECT_NEAR(LitRow(cy), 100, 2);
  EXPECT_GT(At(cx - 60, cy).r, 200) << "the left half is filled";
  EXPECT_LT(At(cx + 60, cy).r, 20) << "the right half is empty";
}

struct FillCase {
  const char* name;
  ui::FillMethod method;
  // The meaning depends on the method: 1 is the right side for Horizontal but the top for
  // Vertical, and Radial360 takes 0 as the bottom and 2 as the top.
  int origin;
  bool clockwise;
  float amount;
  Vector2 filledPoint;  // pixels from the image centre
  Vector2 emptyPoint;
};

class UiFillTest : public UiRenderTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(UiFillTest, FillsFromItsOrigin) {
  const FillCase& c = GetParam();
  ui::Image& image = ImageAt({0, 0}, {120, 120});
  image.type = ui::ImageType::Filled;
  image.fillMethod = c.method;
  image.fillOrigin = c.origin;
  image.fillClockwise = c.clockwise;
  image.SetFillAmount(c.amount);
  Frame();
  EXPECT_GT(At(cx + int(c.filledPoint.x), cy + int(c.filledPoint.y)).r, 200) << c.name;
  EXPECT_LT(At(cx + int(c.emptyPoint.x), cy + int(c.emptyPoint.y)).r, 20) << c.name;
}

// The image reaches 60 pixels each way from its centre. Filling 0.3 from the right lights 36
// columns, x from 24 to 60, so 45 is lit and -10 is not. Three quarters clockwise from the bottom
// pass through the left, the top and the right upper quarter, which leaves only the lower right
// one empty.
INSTANTIATE_TEST_SUITE_P(
    Methods, UiFillTest,
    ::testing::Values(
        FillCase{"right to left", ui::FillMethod::Horizontal, 1, true, 0.3f, {45, 0}, {-10, 0}},
        FillCase{"bottom up", ui::FillMethod::Vertical, 0, true, 0.5f, {0, -30}, {0, 30}},
        FillCase{"top down", ui::FillMethod::Vertical, 1, true, 0.25f, {0, 45}, {0, -10}},
        FillCase{"radial from top clockwise", ui::FillMethod::Radial360, 2, true, 0.25f, {30, 30}, {-30, 30}},
        FillCase{
            "radial from top anticlockwise", ui::FillMethod::Radial360, 2, false, 0.25f, {-30, 30}, {30, 30}},
        FillCase{"radial from bottom three quarters",
                 ui::FillMethod::Radial360,
                 0,
                 true,
                 0.75f,
                 {-30, -30},
                 {30, -30}}));

TEST_F(UiRenderTest, ZeroFillDrawsNothing) {
  ui::Image& bar = ImageAt({0, 0}, {200, 40});
  bar.type = ui::ImageType::Filled;
  bar.SetFillAmount(0);
  Frame();
  EXPECT_EQ(LitRow(cy), 0);
}

TEST_F(UiRenderTest, PlainImagesHaveRoundedCorners) {
  ImageAt({0, 0}, {100, 60});
  Frame();
  EXPECT_GT(At(cx, cy).r, 200);
  EXPECT_GT(At(cx - 48, cy).r, 200) << "the edge midpoint is filled";
  // The image starts at cx - 50 and cy - 30, so this is its outermost corner pixel. The point at
  // cx - 48 above is just as near the left edge but halfway up, where the rounding doesn't reach.
  EXPECT_LT(At(cx - 50, cy - 30).r, 40) << "the very corner is cut round";
}

TEST_F(UiRenderTest, TextDrawsGlyphPixelsInItsRect) {
  TextAt({0, 0}, {300, 60}, "Yakıt: 50 L");
  Frame();
  Save("ui_text.png");
  const int lit = LitIn(cx - 150, cy - 30, cx + 150, cy + 30);
  EXPECT_GT(lit, 100);
  // Looks only below the text: the rectangle ends at cy - 30, and the band checked stops ten
  // pixels lower.
  EXPECT_EQ(LitIn(0, 0, kWidth, cy - 40), 0) << "nothing outside the rect";
}

TEST_F(UiRenderTest, TurkishLettersHaveTheirOwnGlyphs) {
  ui::Text& t = TextAt({0, 0}, {300, 60}, "?", 40);
  t.alignment = ui::TextAnchor::MiddleCenter;
  Frame();
  // Keeps the whole picture of a '?' as the reference. Size, colour and alignment stay the same
  // afterwards, so a letter drawn with the fallback glyph would give an identical frame.
  const std::vector<uint8_t> fallback = pixels;
  for (const char* letter : {"ı", "ş", "ğ", "ç", "ö", "ü", "İ"}) {
    t.text = letter;
    Frame();
    // A blank frame would also differ from the reference, so the letter must have drawn something
    // too.
    EXPECT_GT(LitIn(cx - 30, cy - 30, cx + 30, cy + 30), 10) << letter;
    EXPECT_NE(pixels, fallback) << letter << " must not fall back to '?'";
  }
}

TEST_F(UiRenderTest, AlignmentMovesTheTextInsideItsRect) {
  ui::Text& t = TextAt({0, 0}, {300, 100}, "Menu");
  // These two look at the outer 100 columns on either side of the 300 wide rectangle and leave out
  // the middle. They read the latest frame, so the same pair serves both alignments.
  auto litLeft = [&] { return LitIn(cx - 150, cy - 50, cx - 50, cy + 50); };
  auto litRight = [&] { return LitIn(cx + 50, cy - 50, cx + 150, cy + 50); };
  t.alignment = ui::TextAnchor::UpperLeft;
  Frame();
  EXPECT_GT(litLeft(), 20);
  EXPECT_EQ(litRight(), 0);
  EXPECT_GT(LitIn(cx - 150, cy + 10, cx + 150, cy + 50), 20) << "upper";
  t.alignment = ui::TextAnchor::LowerRight;
  Frame();
  EXPECT_EQ(litLeft(), 0);
  EXPECT_GT(litRight(), 20);
  EXPECT_GT(LitIn(cx - 150, cy - 50, cx + 150, cy - 10), 20) << "lower";
}

TEST_F(UiRenderTest, BestFitShrinksLongTextIntoItsRect) {
  ui::Text& t = TextAt({0, 0}, {120, 30}, "A rather long mission description", 40);
  // With best fit on, the size is chosen between the minimum and the maximum, so the text doesn't
  // have to be drawn at the 40 given above.
  t.bestFit = true;
  t.minSize = 6;
  t.maxSize = 40;
  Frame();
  EXPECT_GT(LitIn(cx - 60, cy - 15, cx + 60, cy + 15), 30);
  // The rectangle ends 15 pixels above and below the centre. The bands start at 20, which leaves a
  // margin of five, and the sides aren't checked.
  EXPECT_EQ(LitIn(0, 0, kWidth, cy - 20) + LitIn(0, cy + 20, kWidth, kHeight), 0) << "stays inside";
}

TEST_F(UiRenderTest, DisabledButtonIsGreyedOut) {
  ui::Image& image = ImageAt({0, 0}, {100, 40}, {0.9f, 0.2f, 0.1f, 1});
  ui::Button& button = image.gameObject().AddComponent<ui::Button>();
  Frame();
  const Rgb enabled = At(cx, cy);
  button.interactable = false;
  Frame();
  const Rgb disabled = At(cx, cy);
  // The gap between red and green measures how colourful the button is. It starts near 0.7 of full
  // scale, about 179, and has to fall below half of that in a single frame.
  EXPECT_LT(disabled.r - disabled.g, (enabled.r - enabled.g) / 2);
}

// An opaque button hides the middle of its soft shadow, so only the rim round it is drawn (more, smaller
// quads); a see-through one keeps the whole shadow under it. Either way the shadow shows below the edge.
TEST_F(UiRenderTest, ButtonShadowShowsRoundItsEdgeAndOnlyThere) {
  // A white backdrop, without which a dark shadow could not be told from the background. It is
  // created first so that it lies under the button.
  ImageAt({0, 0}, {float(kWidth), float(kHeight)}, Color::white());
  const Color orange{0.9f, 0.5f, 0.1f, 1};
  ui::Image& image = ImageAt({0, 0}, {100, 40}, orange);
  image.gameObject().AddComponent<ui::Button>();
  Frame();
  const int opaqueTriangles = renderer->stats().triangles;
  // The button's lower edge is at cy - 20, so the second point is 3 pixels below it, within the
  // shadow, and the third is 20 below, beyond it.
  const Rgb middle = At(cx, cy), below = At(cx, cy - 23), outside = At(cx, cy - 40);
  // The colour must come through unshaded: 0.9, 0.5 and 0.1 of 255 are about 230, 128 and 26.
  EXPECT_NEAR(middle.r, 230, 2);
  EXPECT_NEAR(middle.g, 128, 2);
  EXPECT_NEAR(middle.b, 26, 2);
  EXPECT_LT(below.luma(), outside.luma() - 10) << "the shadow below the button's lower edge";
  EXPECT_GT(outside.luma(), 250);
  image.color = {0.9f, 0.5f, 0.1f, 0.9f};
  Frame();
  // Four strips are eight triangles and one rectangle is two, hence six fewer.
  EXPECT_EQ(renderer->stats().triangles, opaqueTriangles - 6) << "four strips of shadow become one rectangle";
  EXPECT_LT(At(cx, cy - 23).luma(), outside.luma() - 10);
}

TEST_F(UiRenderTest, ToggleShowsItsCheckMarkOnlyWhenOn) {
  // At 0.2 the box has channels of about 51, under the threshold of 60, so the counts below see
  // the check mark alone.
  ui::Image& box = ImageAt({0, 0}, {40, 40}, {0.2f, 0.2f, 0.2f, 1});
  ui::Toggle& toggle = box.gameObject().AddComponent<ui::Toggle>();
  ui::Image& check = Box("Check", {0, 0}, {30, 30}, &box.transform()).gameObject().AddComponent<ui::Image>();
  toggle.graphic = &check;
  toggle.SetIsOn(true);
  Frame();
  const int on = LitIn(cx - 15, cy - 15, cx + 15, cy + 15);
  toggle.SetIsOn(false);
  Frame();
  const int off = LitIn(cx - 15, cy - 15, cx + 15, cy + 15);
  EXPECT_GT(on, 40);
  EXPECT_EQ(off, 0);
  // The mark's rectangle has 900 pixels, so fewer than 675 may be lit.
  EXPECT_LT(on, 30 * 30 * 3 / 4) << "a check mark, not a filled box";
}

TEST_F(UiRenderTest, FocusedInputFieldBlinksItsCaret) {
  ui::Image& bg = ImageAt({0, 0}, {200, 40}, {0.1f, 0.1f, 0.1f, 1});
  ui::InputField& field = bg.gameObject().AddComponent<ui::InputField>();
  ui::Text& text = Box("Text", {0, 0}, {180, 30}, &bg.transform()).gameObject().AddComponent<ui::Text>();
  text.fontSize = 20;
  text.alignment = ui::TextAnchor::MiddleLeft;
  field.textComponent = &text;
  field.SetText("Ali");
  field.ActivateInputField();
  // The panel is too dark to count, so only the text and the caret are lit. The text never
  // changes, which leaves the caret as the one source of any difference between frames.
  auto lit = [&] { return LitIn(cx - 100, cy - 20, cx + 100, cy + 20); };
  std::vector<int> counts;
  // Frames of 0.1 s cover both halves of the blink.
  for (int i = 0; i < 12; ++i) {
    // Ticks the world directly to choose the time step, so the framebuffer has to be read back by
    // hand before counting.
    world->Tick(0.1);
    ReadFramebuffer(kWidth, kHeight, pixels);
    counts.push_back(lit());
  }
  EXPECT_GT(*std::max_element(counts.begin(), counts.end()), *std::min_element(counts.begin(), counts.end()));
  field.DeactivateInputField();
  std::vector<int> unfocused;
  for (int i = 0; i < 12; ++i) {
    world->Tick(0.1);
    ReadFramebuffer(kWidth, kHeight, pixels);
    unfocused.push_back(lit());
  }
  // Equal extremes mean that all twelve counts are the same: no caret blinks once the field has
  // lost focus.
  EXPECT_EQ(*std::max_element(unfocused.begin(), unfocused.end()),
            *std::min_element(unfocused.begin(), unfocused.end()));
}

TEST_F(UiRenderTest, StretchedPanelFollowsTheScreenSize) {
  ui::RectTransform& r = ui::CreateUiObject(*world, "Panel", &canvas->transform());
  r.StretchToParent();
  r.gameObject().AddComponent<ui::Image>().color = {0, 1, 0, 1};
  Frame();
  EXPECT_GT(At(kWidth - 1, kHeight - 1).g, 200);
  window->Resize(200, 120);
  // Passes the new window size on to the world before the next frame, so that the panel is laid
  // out for 200 by 120.
  SyncScreen();
  Frame();
  EXPECT_EQ(world->app.screenWidth, 200);
  EXPECT_EQ(world->app.screenHeight, 120);
  EXPECT_GT(At(199, 119).g, 200);
  EXPECT_GT(At(0, 0).g, 200);
}

}  // namespace
}  // namespace hh::test
