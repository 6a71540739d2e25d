/*
 * Checks how touches turn into clicks, drags, highlights and slider values. Down, MoveTo and Up
 * only queue input; the event system acts on it in the next Frame, so the tests run a frame after
 * each step they want to be seen. A raycast picks the topmost graphic, and the event then goes to
 * the nearest parent that handles it. Each finger keeps its own press, drag and over-UI state
 * under its pointer id.
 */
#include <string>
#include <vector>

#include "ui/ui_fixture.h"

namespace hh::ui::test {
namespace {

// Records the pointer events it gets as "Name:Event".
class PointerLog : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  HH_CLASS(PointerLog, Behaviour)

 public:
  // Borrowed from the test and may stay null; then no names are recorded, but dragDeltas still
  // fills.
  std::vector<std::string>* log = nullptr;
  std::vector<Vector2> dragDeltas;

  void OnPointerDown(PointerEventData& d) override { Note("Down", d); }
  void OnPointerUp(PointerEventData& d) override { Note("Up", d); }
  void OnBeginDrag(PointerEventData& d) override { Note("BeginDrag", d); }
  void OnDrag(PointerEventData& d) override {
    dragDeltas.push_back(d.delta);
    Note("Drag", d);
  }
  void OnEndDrag(PointerEventData& d) override { Note("EndDrag", d); }

 private:
  // The pointer id is added as a third part, as in "Region:Down:2", so that the entries of
  // different fingers can be told apart.
  void Note(const char* what, const PointerEventData& d) {
    if (log) log->push_back(gameObject().name() + ":" + what + ":" + std::to_string(d.pointerId));
  }
};

HH_BIND(PointerLog) {}

TEST_F(UiTest, ClickNeedsDownAndUpOnTheSameButton) {
  int a = 0, b = 0;
  Button& left = MakeButton("Left", Root(), {-200, 0}, {150, 80}, &a);
  Button& right = MakeButton("Right", Root(), {200, 0}, {150, 80}, &b);
  Tap(CenterOf(left));
  EXPECT_EQ(a, 1);

  // Pressed on one button and released on the other, then pressed on empty screen and released on
  // a button: neither counts for either button.
  Down(0, CenterOf(left));
  Frame();
  Up(0, CenterOf(right));
  Frame();
  Down(1, {50, 50});
  Frame();
  Up(1, CenterOf(right));
  Frame();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);

  // Sliding off and back onto the same button still clicks.
  Down(0, CenterOf(right));
  Frame();
  MoveTo(0, {50, 50});
  Frame();
  MoveTo(0, CenterOf(right));
  Frame();
  Up(0, CenterOf(right));
  Frame();
  EXPECT_EQ(b, 1);
}

TEST_F(UiTest, DownAndUpBetweenTwoFramesIsAClick) {
  int clicks = 0;
  Button& button = MakeButton("Quick", Root(), {0, 0}, {150, 80}, &clicks);
  // Both calls come before a frame runs. The release has to be held back for the next frame, or a
  // quick tap would be lost.
  Down(0, CenterOf(button));
  Up(0, CenterOf(button));
  Frame();  // the finger is seen going down
  Frame();  // and up
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, OnlyInteractableActiveButtonsClick) {
  int clicks = 0;
  Button& button = MakeButton("Buy", Root(), {0, 0}, {150, 80}, &clicks);
  const Vector2 at = CenterOf(button);
  button.interactable = false;
  Tap(at);
  EXPECT_EQ(clicks, 0);

  button.interactable = true;
  Down(0, at);
  Frame();
  // The press began while the button was usable, so the state has to be checked again at the
  // release.
  button.interactable = false;  // locked while the finger is down
  Up(0, at);
  Frame();
  EXPECT_EQ(clicks, 0);

  button.interactable = true;
  button.SetEnabled(false);
  Tap(at);
  // Pressing from code obeys the enabled state just as a touch does.
  button.Press();
  EXPECT_EQ(clicks, 0);
  button.SetEnabled(true);
  button.Press();
  EXPECT_EQ(clicks, 1);

  Down(0, at);
  Frame();
  button.gameObject().SetActive(false);  // hidden while the finger is down
  Up(0, at);
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, TopMostButtonTakesTheTouch) {
  int under = 0, over = 0;
  Button& bottom = MakeButton("Bottom", Root(), {0, 0}, {300, 300}, &under);
  Button& top = MakeButton("Top", Root(), {50, 0}, {100, 100}, &over);
  Tap(CenterOf(top));
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  EXPECT_EQ(events.Raycast(CenterOf(top)), &top.gameObject());
  // Bottom covers -150 to 150 across and Top covers 0 to 100, so 100 left of the centre lies on
  // Bottom alone.
  Tap({CenterOf(bottom).x - 100, CenterOf(bottom).y});  // outside the top one
  EXPECT_EQ(under, 1);

  top.gameObject().SetActive(false);  // hidden ones do not block
  Tap(CenterOf(bottom) + Vector2{50, 0});
  EXPECT_EQ(under, 2);
  EXPECT_EQ(over, 1);

  top.gameObject().SetActive(true);
  top.GetComponent<Image>()->raycastTarget = false;  // a see-through graphic lets the touch pass
  Tap(CenterOf(bottom) + Vector2{50, 0});
  EXPECT_EQ(under, 3);
}

TEST_F(UiTest, HigherSortingOrderCanvasIsOnTop) {
  int low = 0, high = 0;
  Canvas& popup = CreateCanvas(world, "Popup", 5);
  Button& onPopup = MakeButton("OnPopup", &popup.transform(), {0, 0}, {200, 200}, &high);
  // Created later but on the lower canvas.
  MakeButton("OnMain", Root(), {0, 0}, {200, 200}, &low);
  Tap(CenterOf(onPopup));
  EXPECT_EQ(high, 1);
  EXPECT_EQ(low, 0);
  // A disabled canvas takes no touches, so the button below it on the main canvas gets the same
  // point.
  popup.SetEnabled(false);
  Tap(CenterOf(onPopup));
  EXPECT_EQ(low, 1);
}

TEST_F(UiTest, TouchOnALabelBubblesUpToItsButton) {
  int clicks = 0;
  Button& button = MakeButton("Continue", Root(), {0, -300}, {300, 100}, &clicks);
  Text& label = Box("Label", &button.transform(), {0, 0}, {280, 80}).gameObject().AddComponent<Text>();
  label.text = "CONTINUE";
  // The raycast returns the label itself. The button gets its click because the press is handed up
  // through the parents.
  EXPECT_EQ(events.Raycast(CenterOf(button)), &label.gameObject());
  Tap(CenterOf(button));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, TwoFingersPressTwoButtonsAtOnce) {
  int gas = 0, brake = 0;
  Button& left = MakeButton("Brake", Root(), {-600, -300}, {200, 200}, &brake);
  Button& right = MakeButton("Gas", Root(), {600, -300}, {200, 200}, &gas);
  // Ids 3 and 7 are neither dense nor start at 0, so finger state has to be looked up by id and
  // not by position.
  Down(3, CenterOf(left));
  Down(7, CenterOf(right));
  Frame();
  EXPECT_EQ(left.currentState(), SelectionState::Pressed);
  EXPECT_EQ(right.currentState(), SelectionState::Pressed);
  EXPECT_TRUE(events.IsPointerOverUI(3));
  EXPECT_TRUE(events.IsPointerOverUI(7));
  Up(7, CenterOf(right));
  Frame();
  EXPECT_EQ(gas, 1);
  EXPECT_EQ(brake, 0);
  // Releasing one finger must not end the press that another one holds.
  EXPECT_EQ(left.currentState(), SelectionState::Pressed);
  Up(3, CenterOf(left));
  Frame();
  EXPECT_EQ(brake, 1);
  EXPECT_EQ(left.currentState(), SelectionState::Normal);
}

TEST_F(UiTest, PointerOverUiOnlyForTouchesThatStartOnUi) {
  Button& button = MakeButton("Horn", Root(), {0, 0}, {200, 200}, nullptr);
  Down(0, CenterOf(button));
  Down(1, {100, 100});
  Frame();
  EXPECT_TRUE(events.IsPointerOverUI(0));
  EXPECT_FALSE(events.IsPointerOverUI(1));
  EXPECT_FALSE(events.IsPointerOverUI(2));  // no such finger
  MoveTo(1, CenterOf(button));              // sliding onto a button later does not make it a UI touch
  Frame();
  EXPECT_FALSE(events.IsPointerOverUI(1));
  Up(0, CenterOf(button));
  Frame();
  EXPECT_TRUE(events.IsPointerOverUI(0)) << "still known in the frame of its release";
  Frame();
  EXPECT_FALSE(events.IsPointerOverUI(0));
  // Finger 1 is still down and on the button, but its touch began on empty screen, so it does not
  // count here either.
  EXPECT_FALSE(events.IsAnyPointerOverUI());
}

struct DragTest : UiTest {
  // Has to be declared before region, whose initializer stores the address of this list. Root()
  // can be used there because the UiTest base is built before the members.
  std::vector<std::string> log;
  PointerLog& region = [this]() -> PointerLog& {
    GameObject& o = ImageBox("Region", Root(), {0, 0}, {800, 600}).gameObject();
    PointerLog& p = o.AddComponent<PointerLog>();
    p.log = &log;
    return p;
  }();
};

TEST_F(DragTest, DragPastThresholdGoesToTheHandler) {
  const Vector2 start = CenterOf(region);
  Down(2, start);
  Frame();
  MoveTo(2, start + Vector2{4, 0});  // below the threshold: no drag yet
  Frame();
  MoveTo(2, start + Vector2{30, 10});
  Frame();
  MoveTo(2, start + Vector2{30, 25});
  Frame();
  Up(2, start + Vector2{30, 25});
  Frame();
  // Crossing the threshold gives BeginDrag and the first Drag in the same frame, and at the end Up
  // comes before EndDrag.
  EXPECT_EQ(log, (std::vector<std::string>{"Region:Down:2", "Region:BeginDrag:2", "Region:Drag:2",
                                           "Region:Drag:2", "Region:Up:2", "Region:EndDrag:2"}));
  ASSERT_EQ(region.dragDeltas.size(), 2u);
  // A delta is measured from the finger's place in the previous frame, not from the press: (30,
  // 10) - (4, 0) = (26, 10), then (30, 25) - (30, 10) = (0, 15).
  ExpectNear(region.dragDeltas[0], {26, 10});
  ExpectNear(region.dragDeltas[1], {0, 15});
}

TEST_F(DragTest, ChildWithoutDragHandlerPassesTheDragUp) {
  Image& marker = ImageBox("Marker", &region.transform(), {100, 0}, {50, 50});
  Down(0, CenterOf(marker));
  Frame();
  MoveTo(0, CenterOf(marker) + Vector2{0, 40});
  Frame();
  // The marker handles neither presses nor drags, so the region gets both. The finger stays down,
  // which is why no Up or EndDrag follows.
  EXPECT_EQ(log, (std::vector<std::string>{"Region:Down:0", "Region:BeginDrag:0", "Region:Drag:0"}));
}

TEST_F(DragTest, DraggingAwayFromAButtonInTheRegionCancelsItsClick) {
  int clicks = 0;
  Button& button = MakeButton("Button", &region.transform(), {0, 0}, {200, 200}, &clicks);
  Down(0, CenterOf(button));
  Frame();
  // 20 across is past the drag threshold but still on the 200 wide button, so it is the drag and
  // not the position that cancels the click.
  MoveTo(0, CenterOf(button) + Vector2{20, 0});
  Frame();
  Up(0, CenterOf(button) + Vector2{20, 0});
  Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button.currentState(), SelectionState::Normal);
  // The button took the press, so the region sees no Down or Up, just the drag it took over.
  EXPECT_EQ(log, (std::vector<std::string>{"Region:BeginDrag:0", "Region:Drag:0", "Region:EndDrag:0"}));
}

TEST_F(UiTest, SliderFollowsTheFingerAlongItsRect) {
  Slider& slider = ImageBox("Lever", Root(), {0, 0}, {400, 40}).gameObject().AddComponent<Slider>();
  slider.SetMinValue(-1);
  slider.SetMaxValue(1);
  slider.SetWholeNumbers(true);
  std::vector<float> values;
  int releases = 0;
  // Added after the range is set, so that changes caused by the setup are not recorded.
  slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });
  slider.onPointerUp.AddListener([&] { ++releases; });
  const Vector2 c = CenterOf(slider);
  Down(0, c);
  Frame();
  MoveTo(0, c + Vector2{3, 0});  // a small move already drags a slider
  Frame();
  MoveTo(0, c + Vector2{190, 0});
  Frame();
  MoveTo(0, c + Vector2{900, 0});  // past the end stays at the end
  Frame();
  MoveTo(0, c + Vector2{-190, 0});
  Frame();
  Up(0, c + Vector2{-190, 0});
  Frame();
  // With whole numbers, 3 right of the centre is 0.015 and rounds to 0, which is no change. 190
  // right is 0.95 and gives 1, past the end stays at 1 without a second call, and 190 left gives
  // -1.
  EXPECT_EQ(values, (std::vector<float>{1, -1}));
  EXPECT_FLOAT_EQ(slider.value(), -1);
  EXPECT_EQ(releases, 1);

  Slider& vertical = ImageBox("Vertical", Root(), {500, 0}, {40, 400}).gameObject().AddComponent<Slider>();
  vertical.direction = SliderDirection::TopToBottom;
  // The top is 200 above the centre, so this point is 100 of 400 below it, and the value counts
  // from the top. A tap sets the value without any drag.
  Tap(CenterOf(vertical) + Vector2{0, 100});  // a quarter from the top
  EXPECT_NEAR(vertical.value(), 0.25f, 1e-4f);
}

TEST_F(UiTest, HiddenSliderIgnoresDrags) {
  Slider& slider = ImageBox("Lever", Root(), {0, 0}, {400, 40}).gameObject().AddComponent<Slider>();
  slider.SetValue(0.5f);
  // The slider stays active and visible; what stops it is this flag. Otherwise the tap would set
  // 0.5 + 150 / 400 = 0.875.
  slider.interactable = false;
  Tap(CenterOf(slider) + Vector2{150, 0});
  EXPECT_FLOAT_EQ(slider.value(), 0.5f);
}

TEST_F(UiTest, HighlightFollowsAFingerSlidingOnAndOff) {
  Button& button = MakeButton("Lights", Root(), {0, 0}, {200, 100}, nullptr);
  // The touch starts off the button, so sliding onto it may highlight it but must not show it as
  // pressed.
  Down(0, {10, 10});
  Frame();
  MoveTo(0, CenterOf(button));
  Frame();
  EXPECT_EQ(button.currentState(), SelectionState::Highlighted);
  MoveTo(0, {10, 10});
  Frame();
  EXPECT_EQ(button.currentState(), SelectionState::Normal);
  Up(0, {10, 10});
  Frame();
}

}  // namespace
}  // namespace hh::ui::test
