/*
 * Lays out rectangles under a canvas and compares the screen pixels they cover with figures worked
 * out by hand or from the screen's ratio to the reference size. Tables drive the anchor, canvas
 * scale and point conversion tests, and single tests take nesting, resizing, turning and access by
 * name. They share the fixture's canvas, which starts at 1920 x 1080 with one unit a pixel and the
 * origin at the bottom left. SetScreen changes the scale for everything under it, while the stored
 * anchored positions must stay as they were.
 */
#include <cmath>

#include "platform/ui/screen_math.h"
#include "ui/ui_fixture.h"

namespace hh::ui::test {
namespace {

// Goes from local to screen through the rect's own matrix, giving the round trip test a forward
// step to undo.
Vector2 ToScreenPoint(const RectTransform& r, Vector2 local) {
  return ToScreen(r.LocalToScreenMatrix(), local);
}

struct Layout {
  const char* name;
  // Anchors are fractions of the parent, and the size delta is added to the span between them:
  // with both anchors at one point it is the size itself, with stretched anchors the difference
  // from the parent.
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;  // on the 1920x1080 reference screen
};

class RectLayoutTest : public UiTest, public ::testing::WithParamInterface<Layout> {};

// Writes every field that places a rect, so no starting value of a new object takes part in the
// result.
RectTransform& Apply(RectTransform& r, const Layout& l) {
  r.SetAnchors(l.anchorMin, l.anchorMax);
  r.SetPivot(l.pivot);
  r.SetSizeDelta(l.sizeDelta);
  r.SetAnchoredPosition(l.anchoredPosition);
  return r;
}

TEST_P(RectLayoutTest, ScreenRectFollowsAnchorsPivotAndOffsets) {
  const Layout& l = GetParam();
  RectTransform& r = Apply(CreateUiObject(world, "Element", Root()), l);
  ExpectRectNear(r.ScreenRect(), l.expected);
  EXPECT_NEAR(r.drawnSize().x, l.expected.width, 1e-3f);
  EXPECT_NEAR(r.drawnSize().y, l.expected.height, 1e-3f);
  // Reading the drawn size must not alter the stored delta, which for a stretched rect is a
  // different number.
  ExpectNear(r.sizeDelta(), l.sizeDelta);
}

// TopRightCorner puts its pivot at 1920 - 10, 1080 - 10, and the box extends 100 x 50 down and
// left from there, to 1810, 1020. StretchWithInset is 1920 - 20 = 1900 wide and centred, which
// leaves 10 at each side; the 40 taken from the height leaves 20 above and below.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayoutTest,
    ::testing::Values(
        Layout{"CentrePoint", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {860, 490, 200, 100}},
        Layout{"PivotBottomLeft", {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {200, 100}, {960, 540, 200, 100}},
        Layout{"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1810, 1020, 100, 50}},
        Layout{"StretchWithInset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {10, 20, 1900, 1040}},
        Layout{"BottomBar", {0, 0}, {1, 0}, {.5f, 0}, {0, 30}, {0, 80}, {0, 30, 1920, 80}},
        Layout{"StretchShifted", {0, 0}, {1, 1}, {.5f, .5f}, {100, 0}, {0, 0}, {100, 0, 1920, 1080}}),
    [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

TEST_F(UiTest, NestedRectsResolveInsideTheirParents) {
  RectTransform& half = CreateUiObject(world, "LeftHalf", Root());
  half.SetAnchors({0, 0}, {0.5f, 1});
  half.SetSizeDelta({0, 0});
  // The left half is centred on 480, 540, so a box of 100 starts at 430, 490.
  RectTransform& box = Box("Box", &half.transform(), {0, 0}, {100, 100});
  RectTransform& corner = CreateUiObject(world, "Corner", &box.transform());
  // Anchor and pivot are both the top left: from the box's corner at 430, 590 the offset leads to
  // 435, 585, and the 10 of height hang down to 575.
  corner.SetAnchors({0, 1}, {0, 1});
  corner.SetPivot({0, 1});
  corner.SetSizeDelta({10, 10});
  corner.SetAnchoredPosition({5, -5});

  ExpectRectNear(half.ScreenRect(), {0, 0, 960, 1080});
  ExpectRectNear(box.ScreenRect(), {430, 490, 100, 100});
  ExpectRectNear(corner.ScreenRect(), {435, 575, 10, 10});
  // The transforms follow the rects: world positions are screen pixels.
  EXPECT_EQ(box.transform().position(), Vector3(480, 540, 0));
}

TEST_F(UiTest, ParentSizeChangeKeepsChildAnchoredPosition) {
  RectTransform& panel = Box("Panel", Root(), {0, 0}, {400, 200});
  RectTransform& tag = CreateUiObject(world, "Tag", &panel.transform());
  tag.SetAnchors({1, 1}, {1, 1});
  tag.SetPivot({1, 1});
  tag.SetSizeDelta({20, 20});
  ExpectRectNear(tag.ScreenRect(), {1140, 620, 20, 20});
  // The panel grows from its centre, so 200 more width moves its right edge by 100, from 1160 to
  // 1260, and the tag moves with it.
  panel.SetSizeDelta({600, 200});
  ExpectRectNear(tag.ScreenRect(), {1240, 620, 20, 20});
  ExpectNear(tag.anchoredPosition(), {0, 0});
}

TEST_F(UiTest, SetSizeWithCurrentAnchorsSetsTheDrawnSize) {
  RectTransform& stretched = CreateUiObject(world, "Stretched", Root());
  stretched.SetAnchors({0, 0}, {1, 1});
  // The delta must make up the difference from the span of the anchors: 1000 - 1920 = -920 across
  // and 500 - 1080 = -580 up.
  stretched.SetSizeWithCurrentAnchors(Axis::Horizontal, 1000);
  stretched.SetSizeWithCurrentAnchors(Axis::Vertical, 500);
  ExpectNear(stretched.sizeDelta(), {1000 - 1920, 500 - 1080});
  ExpectNear(stretched.drawnSize(), {1000, 500});

  RectTransform& point = Box("Point", Root(), {0, 0}, {10, 10});
  // With the anchors at one point the delta equals the size, and the axis not named keeps its 10.
  point.SetSizeWithCurrentAnchors(Axis::Horizontal, 300);
  ExpectNear(point.sizeDelta(), {300, 10});
}

struct Screen {
  int width, height;
};

class CanvasScaleTest : public UiTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(CanvasScaleTest, ReferenceLayoutScalesWithTheScreen) {
  const Screen s = GetParam();
  SetScreen(s.width, s.height);
  // For 1024 x 768 the ratios are about 0.533 and 0.711, their geometric mean about 0.616, and the
  // canvas becomes about 1663 x 1247 units.
  const float rx = float(s.width) / 1920, ry = float(s.height) / 1080;
  // Match 0.5 averages the two ratios in log space: their geometric mean.
  const float scale = std::sqrt(rx * ry);
  EXPECT_NEAR(canvas->scale(), scale, 1e-5f);
  ExpectNear(canvas->size(), {float(s.width) / scale, float(s.height) / scale}, 1e-2f);

  // A stretched rect must cover the screen exactly at any scale, because the canvas size is the
  // screen divided by that same scale.
  RectTransform& full = CreateUiObject(world, "Full", Root());
  full.StretchToParent();
  ExpectRectNear(full.ScreenRect(), {0, 0, float(s.width), float(s.height)}, 1e-2f);

  RectTransform& corner = CreateUiObject(world, "Corner", Root());
  corner.SetAnchors({1, 1}, {1, 1});
  corner.SetPivot({1, 1});
  corner.SetSizeDelta({100, 50});
  corner.SetAnchoredPosition({-10, -10});
  // The 110 is the 10 of inset plus the width of 100, and the 60 is 10 plus the height of 50; all
  // of them are canvas units and shrink or grow with the scale.
  ExpectRectNear(corner.ScreenRect(),
                 {float(s.width) - 110 * scale, float(s.height) - 60 * scale, 100 * scale, 50 * scale},
                 1e-2f);

  RectTransform& centre = Box("Centre", Root(), {0, 0}, {200, 100});
  ExpectNear(centre.ScreenCenter(), {float(s.width) / 2, float(s.height) / 2}, 1e-2f);
  ExpectNear(centre.ScreenRect().size(), {200 * scale, 100 * scale}, 1e-2f);
}

// The first two screens keep the reference shape, with scales 1 and 2/3. The others are narrower
// and wider, so their two ratios differ and the mean matters.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTest,
                         ::testing::Values(Screen{1920, 1080}, Screen{1280, 720}, Screen{1024, 768},
                                           Screen{2400, 1080}));

TEST_F(UiTest, MatchWidthOrHeightPicksTheRatioAtEitherEnd) {
  SetScreen(1024, 768);
  // At 0 only the width ratio counts and at 1 only the height ratio. The new scale is read
  // straight after the change, with no frame between.
  canvas->matchWidthOrHeight = 0;
  EXPECT_NEAR(canvas->scale(), 1024.0f / 1920, 1e-5f);
  canvas->matchWidthOrHeight = 1;
  EXPECT_NEAR(canvas->scale(), 768.0f / 1080, 1e-5f);
  // In this mode the scale is the given factor, whatever the screen size.
  canvas->uiScaleMode = ScaleMode::ConstantPixelSize;
  canvas->scaleFactor = 2;
  EXPECT_FLOAT_EQ(canvas->scale(), 2);
  SetScreen(0, 0);  // a minimised window must not divide by zero
  canvas->uiScaleMode = ScaleMode::ScaleWithScreenSize;
  EXPECT_FLOAT_EQ(canvas->scale(), 1);
}

TEST_F(UiTest, ScreenSizeChangeKeepsCornerAnchoredElementsInTheirCorner) {
  RectTransform& corner = CreateUiObject(world, "Corner", Root());
  corner.SetAnchors({1, 1}, {1, 1});
  corner.SetPivot({1, 1});
  corner.SetSizeDelta({100, 50});
  corner.SetAnchoredPosition({-10, -10});
  EXPECT_NEAR(corner.ScreenRect().xMax(), 1910, 1e-3f);
  SetScreen(1280, 720);
  Frame();
  // Both sides shrink to two thirds, so the inset of 10 units becomes about 6.67 pixels and the
  // right edge lands near 1273.33.
  const float s = 2.0f / 3.0f;
  EXPECT_NEAR(corner.ScreenRect().xMax(), 1280 - 10 * s, 1e-3f);
  EXPECT_NEAR(corner.ScreenRect().yMax(), 720 - 10 * s, 1e-3f);
  ExpectNear(corner.anchoredPosition(), {-10, -10});
}

TEST_F(UiTest, TransformScaleAndRotationShapeTheScreenRect) {
  RectTransform& turned = Box("Turned", Root(), {0, 0}, {200, 100});
  // Turned a quarter about its centre, the box swaps width and height around 960, 540 and so
  // starts at 910, 440.
  turned.transform().SetLocalEulerAngles({0, 0, 90});
  ExpectRectNear(turned.ScreenRect(), {910, 440, 100, 200});

  RectTransform& big = Box("Big", Root(), {0, 0}, {200, 100});
  big.transform().SetLocalScale({2, 2, 1});
  ExpectRectNear(big.ScreenRect(), {760, 440, 400, 200});

  RectTransform& shrunk = Box("Shrunk", Root(), {0, 0}, {400, 400});
  shrunk.transform().SetLocalScale({0.5f, 0.5f, 1});
  // The parent halves both offset and size: the centre lies 50 to the right of 960, at 1010, and
  // the box is 100 x 50.
  RectTransform& child = Box("Child", &shrunk.transform(), {100, 0}, {200, 100});
  ExpectRectNear(child.ScreenRect(), {960, 515, 100, 50});
}

TEST_F(UiTest, MovingTheTransformMovesTheRect) {
  RectTransform& knob = Box("Knob", Root(), {0, 0}, {50, 50});
  knob.transform().SetPosition({100, 200, 0});
  // A world position is in pixels, and at scale 1 the anchored position is its distance from the
  // screen's centre: -860, -340.
  ExpectNear(knob.anchoredPosition(), {100 - 960, 200 - 540});
  ExpectNear(knob.ScreenCenter(), {100, 200});
  // The anchored position is kept when the screen changes afterwards.
  SetScreen(1280, 720);
  // The offset now counts from the new centre 640, 360 and shrinks by two thirds, which puts the
  // knob near 66.67, 133.33.
  const float s = 2.0f / 3.0f;
  ExpectNear(knob.ScreenCenter(), {640 - 860 * s, 360 - 340 * s});
}

// The point is measured from the target's pivot, in its own units before turning and scaling.
struct Probe {
  Vector2 local;
};

class ScreenToLocalTest : public UiTest, public ::testing::WithParamInterface<Probe> {};

TEST_P(ScreenToLocalTest, RoundTripsThroughTurnedScaledRects) {
  SetScreen(1280, 720);
  RectTransform& panel = Box("Panel", Root(), {120, -40}, {600, 300});
  panel.transform().SetLocalEulerAngles({0, 0, 30});
  RectTransform& r = Box("Target", &panel.transform(), {-50, 25}, {200, 100});
  // With this pivot the target's own rect runs from -50 to 150 and from -75 to 25, so the points
  // below fall on both sides of its edges: 149, -24 is just inside and -95, 40 outside.
  r.SetPivot({0.25f, 0.75f});
  r.transform().SetLocalScale({1.5f, 0.75f, 1});

  const Vector2 local = GetParam().local;
  const Vector2 screen = ToScreenPoint(r, local);
  Vector2 back;
  ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(r, screen, back));
  ExpectNear(back, local, 1e-2f);
  // The hit test on the turned, unevenly scaled rect must agree with a plain comparison in local
  // units.
  EXPECT_EQ(RectTransform::RectangleContainsScreenPoint(r, screen), r.rect().Contains(local));
}

INSTANTIATE_TEST_SUITE_P(Points, ScreenToLocalTest,
                         ::testing::Values(Probe{{0, 0}}, Probe{{10, -20}}, Probe{{-95, 40}},
                                           Probe{{149, -24}}, Probe{{300, 300}}));

TEST_F(UiTest, ScreenPointToLocalOnAPlainRect) {
  RectTransform& r = Box("Plain", Root(), {0, 0}, {200, 100});
  Vector2 local;
  ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(r, {990, 520}, local));
  ExpectNear(local, {30, -20});
  // The box starts at 860, 490: a point on its lower left corner counts as inside, and one pixel
  // further left does not.
  EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(r, {860, 490}));
  EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(r, {859, 490}));
}

TEST_F(UiTest, ScreenPointToLocalFailsOnACollapsedRect) {
  RectTransform& r = Box("Collapsed", Root(), {0, 0}, {200, 100});
  // A scale of zero leaves the matrix without an inverse, so no local point exists. The conversion
  // has to report failure, and the hit test must be false even at the rect's centre.
  r.transform().SetLocalScale({0, 0, 0});
  Vector2 local{7, 7};
  EXPECT_FALSE(RectTransform::ScreenPointToLocalPointInRectangle(r, {960, 540}, local));
  EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(r, {960, 540}));
}

TEST_F(UiTest, RectFieldsReadAndWriteByName) {
  RectTransform& r = Box("Named", Root(), {0, 0}, {200, 100});
  const ClassInfo& info = r.GetClass();
  const FieldInfo* pos = info.FindField("anchoredPosition");
  ASSERT_NE(pos, nullptr);
  // The text is parsed into the vector and goes through to the layout: the box that started at
  // 860, 490 moves by 15, -5, so its screen rect, read back by name, starts at 875, 485.
  ASSERT_TRUE(pos->set(r, "(15, -5)", &world));
  ExpectNear(r.anchoredPosition(), {15, -5});
  ASSERT_NE(info.FindField("screenRect"), nullptr);
  EXPECT_EQ(info.FindField("screenRect")->get(r, &world), ToString(Rect{875, 485, 200, 100}));
}

}  // namespace
}  // namespace hh::ui::test
