// Keyboard and pad navigation over the widgets on screen: focus moves, submit, back, panels over
// panels, and keys a button answers by itself.
#include "platform/ui/navigation.h"

#include <string>

#include "platform/input/input.h"
#include "platform/ui/key_bindings.h"
#include "ui/alloc_counter.h"
#include "ui/ui_fixture.h"

namespace hh::ui::test {
namespace {

// Navigation sits on the canvas object and gets its keys through the world's input, so each test
// drives it with queued keys and frames rather than by calling it.
struct NavTest : UiTest {
  Navigation& nav = canvas->gameObject().AddComponent<Navigation>();

  // The second frame takes the release, so pressing the same key again counts as a new press.
  void Press(const std::string& key) {
    world.input.QueueKey(key, true);
    Frame();
    world.input.QueueKey(key, false);
    Frame();
  }
  std::string Focused() const { return nav.focused() ? nav.focused()->name() : "none"; }
  // A dimmed screen over everything, as a modal panel has; returns it.
  Image& Shade(const std::string& name) {
    Image& shade = ImageBox(name, Root(), {0, 0}, {0, 0});
    shade.rectTransform()->StretchToParent();
    return shade;
  }
  // The first flag picks the widget that gets the focus when a screen or panel takes over; back
  // picks the one the cancel key presses.
  void Mark(Component& widget, bool first, bool back) {
    Navigable& n = widget.gameObject().AddComponent<Navigable>();
    n.first = first;
    n.back = back;
  }
};

// A 2 x 2 grid and a wide button below it:   A B
//                                            C D
//                                            Wide
struct GridTest : NavTest {
  // The counters are declared before the buttons, which are given their addresses; the index
  // follows the order A, B, C, D, Wide.
  int clicks[5] = {};
  Button& a = MakeButton("A", Root(), {-150, 200}, {200, 100}, &clicks[0]);
  Button& b = MakeButton("B", Root(), {150, 200}, {200, 100}, &clicks[1]);
  Button& c = MakeButton("C", Root(), {-150, 50}, {200, 100}, &clicks[2]);
  Button& d = MakeButton("D", Root(), {150, 50}, {200, 100}, &clicks[3]);
  Button& wide = MakeButton("Wide", Root(), {0, -100}, {500, 100}, &clicks[4]);
};

TEST_F(GridTest, TheFirstKeyShowsTheFocusAndTheNextOnesMoveIt) {
  Frame();
  EXPECT_EQ(Focused(), "none");
  EXPECT_FALSE(nav.shown());
  // This press only brings the focus up on A. Were it also taken as a move, the focus would be on
  // C.
  Press("Down");
  EXPECT_EQ(Focused(), "A") << "with nothing marked, the top left widget comes first";
  EXPECT_TRUE(nav.shown());
  // Repeated keys at an edge stay where they are: there is no wrap from B back to A. Going up from
  // Wide, C and D are equally far to either side, and C is the one expected.
  const struct {
    const char* key;
    const char* then;
  } steps[] = {{"Right", "B"},   {"Right", "B"}, {"Down", "D"}, {"Left", "C"},
               {"Down", "Wide"}, {"Up", "C"},    {"Up", "A"},   {"Up", "A"}};
  for (const auto& s : steps) {
    Press(s.key);
    EXPECT_EQ(Focused(), s.then) << "after " << s.key;
  }
}

TEST_F(GridTest, ThePadAndTheStickMoveLikeTheArrowsAndEnterOrAPresses) {
  Frame();
  Press("Pad Down");
  Press("Pad Right");
  EXPECT_EQ(Focused(), "B");
  Press("Pad Left Stick Down");
  EXPECT_EQ(Focused(), "D");
  Press("Pad A");
  EXPECT_EQ(clicks[3], 1);
  Press("Return");
  EXPECT_EQ(clicks[3], 2);
  // The sum over the other four shows that moving the focus over a button does not click it.
  EXPECT_EQ(clicks[0] + clicks[1] + clicks[2] + clicks[4], 0);
}

TEST_F(GridTest, SubmitBeforeAnyFocusOnlyShowsIt) {
  Frame();
  // With no focus shown, Return is spent on showing it, so nobody presses a button they could not
  // see was chosen.
  Press("Return");
  EXPECT_EQ(Focused(), "A");
  EXPECT_EQ(clicks[0], 0);
  Press("Return");
  EXPECT_EQ(clicks[0], 1);
}

TEST_F(GridTest, AFingerHidesTheFrameAndSwitchedOffWidgetsAreSkipped) {
  Frame();
  Press("Down");
  // The bar checked below is the lower one: it starts 4 + 5 = 9 pixels outside A, at 701 and 681,
  // and is 200 + 2 * 9 = 218 long.
  GameObject* frame = world.FindByPath("FocusFrame");
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->activeSelf());
  // The frame's bars sit around A (screen 710..910 x 690..790), 4 px out and 5 px wide.
  ExpectRectNear(frame->transform().Find("Edge")->gameObject().GetComponent<RectTransform>()->ScreenRect(),
                 {701, 681, 218, 5});
  Tap(CenterOf(wide));
  EXPECT_FALSE(nav.shown());
  EXPECT_FALSE(frame->activeSelf());
  b.interactable = false;
  d.gameObject().SetActive(false);
  // After the tap, Down only shows the frame again on A. Had it moved to C, the focus could not
  // end on A after Right.
  Press("Down");
  Press("Right");
  EXPECT_EQ(Focused(), "A") << "B is switched off and D hidden: nothing to the right";
}

TEST_F(NavTest, ATogglePressedFlipsAndASliderStepsAlongItsAxis) {
  RectTransform& box = Box("Check", Root(), {0, 200}, {80, 80});
  box.gameObject().AddComponent<Image>();
  Toggle& toggle = box.gameObject().AddComponent<Toggle>();
  RectTransform& bar = Box("Bar", Root(), {0, 0}, {600, 40});
  bar.gameObject().AddComponent<Image>();
  Slider& slider = bar.gameObject().AddComponent<Slider>();
  // The range is 0 to 50, so a tenth is 5: two steps right take 20 to 30, and one left gives 25.
  slider.SetMaxValue(50);
  slider.SetValue(20);
  int releases = 0;
  slider.onPointerUp.AddListener([&] { ++releases; });
  Frame();
  Press("Down");
  ASSERT_EQ(Focused(), "Check");
  Press("Return");
  EXPECT_TRUE(toggle.isOn());
  Press("Down");
  ASSERT_EQ(Focused(), "Bar");
  Press("Right");
  Press("Right");
  EXPECT_FLOAT_EQ(slider.value(), 30) << "a tenth of the range a press";
  Press("Left");
  EXPECT_FLOAT_EQ(slider.value(), 25);
  EXPECT_EQ(releases, 3) << "each step is a whole finger move";
  // The bar is horizontal, so Left and Right change its value while Up and Down still move the
  // focus.
  Press("Up");
  EXPECT_EQ(Focused(), "Check") << "across its axis a slider lets the focus go";
}

TEST_F(NavTest, APanelOverTheScreenKeepsTheFocusAndGivesItBackWhenItCloses) {
  int opened = 0, closed = 0, under = 0;
  Button& open = MakeButton("Open", Root(), {0, 200}, {200, 100}, &opened);
  MakeButton("Other", Root(), {0, 0}, {200, 100}, &under);
  Image& shade = Shade("Panel");
  MakeButton("Yes", &shade.transform(), {-150, 0}, {200, 100}, nullptr);
  Button& no = MakeButton("No", &shade.transform(), {150, 0}, {200, 100}, &closed);
  // One button is both the panel's starting focus and its back button, so the focus must be moved
  // to Yes before Escape can tell the two roles apart.
  Mark(no, true, true);
  // The panel starts hidden and is switched on from inside Open's click, so the focus has to
  // follow a change made while a key is being handled.
  shade.gameObject().SetActive(false);
  open.onClick.AddListener([&] { shade.gameObject().SetActive(true); });
  no.onClick.AddListener([&] { shade.gameObject().SetActive(false); });
  Frame();
  Press("Down");
  ASSERT_EQ(Focused(), "Open");
  Press("Return");
  EXPECT_EQ(Focused(), "No") << "the panel's first";
  // Nothing of the panel lies below No, so the focus stays there, and Left then reaches Yes.
  Press("Down");
  Press("Left");
  EXPECT_EQ(Focused(), "Yes") << "only the panel's buttons are offered";
  Press("Escape");
  EXPECT_EQ(closed, 1) << "back presses the panel's back button, wherever the focus is";
  EXPECT_EQ(Focused(), "Open");
  // With the panel closed no back button is left on screen, so neither Open nor Other may be
  // pressed in its place.
  Press("Pad B");
  EXPECT_EQ(under, 0);
  EXPECT_EQ(opened, 1) << "no back shown: cancel does nothing";
}

TEST_F(NavTest, PanelsOverPanelsGiveTheFocusBackInTurn) {
  // Main: Settings opens the settings panel, whose Erase opens a question over it.
  Button& settings = MakeButton("Settings", Root(), {-300, 0}, {200, 100}, nullptr);
  Image& panel = ImageBox("Panel", Root(), {300, 0}, {600, 800});
  Button& erase = MakeButton("Erase", &panel.transform(), {0, -200}, {200, 100}, nullptr);
  Button& close = MakeButton("Close", &panel.transform(), {0, 300}, {200, 100}, nullptr);
  Mark(close, true, true);
  Image& question = Shade("Question");
  Button& no = MakeButton("No", &question.transform(), {0, 0}, {200, 100}, nullptr);
  Mark(no, true, true);
  panel.gameObject().SetActive(false);
  question.gameObject().SetActive(false);
  // The panel does not lie over Settings, so the click hides that button. The focus must therefore
  // come back to a widget that was switched off in the meantime.
  settings.onClick.AddListener([&] {
    panel.gameObject().SetActive(true);
    settings.gameObject().SetActive(false);
  });
  close.onClick.AddListener([&] {
    panel.gameObject().SetActive(false);
    settings.gameObject().SetActive(true);
  });
  erase.onClick.AddListener([&] { question.gameObject().SetActive(true); });
  no.onClick.AddListener([&] { question.gameObject().SetActive(false); });
  Frame();
  Press("Down");
  ASSERT_EQ(Focused(), "Settings");
  Press("Return");
  ASSERT_EQ(Focused(), "Close");
  Press("Down");
  ASSERT_EQ(Focused(), "Erase");
  Press("Return");
  ASSERT_EQ(Focused(), "No");
  // Escape answers the question first, and the focus returns to Erase, where it was, not to Close,
  // the panel's marked first. The next Escape then presses Close.
  Press("Escape");
  EXPECT_EQ(Focused(), "Erase");
  Press("Escape");
  EXPECT_EQ(Focused(), "Settings");
}

TEST_F(NavTest, TheBackOfThePanelOnTopIsPressed) {
  int lower = 0, upper = 0;
  Mark(MakeButton("LowerBack", Root(), {-300, 300}, {200, 100}, &lower), false, true);
  // The card covers only part of the screen, so both back buttons are on offer at once and the one
  // drawn later must win.
  Image& card = ImageBox("Card", Root(), {300, 0}, {600, 600});
  Mark(MakeButton("CardBack", &card.transform(), {0, 200}, {200, 100}, &upper), false, true);
  Frame();
  Press("Escape");
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(lower, 0);
  card.gameObject().SetActive(false);
  Press("Escape");
  EXPECT_EQ(lower, 1);
}

TEST_F(NavTest, ABackButtonThatAnswersTheKeyItselfIsPressedOnce) {
  int resumes = 0;
  Image& shade = Shade("Pause");
  Button& resume = MakeButton("Resume", &shade.transform(), {0, 0}, {300, 100}, &resumes);
  Mark(resume, true, true);
  // Escape is now both this button's own key and the navigation's back key, and one press of it
  // may click only once.
  resume.gameObject().AddComponent<KeyButton>().keys = "Escape|Pad Start";
  Frame();
  Press("Escape");
  EXPECT_EQ(resumes, 1);
  // Pad B is not in the button's own list, so this click comes from the navigation alone.
  Press("Pad B");
  EXPECT_EQ(resumes, 2);
}

TEST_F(NavTest, OnlyOverACoverTheKeysAreLeftToTheGameWithoutOne) {
  nav.onlyOverCover = true;
  int drives = 0, resumes = 0;
  // Drive is marked as first and back, so if the navigation took any of the three keys below, the
  // focus or the counter would show it.
  Mark(MakeButton("Drive", Root(), {0, -300}, {200, 100}, &drives), true, true);
  Image& shade = Shade("Pause");
  Button& resume = MakeButton("Resume", &shade.transform(), {0, 0}, {300, 100}, &resumes);
  Mark(resume, true, true);
  shade.gameObject().SetActive(false);
  Frame();
  Press("Down");
  Press("Return");
  Press("Escape");
  EXPECT_EQ(Focused(), "none");
  EXPECT_EQ(drives, 0);
  shade.gameObject().SetActive(true);
  // With a cover on screen the keys work again: Down shows the focus on Resume and Return presses
  // it.
  Press("Down");
  Press("Return");
  EXPECT_EQ(resumes, 1);
  shade.gameObject().SetActive(false);
  // A frame must pass before the navigation notices that the cover has gone.
  Frame();
  EXPECT_FALSE(nav.shown()) << "the panel went: so does the frame";
}

TEST_F(NavTest, WhileATextFieldTakesTypingTheKeysAreLeftToIt) {
  int clicks = 0;
  Button& ok = MakeButton("Ok", Root(), {0, -200}, {200, 100}, &clicks);
  // As a marked back button, Ok would be clicked by Escape if the text field did not hold the
  // keys.
  Mark(ok, true, true);
  RectTransform& well = Box("Field", Root(), {0, 100}, {600, 80});
  well.gameObject().AddComponent<Image>();
  InputField& field = well.gameObject().AddComponent<InputField>();
  Frame();
  field.ActivateInputField();
  Press("Down");
  Press("Escape");
  EXPECT_FALSE(nav.shown());
  EXPECT_EQ(clicks, 0);
  field.DeactivateInputField();
  Press("Escape");
  EXPECT_EQ(clicks, 1);
}

TEST_F(NavTest, AKeyButtonUnderAPanelIsNotPressed) {
  nav.onlyOverCover = true;  // as over the driving controls, which answer their own keys
  int parks = 0;
  Button& park = MakeButton("Park", Root(), {0, -300}, {200, 100}, &parks);
  park.gameObject().AddComponent<KeyButton>().keys = "Return";
  Frame();
  // Without a cover the navigation leaves Return alone, and the button's own key gives exactly one
  // click.
  Press("Return");
  EXPECT_EQ(parks, 1);
  // The shade is made after Park and lies over it, so the same key must no longer reach the
  // button.
  Shade("Pause");
  Press("Return");
  EXPECT_EQ(parks, 1);
}

TEST_F(GridTest, NavigatingAllocatesNothingOnceWarm) {
  Frame();
  // These presses come before the count starts, so that whatever is set up on first use, such as
  // the frame, is already there.
  Press("Down");
  Press("Right");
  AllocationScope scope;
  // Starting from B, the four moves go D, C, A and back to B. Move and Update are called directly,
  // so a whole frame's other work stays out of the count.
  for (NavDirection d : {NavDirection::Down, NavDirection::Left, NavDirection::Up, NavDirection::Right})
    nav.Move(int(d));
  nav.Update();
  EXPECT_EQ(scope.count(), 0u);
  EXPECT_EQ(Focused(), "B");
}

}  // namespace
}  // namespace hh::ui::test
