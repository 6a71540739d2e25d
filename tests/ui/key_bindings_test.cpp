// Key lists for controls, and the key components that press buttons and step sliders.
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/key_alternatives.h"
#include "platform/ui/key_bindings.h"
#include "ui/alloc_counter.h"
#include "ui/ui_fixture.h"

namespace hh::ui::test {
namespace {

// Each case holds one key and asks about one list; expected serves both the held and the down
// query, which agree in the first sample after a press.
struct ListCase {
  const char* names;
  const char* held;
  bool expected;
};

class KeyListTest : public ::testing::TestWithParam<ListCase> {};

// The key goes down and nothing is released, so the up query must be false in every case,
// including those where the list matches.
TEST_P(KeyListTest, MatchesAnyNameOfTheList) {
  Input in;
  in.QueueKey(GetParam().held, true);
  in.Sample();
  EXPECT_EQ(AnyKeyHeld(in, GetParam().names), GetParam().expected) << GetParam().names;
  EXPECT_EQ(AnyKeyDown(in, GetParam().names), GetParam().expected) << GetParam().names;
  EXPECT_FALSE(AnyKeyUp(in, GetParam().names));
}

// A name matches as a whole between bars, ignoring case and outer spaces: "pad rt" finds "Pad RT"
// and "| W |" finds W, but "Pad" and "U" find nothing. Spaces inside a name belong to it, and a
// list of empty names matches no key.
INSTANTIATE_TEST_SUITE_P(
    Lists, KeyListTest,
    ::testing::Values(ListCase{"W|Up|Pad RT", "W", true}, ListCase{"W|Up|Pad RT", "Up", true},
                      ListCase{"W|Up|Pad RT", "Pad RT", true}, ListCase{"W|Up|Pad RT", "pad rt", true},
                      ListCase{"Space", "Space", true}, ListCase{"W|Up|Pad RT", "Pad", false},
                      ListCase{"W|Up", "U", false}, ListCase{"Pad Left Stick Left", "Pad Left", false},
                      ListCase{"", "W", false}, ListCase{"||", "W", false}, ListCase{"| W |", "W", true},
                      ListCase{"Left Ctrl|A", "Left Ctrl", true}));

TEST(KeyList, DownAndUpLastOneFrameWhileHeldLasts) {
  Input in;
  in.QueueKey("Pad RT", true);
  in.Sample();
  EXPECT_TRUE(AnyKeyDown(in, "W|Pad RT"));
  // Sampling with nothing queued ends the down edge but leaves the key held, so each edge lives
  // from one Sample to the next.
  in.Sample();
  EXPECT_FALSE(AnyKeyDown(in, "W|Pad RT"));
  EXPECT_TRUE(AnyKeyHeld(in, "W|Pad RT"));
  in.QueueKey("Pad RT", false);
  in.Sample();
  EXPECT_TRUE(AnyKeyUp(in, "W|Pad RT"));
  EXPECT_FALSE(AnyKeyHeld(in, "W|Pad RT"));
  in.Sample();
  EXPECT_FALSE(AnyKeyUp(in, "W|Pad RT"));
}

TEST(KeyList, AUsedPressIsHiddenFromLaterReadersButStaysHeld) {
  Input in;
  in.QueueKey("Return", true);
  in.QueueKey("Pad A", true);
  in.Sample();
  // The lower-case "return" must reach the same key as "Return", and one call uses up the press of
  // both keys in the list.
  UseKeysDown(in, "return|Pad A");
  EXPECT_FALSE(AnyKeyDown(in, "Return|Pad A"));
  EXPECT_TRUE(AnyKeyHeld(in, "Return"));
  EXPECT_TRUE(AnyKeyHeld(in, "Pad A"));
}

TEST(KeyList, LooksUpWithoutAllocating) {
  Input in;
  in.QueueKey("Pad Left Stick Left", true);
  in.Sample();
  // Each flag starts at the opposite of its expected answer, so a lookup that left it alone would
  // fail below.
  bool held = false, down = false, up = true;
  {
    // The scope encloses the lookups and reads its count before any other expectation runs. "Pad
    // Left Stick Left" has 19 characters, more than libstdc++ keeps inside a std::string, so a
    // copy of it would reach the heap.
    AllocationScope probe;
    held = AnyKeyHeld(in, "Left|A|Pad Left Stick Left");
    down = AnyKeyDown(in, "Left|A|Pad Left Stick Left");
    up = AnyKeyUp(in, "Left|A|Pad Left Stick Left");
    EXPECT_EQ(probe.count(), 0u);
  }
  EXPECT_TRUE(held);
  EXPECT_TRUE(down);
  EXPECT_FALSE(up);
}

// Members are built in the order they are declared: clicks must come before button, which is
// handed its address, and button before keys, which is added to its object.
struct KeyButtonTest : UiTest {
  int clicks = 0;
  Button& button = MakeButton("Cam", Root(), {0, 0}, {100, 60}, &clicks);
  KeyButton& keys = button.gameObject().AddComponent<KeyButton>();
  KeyButtonTest() { keys.keys = "C|Pad Back"; }
  void Key(const char* name, bool down) { world.input.QueueKey(name, down); }
};

TEST_F(KeyButtonTest, EachPressClicksOnceAndAHeldKeyDoesNotRepeat) {
  Frame();
  Key("C", true);
  Frame();
  EXPECT_EQ(clicks, 1);
  Frame();
  Frame();
  EXPECT_EQ(clicks, 1) << "held";
  Key("C", false);
  Frame();
  EXPECT_EQ(clicks, 1) << "released";
  // C is already up here, so the second name of the list makes a fresh press of its own and the
  // count goes from 1 to 2.
  Key("Pad Back", true);
  Frame();
  EXPECT_EQ(clicks, 2) << "the pad's key";
}

// Both names go down within one frame, and the list counts as a single press: one click, not two.
TEST_F(KeyButtonTest, TwoKeysOfTheListInOneFrameClickOnce) {
  Key("C", true);
  Key("Pad Back", true);
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(KeyButtonTest, OtherKeysAndDisabledButtonsDoNotClick) {
  Key("X", true);
  Frame();
  EXPECT_EQ(clicks, 0);
  // C is in the list, so only the interactable flag can keep this press from clicking.
  button.interactable = false;
  Key("C", true);
  Frame();
  EXPECT_EQ(clicks, 0) << "a finger could not click it either";
}

// The slider has three places, -1, 0 and 1, and starts in the middle. The listeners are added
// after the range and value are set, so changes, releasedAt and downs hold only what the keys
// cause.
struct KeySliderTest : UiTest {
  Slider& slider = Box("Lever", Root(), {0, 0}, {60, 300}).gameObject().AddComponent<Slider>();
  KeySlider& keys = slider.gameObject().AddComponent<KeySlider>();
  std::vector<float> changes;
  std::vector<float> releasedAt;
  int downs = 0;
  KeySliderTest() {
    slider.SetWholeNumbers(true);
    slider.SetMinValue(-1);
    slider.SetMaxValue(1);
    slider.SetValueWithoutNotify(0);
    keys.upKeys = "E|Pad RB";
    keys.downKeys = "Q|Pad LB";
    slider.onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    slider.onPointerDown.AddListener([this] { ++downs; });
    // The value is read at the moment of release, which lets a test tell whether the step came
    // before or after it.
    slider.onPointerUp.AddListener([this] { releasedAt.push_back(slider.value()); });
  }
  // One frame sees the key go down and the next sees it come up. Without the release, a second
  // Press of the same key would be no new press.
  void Press(const char* name) {
    world.input.QueueKey(name, true);
    Frame();
    world.input.QueueKey(name, false);
    Frame();
  }
};

TEST_F(KeySliderTest, StepsWithinTheRangeAndNotifiesEachChange) {
  Press("Q");
  EXPECT_EQ(slider.value(), -1);
  Press("Pad LB");
  EXPECT_EQ(slider.value(), -1) << "clamped at the bottom";
  Press("E");
  Press("Pad RB");
  Press("E");
  EXPECT_EQ(slider.value(), 1) << "clamped at the top";
  // Five presses take the value 0, -1, -1, 0, 1, 1. The two clamped ones change nothing, so only
  // three notifications arrive.
  EXPECT_EQ(changes, (std::vector<float>{-1, 0, 1}));
}

TEST_F(KeySliderTest, EveryStepIsAWholePressAndReleaseAfterTheNewValue) {
  Press("Q");
  // This step is clamped at -1, yet it still has to send its own pointer down and up.
  Press("Q");
  EXPECT_EQ(downs, 2);
  EXPECT_EQ(releasedAt, (std::vector<float>{-1, -1})) << "the release sees the stepped value";
}

TEST_F(KeySliderTest, HeldKeyStepsOnceAndOppositeKeysCancel) {
  world.input.QueueKey("E", true);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(slider.value(), 1);
  world.input.QueueKey("E", false);
  Frame();
  // From 1, an E step would be clamped and a following Q step would give 0, so the two must cancel
  // before either is applied.
  world.input.QueueKey("Q", true);
  world.input.QueueKey("E", true);
  Frame();
  EXPECT_EQ(slider.value(), 1);
  EXPECT_EQ(changes, (std::vector<float>{1}));
}

TEST_F(KeySliderTest, StepSizeIsTheFieldsAndDisabledSlidersStayPut) {
  slider.SetWholeNumbers(false);
  slider.SetMinValue(0);
  keys.step = 0.25f;
  Press("E");
  Press("E");
  EXPECT_FLOAT_EQ(slider.value(), 0.5f);
  // The third press must leave no trace: the value stays at two steps of 0.25, and no third
  // release is recorded.
  slider.interactable = false;
  Press("E");
  EXPECT_FLOAT_EQ(slider.value(), 0.5f);
  EXPECT_EQ(releasedAt.size(), 2u);
}

TEST_F(KeySliderTest, FieldsAreBoundByName) {
  const ClassInfo& info = keys.GetClass();
  ASSERT_NE(info.FindField("upKeys"), nullptr);
  // The setter takes text and replaces the whole list "Q|Pad LB"; the step is likewise parsed from
  // "1". The press below then works from the values written by name.
  ASSERT_TRUE(info.FindField("downKeys")->set(keys, "Pad LB", &world));
  ASSERT_TRUE(info.FindField("step")->set(keys, "1", &world));
  Press("Pad LB");
  EXPECT_EQ(slider.value(), -1);
}

}  // namespace
}  // namespace hh::ui::test
