// The layout check over small screens of widgets: what it reports, and what it leaves alone.
#include "platform/ui/layout_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/screen_items.h"
#include "ui/ui_fixture.h"

namespace hh::ui::test {
namespace {

// Reads touches in its rectangle by itself, as the HUD's hold buttons do.
class HoldArea : public Behaviour, public ITouchControl {
  // No members are needed: with this component on it, an object counts as a control, as
  // ATouchControlCounts shows.
  HH_CLASS(HoldArea, Behaviour)
};
HH_BIND(HoldArea) {}

// The name doubles as the test's suffix, so it must be unique and made of letters, digits or
// underscores. The faults are compared as a whole list, in order, and an empty list means the
// screen must give no report.
struct LayoutCase {
  const char* name;
  std::function<void(UiTest&)> build;  // on a 1920 x 1080 screen, one canvas unit a pixel, origin centred
  std::vector<std::string> faults;
};

// GoogleTest finds this by argument lookup when it prints a parameter. Without it the struct,
// which has no stream operator, would be shown as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.name;
}

Image& Badge(UiTest& t, const std::string& name, Transform* parent, Vector2 at) {
  Image& image = t.ImageBox(name, parent, at, {60, 30});
  image.raycastTarget = false;
  // The ui:: prefix is needed because this function's own name hides the component type.
  image.gameObject().AddComponent<ui::Badge>();
  return image;
}

Image& Surface(UiTest& t, const std::string& name, Vector2 at, Vector2 size) {
  return t.ImageBox(name, t.Root(), at, size);  // catches touches, acts on none
}

// The growth comes on top of the lever's width: 120 makes a handle 220 wide on a lever of 100,
// reaching 110 to each side of the centre.
Slider& Lever(UiTest& t, const std::string& name, Vector2 at, Vector2 handleGrowth) {
  GameObject& o = t.ImageBox(name, t.Root(), at, {100, 300}).gameObject();
  Image& handle = t.ImageBox("Handle", &o.transform(), {0, 0}, handleGrowth);
  handle.raycastTarget = false;
  Slider& s = o.AddComponent<Slider>();
  s.direction = SliderDirection::BottomToTop;
  s.handleRect = Ref<RectTransform>(handle.rectTransform());
  s.SetValue(0.5f);
  return s;
}

// Positions are centres, so a box spans its position plus and minus half its size; the screen runs
// from -960 to 960 across and -540 to 540 up. Later siblings are drawn over earlier ones, which
// makes the order of the calls part of a case.
const LayoutCase kCases[] = {
    {"ApartButtonsAreClean",
     [](UiTest& t) {
       t.MakeButton("A", t.Root(), {-200, 0}, {200, 100}, nullptr);
       t.MakeButton("B", t.Root(), {100, 0}, {200, 100}, nullptr);
     },
     {}},
    {"ButtonsSharingPixels",
     [](UiTest& t) {
       // A ends at x 100 and B starts at 90, so they share a strip 10 wide.
       t.MakeButton("A", t.Root(), {0, 0}, {200, 100}, nullptr);
       t.MakeButton("B", t.Root(), {190, 0}, {200, 100}, nullptr);
     },
     {"overlap: Canvas/A and Canvas/B"}},
    {"TouchingEdgesAreClean",
     [](UiTest& t) {
       // Both meet at x 100 and share no area, so an edge in common is no overlap.
       t.MakeButton("A", t.Root(), {0, 0}, {200, 100}, nullptr);
       t.MakeButton("B", t.Root(), {200, 0}, {200, 100}, nullptr);
     },
     {}},
    {"AButtonInsideAnotherIsPartOfIt",
     [](UiTest& t) {
       Button& outer = t.MakeButton("Outer", t.Root(), {0, 0}, {400, 200}, nullptr);
       t.MakeButton("Inner", &outer.transform(), {0, 0}, {100, 50}, nullptr);
     },
     {}},
    {"AButtonPastTheEdge",
     [](UiTest& t) {
       // The left edge is at -900 - 100 = -1000, which is 40 past the screen's -960.
       t.MakeButton("A", t.Root(), {-900, 0}, {200, 100}, nullptr);
     },
     {"leaves the screen: Canvas/A"}},
    {"ATouchControlCounts",
     [](UiTest& t) {
       t.ImageBox("Hold", t.Root(), {0, 0}, {200, 200}).gameObject().AddComponent<HoldArea>();
       t.MakeButton("B", t.Root(), {150, 0}, {200, 100}, nullptr);
     },
     {"overlap: Canvas/Hold and Canvas/B"}},
    {"ASwitchedOffSliderShowsAValueOnly",
     [](UiTest& t) {
       // B spans -40 to 160 and lies well over the bar's -50 to 50. No overlap is reported because
       // a slider that is not interactable is no control.
       Lever(t, "Bar", {0, 0}, {0, 20}).interactable = false;
       t.MakeButton("B", t.Root(), {60, 0}, {200, 100}, nullptr);
     },
     {}},
    {"ASliderHandleReachingOverANeighbour",
     [](UiTest& t) {
       // The lever's own box ends at 50 and B starts at 90; only the handle, reaching 110, makes
       // them collide.
       Lever(t, "Lever", {0, 0}, {120, 40});
       t.MakeButton("B", t.Root(), {190, 0}, {200, 100}, nullptr);
     },
     {"overlap: Canvas/Lever and Canvas/B"}},
    {"ABadgeInItsOwnButton",
     [](UiTest& t) {
       Button& a = t.MakeButton("A", t.Root(), {0, 0}, {200, 100}, nullptr);
       // The badge spans 40 to 100 across and -50 to -20 up, flush with the button's lower right
       // corner.
       Badge(t, "Cap", &a.transform(), {70, -35});
     },
     {}},
    {"ABadgeOverAnotherButton",
     [](UiTest& t) {
       Button& a = t.MakeButton("A", t.Root(), {0, 0}, {200, 100}, nullptr);
       t.MakeButton("B", t.Root(), {0, -120}, {200, 100}, nullptr);
       // The badge reaches down to -75 while B's top is at -70: 5 units over a button that is not
       // its parent. A and B themselves stay 20 apart.
       Badge(t, "Cap", &a.transform(), {0, -60});
     },
     {"badge covers a control: Canvas/A/Cap over Canvas/B"}},
    {"BadgesOverEachOther",
     [](UiTest& t) {
       Badge(t, "One", t.Root(), {0, 0});
       Badge(t, "Two", t.Root(), {30, 10});
     },
     {"badges overlap: Canvas/One and Canvas/Two"}},
    {"ABadgePastTheEdge",
     [](UiTest& t) {
       // Half of the badge's 30 added to 530 gives 545, 5 above the top edge at 540.
       Badge(t, "Cap", t.Root(), {0, 530});
     },
     {"leaves the screen: Canvas/Cap"}},
    {"ACardDrawnOverAButton",
     [](UiTest& t) {
       t.MakeButton("A", t.Root(), {0, 0}, {200, 100}, nullptr);
       Surface(t, "Card", {150, 0}, {300, 300});
     },
     {"surface covers a control: Canvas/Card over Canvas/A"}},
    {"AButtonDrawnOverACard",
     [](UiTest& t) {
       // These are the same rectangles as in the case before, made in the other order: the button
       // is now on top and can be reached.
       Surface(t, "Card", {150, 0}, {300, 300});
       t.MakeButton("A", t.Root(), {0, 0}, {200, 100}, nullptr);
     },
     {}},
    {"ACoverHidesWhatIsUnderIt",
     [](UiTest& t) {
       t.MakeButton("A", t.Root(), {0, 0}, {200, 100}, nullptr);
       t.MakeButton("B", t.Root(), {50, 0}, {200, 100}, nullptr);
       Image& shade = t.ImageBox("Shade", t.Root(), {0, 0}, {0, 0});
       // Stretched over the whole screen, the shade takes A and B out of the check although they
       // overlap. Yes and No come after it and are still compared: one ends at 100, the other
       // starts at 50.
       shade.rectTransform()->StretchToParent();
       t.MakeButton("Yes", &shade.transform(), {0, 0}, {200, 100}, nullptr);
       t.MakeButton("No", &shade.transform(), {150, 0}, {200, 100}, nullptr);
     },
     {"overlap: Canvas/Shade/Yes and Canvas/Shade/No"}},
    {"AHigherCanvasIsDrawnOver",
     [](UiTest& t) {
       Canvas& top = CreateCanvas(t.world, "Top", 5);
       // Matching the test screen keeps one unit a pixel on this canvas too.
       top.referenceResolution = {1920, 1080};
       Image& card = t.ImageBox("Card", &top.transform(), {0, 0}, {300, 300});
       card.raycastTarget = true;
       t.MakeButton("A", t.Root(), {100, 0}, {200, 100}, nullptr);  // later in the hierarchy, lower canvas
     },
     {"surface covers a control: Top/Card over Canvas/A"}},
};

class LayoutCheck : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutCheck, ReportsWhatAFingerOrAnEyeWouldRunInto) {
  GetParam().build(*this);
  // The case is built first and the frame run after it, so the check sees the world as a finished
  // frame leaves it.
  Frame();
  EXPECT_EQ(CheckLayout(world), GetParam().faults);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutCheck, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST_F(UiTest, ScreenItemsKeepOnlyWhatTheTopCoverLeaves) {
  MakeButton("Under", Root(), {0, 0}, {200, 100}, nullptr);
  Image& shade = ImageBox("Shade", Root(), {0, 0}, {0, 0});
  shade.rectTransform()->StretchToParent();
  Button& ok = MakeButton("Ok", &shade.transform(), {0, -100}, {200, 100}, nullptr);
  Frame();
  std::vector<ScreenItem> items;
  CollectScreenItems(world, items);
  ASSERT_EQ(items.size(), 2u);
  // The cover stays in the list, ahead of what is drawn on it; Under is dropped.
  EXPECT_EQ(items[0].role, ScreenRole::Cover);
  EXPECT_EQ(items[1].object, &ok.gameObject());
  EXPECT_EQ(items[1].role, ScreenRole::Control);
  ExpectRectNear(items[1].rect, {860, 390, 200, 100});
  shade.gameObject().SetActive(false);
  // The same vector is passed again and must come back with one item, so the call replaces the old
  // contents instead of adding to them.
  CollectScreenItems(world, items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(world.PathOf(*items[0].object), "Canvas/Under");
}

}  // namespace
}  // namespace hh::ui::test
