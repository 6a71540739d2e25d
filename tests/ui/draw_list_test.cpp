/*
 * Checks the list of draw items that CollectDrawables builds from the canvases of a world: which
 * graphics are in it, in what order, and with what screen geometry, colours and font sizes. The
 * same order has to hold for raycasts, so that a touch reaches what is seen on top. The last test
 * counts heap allocations to make sure that a repeated walk, and a frame of pointer handling,
 * reuse their buffers once those have grown.
 */
#include <memory>
#include <string>
#include <vector>

#include "ui/alloc_counter.h"
#include "ui/ui_fixture.h"

namespace hh::ui::test {
namespace {

std::vector<std::string> Names(const std::vector<UiDrawItem>& items) {
  std::vector<std::string> out;
  for (const UiDrawItem& i : items) out.push_back(i.graphic->gameObject().name());
  return out;
}

// Hud is created before Back but drawn after it, so creation order does not decide between
// canvases. Within a canvas a parent comes before its children, and they come before its next
// sibling.
TEST_F(UiTest, DrawOrderIsSortingOrderThenHierarchy) {
  Canvas& hud = CreateCanvas(world, "Hud", 2);
  Canvas& back = CreateCanvas(world, "Back", -1);
  Image& panel = ImageBox("Panel", Root(), {0, 0}, {500, 500});
  ImageBox("PanelChild", &panel.transform(), {0, 0}, {100, 100});
  ImageBox("Sibling", Root(), {0, 0}, {50, 50});
  ImageBox("HudImage", &hud.transform(), {0, 0}, {50, 50});
  ImageBox("BackImage", &back.transform(), {0, 0}, {50, 50});
  Image& hidden = ImageBox("Hidden", Root(), {0, 0}, {50, 50});
  // Three separate reasons to be left out follow: an inactive object, a fully transparent colour
  // and a disabled component.
  hidden.gameObject().SetActive(false);
  Image& clear = ImageBox("Clear", Root(), {0, 0}, {50, 50});
  clear.color = Color(1, 1, 1, 0);
  Image& off = ImageBox("Off", Root(), {0, 0}, {50, 50});
  off.SetEnabled(false);

  std::vector<UiDrawItem> items;
  CollectDrawables(world, items);
  EXPECT_EQ(Names(items),
            (std::vector<std::string>{"BackImage", "Panel", "PanelChild", "Sibling", "HudImage"}));
  // The raycast agrees with the draw order: the last drawn under the point wins.
  EXPECT_EQ(events.Raycast({960, 540}), &items.back().graphic->gameObject());
}

TEST_F(UiTest, ItemsCarryScreenGeometryAndScaledFonts) {
  SetScreen(1280, 720);
  // The layout is made for 1920 x 1080, and both 1280 / 1920 and 720 / 1080 give 2/3.
  const float s = 2.0f / 3.0f;
  Image& gauge = ImageBox("Gauge", Root(), {300, 0}, {200, 60});
  gauge.type = ImageType::Filled;
  gauge.fillMethod = FillMethod::Radial360;
  gauge.fillOrigin = 2;
  gauge.SetFillAmount(0.4f);
  gauge.sprite = "fuel_ring";
  gauge.transform().SetLocalEulerAngles({0, 0, 90});
  Text& label = Box("Label", Root(), {0, -200}, {400, 80}).gameObject().AddComponent<Text>();
  label.text = "120km";
  label.fontSize = 36;
  label.alignment = TextAnchor::MiddleCenter;

  std::vector<UiDrawItem> items;
  CollectDrawables(world, items);
  ASSERT_EQ(items.size(), 2u);
  const UiDrawItem& g = items[0];
  EXPECT_EQ(g.kind, GraphicKind::Image);
  EXPECT_EQ(g.sprite, "fuel_ring");
  EXPECT_EQ(g.fillMethod, FillMethod::Radial360);
  EXPECT_EQ(g.fillOrigin, 2);
  EXPECT_FLOAT_EQ(g.fillAmount, 0.4f);
  EXPECT_NEAR(g.rotation, 90, 1e-3f);
  // The pivot is at 640 + 200 = 840 across and 360 up.
  ExpectNear(g.pivot, {640 + 300 * s, 360});
  // The rect is given before rotation, about 133 x 40 around the pivot. Whoever draws it has to
  // apply the rotation around the pivot.
  ExpectRectNear(g.rect, {640 + 200 * s, 360 - 30 * s, 200 * s, 60 * s});
  // Corners are already rotated. Bottom-left is about (-66.7, -20) from the pivot; a quarter turn
  // makes that (20, -66.7), which gives (860, 293.3).
  ExpectNear(g.corners[0], {640 + 300 * s + 30 * s, 360 - 100 * s});  // bottom-left turned a quarter

  const UiDrawItem& t = items[1];
  EXPECT_EQ(t.kind, GraphicKind::Text);
  EXPECT_EQ(t.text, "120km");
  EXPECT_NEAR(t.fontSize, 36 * s, 1e-3f);
  EXPECT_EQ(t.alignment, TextAnchor::MiddleCenter);
}

TEST_F(UiTest, PressedButtonDrawsWithItsPressedColour) {
  Button& button = MakeButton("Park", Root(), {0, 0}, {200, 100}, nullptr);
  button.GetComponent<Image>()->color = Color(1, 0.5f, 0.5f, 1);
  std::vector<UiDrawItem> items;
  CollectDrawables(world, items);
  EXPECT_EQ(items[0].color, Color(1, 0.5f, 0.5f, 1));
  Down(0, CenterOf(button));
  Frame();
  CollectDrawables(world, items);
  const Color p = button.pressedColor;
  // The state colour multiplies the image's own colour channel by channel, so the green of 0.5
  // halves the tint's green.
  EXPECT_EQ(items[0].color, Color(p.r, 0.5f * p.g, 0.5f * p.b, 1));
  button.interactable = false;
  // No frame runs in between and the finger is still down: the colour is worked out during the
  // walk, and disabled wins over pressed.
  CollectDrawables(world, items);
  const Color d = button.disabledColor;
  EXPECT_EQ(items[0].color, Color(d.r, 0.5f * d.g, 0.5f * d.b, d.a));
  Up(0, CenterOf(button));
  Frame();
}

TEST_F(UiTest, WalksAndPointerFramesDoNotAllocateOnceWarm) {
  for (int i = 0; i < 20; ++i) {
    Button& b = MakeButton("B" + std::to_string(i), Root(), {float(i * 40 - 400), 0}, {30, 30}, nullptr);
    // At 22 characters the text is longer than some standard libraries keep inside the string, so
    // copying it into a new item would allocate.
    Box("Label", &b.transform(), {0, 0}, {30, 30}).gameObject().AddComponent<Text>().text =
        "label text long enough";
  }
  Slider& slider = ImageBox("Slider", Root(), {0, -300}, {400, 40}).gameObject().AddComponent<Slider>();
  {
    AllocationScope probe;  // the counter itself sees allocations
    auto p = std::make_unique<int>(1);
    EXPECT_GT(probe.count(), 0u);
  }
  std::vector<UiDrawItem> items;
  // This walk and the drag frames below let the buffers grow to size before the counting starts.
  CollectDrawables(world, items);
  Down(0, CenterOf(slider));
  Frame();
  MoveTo(0, CenterOf(slider) + Vector2{20, 0});
  Frame();
  {
    AllocationScope scope;
    CollectDrawables(world, items);
    RaycastUi(world, {500, 500});
    UpdateLayout(world);
    EXPECT_EQ(scope.count(), 0u);
  }
  // 20 buttons, 20 labels and the slider. The list was filled twice and still holds 41, so each
  // walk replaces the old items.
  EXPECT_EQ(items.size(), 41u);
  MoveTo(0, CenterOf(slider) + Vector2{60, 0});
  world.input.Sample();  // this frame's touch state, then the event system's part of the frame alone
  {
    AllocationScope scope;
    events.OnInput(world);
    EXPECT_EQ(scope.count(), 0u);
  }
  // Shows that the counted call did handle the drag: 60 right of the centre of a 400 wide slider
  // is 0.5 + 60 / 400 = 0.65.
  EXPECT_GT(slider.value(), 0.5f);
}

}  // namespace
}  // namespace hh::ui::test
