/*
 * Exercises filled images, sliders, toggles, text fields and buttons in a live world, and compares
 * their state with what their listeners logged. The fixtures derived from UiTest build a widget
 * and attach logging listeners to it, so a test body can check both the final value and the exact
 * order of notifications. Setters are checked right after the call, while touches and keys are
 * only queued and need a stepped frame before anything can be expected of them. The last test
 * covers the UTF-8 helpers alone and needs no world.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "ui/ui_fixture.h"

namespace hh::ui::test {
namespace {

struct FillCase {
  float in;
  float expected;
};

class FillAmountTest : public UiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillAmountTest, IsClampedOnEverySet) {
  Image& image = ImageBox("Gauge", Root(), {0, 0}, {100, 20});
  image.SetFillAmount(GetParam().in);
  EXPECT_FLOAT_EQ(image.fillAmount(), GetParam().expected);
  // By name, as a scene binding or script sets it.
  image.SetFillAmount(0.5f);
  // The 0.5 set just before makes this half independent of the first: a set by name that did
  // nothing would leave 0.5, which none of the cases expects. The value travels as text here, so
  // the clamp has to hold for parsed input too.
  ASSERT_TRUE(image.GetClass().FindField("fillAmount")->set(image, text::FromFloat(GetParam().in), &world));
  EXPECT_FLOAT_EQ(image.fillAmount(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Amounts, FillAmountTest,
                         ::testing::Values(FillCase{-0.5f, 0}, FillCase{0, 0}, FillCase{0.25f, 0.25f},
                                           FillCase{1, 1}, FillCase{2.4f, 1},
                                           FillCase{std::numeric_limits<float>::quiet_NaN(), 0}));

// The listener writes into changes through the captured fixture, so it is added in the constructor
// body, when both members exist. No range is set, which leaves the tests on the default 0 to 1.
struct SliderTest : UiTest {
  Slider& slider = Box("Slider", Root(), {0, 0}, {400, 40}).gameObject().AddComponent<Slider>();
  std::vector<float> changes;
  SliderTest() {
    slider.onValueChanged.AddListener([this](float v) { changes.push_back(v); });
  }
};

struct SliderCase {
  float min, max;
  bool whole;
  float set;
  float expected;
};

class SliderValueTest : public SliderTest, public ::testing::WithParamInterface<SliderCase> {};

// The value goes in last, when both limits and the rounding are in force. For the 10 to 20 case
// the minimum passes the default maximum of 1 until the next line raises it, and the result must
// not suffer from that.
TEST_P(SliderValueTest, ValueIsClampedAndRounded) {
  const SliderCase c = GetParam();
  slider.SetMinValue(c.min);
  slider.SetMaxValue(c.max);
  slider.SetWholeNumbers(c.whole);
  slider.SetValue(c.set);
  EXPECT_FLOAT_EQ(slider.value(), c.expected);
}

// Halves go up: 42.5 gives 43, where rounding to the nearest even number would give 42. With whole
// numbers on, -0.4 rounds to 0 and -7 stops at the minimum, -1.
INSTANTIATE_TEST_SUITE_P(Ranges, SliderValueTest,
                         ::testing::Values(SliderCase{0, 1, false, 0.3f, 0.3f},
                                           SliderCase{0, 1, false, 1.7f, 1}, SliderCase{0, 1, false, -2, 0},
                                           SliderCase{-1, 1, true, 0.6f, 1},
                                           SliderCase{-1, 1, true, -0.4f, 0}, SliderCase{-1, 1, true, -7, -1},
                                           SliderCase{10, 20, false, 0, 10},
                                           SliderCase{0, 100, true, 42.5f, 43}));

// The comparison is made on the clamped value: 3 becomes 1 and notifies, so the following 1 is no
// change. The silent set to 0.2 alters the value but leaves the log at two entries.
TEST_F(SliderTest, NotifiesOnlyWhenTheValueChanges) {
  slider.SetValue(0.5f);
  slider.SetValue(0.5f);
  slider.SetValue(3);  // clamps to 1
  slider.SetValue(1);
  slider.SetValueWithoutNotify(0.2f);
  EXPECT_EQ(changes, (std::vector<float>{0.5f, 1}));
  EXPECT_FLOAT_EQ(slider.value(), 0.2f);
}

// Clearing the log drops the 0.8 entry, so the single 0.5 left at the end comes from the lowered
// maximum alone.
TEST_F(SliderTest, ShrinkingTheRangeReclampsAndNotifies) {
  slider.SetValue(0.8f);
  changes.clear();
  slider.SetMaxValue(0.5f);
  EXPECT_FLOAT_EQ(slider.value(), 0.5f);
  slider.SetMinValue(-1);  // value stays inside: nothing to tell
  EXPECT_EQ(changes, (std::vector<float>{0.5f}));
}

// No frame is stepped here, so SetValue itself has to move the anchors: the upper x anchor of the
// fill and the lower x anchor of the handle both go to 0.25.
TEST_F(SliderTest, MovesFillAndHandleAnchors) {
  RectTransform& fill = CreateUiObject(world, "Fill", &slider.transform());
  RectTransform& handle = CreateUiObject(world, "Handle", &slider.transform());
  slider.fillRect = Ref<RectTransform>(&fill);
  slider.handleRect = Ref<RectTransform>(&handle);
  slider.SetValue(0.25f);
  ExpectNear(fill.anchorMax(), {0.25f, 1});
  ExpectNear(handle.anchorMin(), {0.25f, 0});
  // The image arrives only after fillRect was assigned, so the slider has to notice it at the next
  // SetValue. With a Filled image the value shows as its fill amount.
  Image& filled = fill.gameObject().AddComponent<Image>();
  filled.type = ImageType::Filled;
  slider.SetValue(0.75f);
  EXPECT_FLOAT_EQ(filled.fillAmount(), 0.75f);
}

struct ToggleTest : UiTest {
  // A null log means no listener. The name is captured by value because the listener outlives this
  // call, while the log is captured by pointer and must stay alive as long as the toggle can
  // notify.
  Toggle& MakeToggle(const std::string& name, Vector2 pos, std::vector<std::string>* log) {
    Toggle& t = ImageBox(name, Root(), pos, {60, 60}).gameObject().AddComponent<Toggle>();
    if (log)
      t.onValueChanged.AddListener([log, name](bool on) { log->push_back(name + (on ? ":on" : ":off")); });
    return t;
  }
  std::vector<std::string> log;
};

// The repeated on and the silent on add nothing to the log, yet the silent one still changes the
// state, so the toggle ends on after a last logged entry of off.
TEST_F(ToggleTest, NotifiesEachChangeOnce) {
  Toggle& t = MakeToggle("Audio", {0, 0}, &log);
  t.SetIsOn(true);
  t.SetIsOn(true);
  t.SetIsOn(false);
  t.SetIsOnWithoutNotify(true);
  EXPECT_EQ(log, (std::vector<std::string>{"Audio:on", "Audio:off"}));
  EXPECT_TRUE(t.isOn());
}

TEST_F(ToggleTest, ClickFlipsItAndCheckmarkFollows) {
  Toggle& t = MakeToggle("Music", {0, 0}, &log);
  Image& check = ImageBox("Check", &t.transform(), {0, 0}, {40, 40});
  t.graphic = Ref<Graphic>(&check);
  // The toggle is already off, so this logs nothing; the log expected at the end starts with the
  // first tap.
  t.SetIsOn(false);
  Tap(CenterOf(t));
  EXPECT_TRUE(t.isOn());
  EXPECT_FLOAT_EQ(check.drawColor().a, 1);
  Tap(CenterOf(check));  // the check mark bubbles up to its toggle
  EXPECT_FALSE(t.isOn());
  EXPECT_FLOAT_EQ(check.drawColor().a, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"Music:on", "Music:off"}));
}

// Switching one toggle on turns the other off first, so "Buttons:off" comes before "Str:on". Both
// attempts to switch off the last one, by code and by tap, are refused without a log entry.
TEST_F(ToggleTest, GroupKeepsExactlyOneOn) {
  ToggleGroup& group = world.CreateObject("Group").AddComponent<ToggleGroup>();
  Toggle& a = MakeToggle("Buttons", {-100, 0}, &log);
  Toggle& b = MakeToggle("Str", {100, 0}, &log);
  a.group = Ref<ToggleGroup>(&group);
  b.group = Ref<ToggleGroup>(&group);
  a.SetIsOn(true);
  b.SetIsOn(true);
  EXPECT_FALSE(a.isOn());
  EXPECT_EQ(group.ActiveToggle(), &b);
  b.SetIsOn(false);  // the last one on stays on
  EXPECT_TRUE(b.isOn());
  Tap(CenterOf(b));
  EXPECT_TRUE(b.isOn());
  Tap(CenterOf(a));
  EXPECT_TRUE(a.isOn());
  EXPECT_FALSE(b.isOn());
  EXPECT_EQ(log, (std::vector<std::string>{"Buttons:on", "Buttons:off", "Str:on", "Str:off", "Buttons:on"}));
}

TEST_F(ToggleTest, GroupThatAllowsSwitchOffLetsTheLastGo) {
  ToggleGroup& group = world.CreateObject("Group").AddComponent<ToggleGroup>();
  group.allowSwitchOff = true;
  Toggle& a = MakeToggle("A", {0, 0}, nullptr);
  a.group = Ref<ToggleGroup>(&group);
  a.SetIsOn(true);
  a.SetIsOn(false);
  EXPECT_FALSE(a.isOn());
  EXPECT_FALSE(group.AnyTogglesOn());
}

// Members are built in declaration order, and label needs the transform of field, so field has to
// come first. The field spans x 760 to 1160 on the screen, which leaves the point (50, 50) empty
// for tapping outside it.
struct InputFieldTest : UiTest {
  InputField& field = ImageBox("Name", Root(), {0, 200}, {400, 60}).gameObject().AddComponent<InputField>();
  Text& label = Box("Label", &field.transform(), {0, 0}, {380, 50}).gameObject().AddComponent<Text>();
  std::vector<std::string> changes, ends;
  InputFieldTest() {
    field.textComponent = Ref<Text>(&label);
    field.onValueChanged.AddListener([this](std::string s) { changes.push_back(s); });
    field.onEndEdit.AddListener([this](std::string s) { ends.push_back(s); });
  }
};

// "ağaç" is four characters in six bytes, as "ğ" and "ç" take two each. At the limit an append
// changes nothing and does not notify. Backspace removes the whole "ç", moving the caret from 6 to
// 4, and of "çöz" only the first character then fits.
TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes) {
  field.SetCharacterLimit(4);
  field.SetText("ağaçlar");
  EXPECT_EQ(field.text(), "ağaç");
  EXPECT_EQ(label.text, "ağaç");
  field.AppendText("x");
  EXPECT_EQ(field.text(), "ağaç");
  EXPECT_EQ(changes, (std::vector<std::string>{"ağaç"}));
  field.Backspace();
  EXPECT_EQ(field.text(), "ağa");
  EXPECT_EQ(field.caretPosition(), 4);  // "a" + two-byte "ğ" + "a"
  field.AppendText("çöz");
  EXPECT_EQ(field.text(), "ağaç");
}

TEST_F(InputFieldTest, AppendsAtTheCaretAndNotifiesOnlyChanges) {
  field.SetText("Truck");
  field.SetText("Truck");
  field.SetCaretPosition(0);
  field.AppendText("Big ");
  EXPECT_EQ(field.text(), "Big Truck");
  EXPECT_EQ(field.caretPosition(), 4);
  // A caret beyond the end is pulled back to the length of "Big Truck", 9 bytes.
  field.SetCaretPosition(100);
  EXPECT_EQ(field.caretPosition(), 9);
  EXPECT_EQ(changes, (std::vector<std::string>{"Truck", "Big Truck"}));
}

TEST_F(InputFieldTest, PressFocusesAndPressingElsewhereEndsTheEdit) {
  Tap(CenterOf(field));
  EXPECT_TRUE(field.isFocused());
  field.AppendText("Ali");
  Tap({50, 50});  // empty screen
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"Ali"}));
  // The second edit types nothing, yet Return still ends it and is reported, so ends reaches two
  // entries.
  Tap(CenterOf(field));
  world.input.QueueKey("Return", true);
  Frame();
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ends.size(), 2u);
}

TEST_F(InputFieldTest, NonInteractableFieldIgnoresTyping) {
  field.interactable = false;
  Tap(CenterOf(field));
  EXPECT_FALSE(field.isFocused());
  field.AppendText("x");
  EXPECT_EQ(field.text(), "");
  field.SetText("set by code");  // code may still fill it
  EXPECT_EQ(field.text(), "set by code");
}

// References inside the copied object must point into the copy, as its target graphic does, while
// the binding to the slider outside still reaches the same slider.
TEST_F(UiTest, InstantiatedButtonClicksOnItsOwnCopy) {
  int clicks = 0;
  Button& source = MakeButton("Source", Root(), {-300, 0}, {120, 60}, nullptr);
  Slider& target = ImageBox("Target", Root(), {0, 300}, {200, 40}).gameObject().AddComponent<Slider>();
  source.onClick.AddPersistent(target, "SetValue", Arg::Float(0.75f));
  source.onClick.AddListener([&] { ++clicks; });  // runtime listeners stay with the source
  GameObject& copy = world.Instantiate(source.gameObject(), Root());
  // Moved to x 300, the 120 wide copy no longer covers the source at -300, so each tap reaches
  // just one of them.
  copy.GetComponent<RectTransform>()->SetAnchoredPosition({300, 0});
  Button* clone = copy.GetComponent<Button>();
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->targetGraphic.get(), copy.GetComponent<Image>());
  EXPECT_FALSE(clone->isPointerDown());
  Tap(CenterOf(*clone));
  EXPECT_EQ(clicks, 0);
  EXPECT_FLOAT_EQ(target.value(), 0.75f);  // the persistent binding came along
  Tap(CenterOf(source));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, SliderEventsReachBoundOperationsByName) {
  Slider& lever = ImageBox("Lever", Root(), {0, 0}, {400, 40}).gameObject().AddComponent<Slider>();
  Slider& mirror = ImageBox("Mirror", Root(), {0, 200}, {400, 40}).gameObject().AddComponent<Slider>();
  lever.onValueChanged.AddPersistentDynamic(mirror, "SetValue");
  EventTrigger& trigger = lever.gameObject().AddComponent<EventTrigger>();
  trigger.onPointerUp.AddPersistent(lever, "SetValue", Arg::Float(0));  // springs back on release
  // The lever is 400 wide, so 100 right of its centre is 300 / 400 = 0.75. The dynamic binding
  // hands that value on to the mirror, while the trigger on release passes its fixed 0.
  Down(0, CenterOf(lever) + Vector2{100, 0});
  Frame();
  EXPECT_FLOAT_EQ(lever.value(), 0.75f);
  EXPECT_FLOAT_EQ(mirror.value(), 0.75f);
  Up(0, CenterOf(lever) + Vector2{100, 0});
  Frame();
  EXPECT_FLOAT_EQ(lever.value(), 0);
  EXPECT_FLOAT_EQ(mirror.value(), 0);
}

// "ğ" occupies bytes 1 and 2, so two characters of "ağaç" take 3 bytes, and stepping back from 3
// lands on 1, not inside the letter. Too large a count stops at the end of the string, and
// stepping back from 0 stays at 0.
TEST(Utf8, BoundariesAndCounts) {
  EXPECT_EQ(utf8::CountCharacters("ağaç"), 4);
  EXPECT_EQ(utf8::PrefixBytes("ağaç", 2), 3u);
  EXPECT_EQ(utf8::PrefixBytes("ab", 5), 2u);
  EXPECT_EQ(utf8::PreviousBoundary("ağ", 3), 1u);
  EXPECT_EQ(utf8::PreviousBoundary("", 0), 0u);
}

}  // namespace
}  // namespace hh::ui::test
