/*
 * Checks a UI element that slides in from off screen and a label that counts up to its number, by
 * stepping a fixture world frame by frame and reading positions, flags and text. Sliding elements
 * are built inactive, configured, and then activated, because activation is what places them off
 * screen. From there a slide moves at 4000 units per second, may be held back by a predecessor,
 * and on arrival may start a counting child. The slide's ended flag then waits for that child.
 * Expected times are distance divided by speed, plus some slack.
 */
#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "shell/anim_fixture.h"
#include "shell/ubo_button_slide_animation.h"
#include "shell/ubo_count_animation.h"

namespace hh {
namespace {

using SlideFrom = Ubo_ButtonSlideAnimation::SlideFrom;

class SlideCountTest : public test::AnimFixture {
 protected:
  // Leaves the object inactive so that a test can still set a predecessor or a sound before
  // SetActive(true) starts the slide.
  Ubo_ButtonSlideAnimation& Slide(const char* name, SlideFrom from, Vector2 home) {
    GameObject& o = Element(name, home, false);
    Ubo_ButtonSlideAnimation& s = o.AddComponent<Ubo_ButtonSlideAnimation>();
    s.slideFrom = from;
    s.actWhenEnabled = true;
    return s;
  }
  ui::Text& Label(GameObject& o, const char* text) {
    ui::Text& t = o.AddComponent<ui::Text>();
    t.text = text;
    return t;
  }
};

// The start replaces one coordinate and keeps the other: with home at (300, 200), Left begins at x
// = -2000, not at 300 - 2000.
struct OffsetCase {
  SlideFrom from;
  Vector2 start;
};

class SlideOffsetTest : public SlideCountTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(SlideOffsetTest, StartsOffScreenAndArrivesHome) {
  const OffsetCase c = GetParam();
  Ubo_ButtonSlideAnimation& s = Slide("Button", c.from, {300, 200});
  GameObject& o = s.gameObject();
  o.SetActive(true);
  EXPECT_FLOAT_EQ(At(o).x, c.start.x);
  EXPECT_FLOAT_EQ(At(o).y, c.start.y);
  EXPECT_FLOAT_EQ(s.originalPosition.x, 300);
  // The longest trip is the one from the left, 2300 units at 4000 per second or 0.575 s, so 0.8 s
  // is enough for the four sides.
  RunSeconds(0.8);
  EXPECT_TRUE(s.endedAnimation);
  EXPECT_FLOAT_EQ(At(o).x, 300);
  EXPECT_FLOAT_EQ(At(o).y, 200);
}

INSTANTIATE_TEST_SUITE_P(Sides, SlideOffsetTest,
                         ::testing::Values(OffsetCase{SlideFrom::Left, {-2000, 200}},
                                           OffsetCase{SlideFrom::Right, {2000, 200}},
                                           OffsetCase{SlideFrom::Top, {300, 1000}},
                                           OffsetCase{SlideFrom::Buttom, {300, -1000}}));

TEST_F(SlideCountTest, MovesAtFourThousandUnitsPerSecondInAStraightLine) {
  Ubo_ButtonSlideAnimation& s = Slide("Button", SlideFrom::Right, {0, 0});
  s.gameObject().SetActive(true);
  Run(6);  // 0.1 s
  // 0.1 s at 4000 units per second covers 400 units, so x should be near 1600.
  EXPECT_NEAR(At(s.gameObject()).x, 2000 - 400, 1.0f);
  EXPECT_FLOAT_EQ(At(s.gameObject()).y, 0);
}

TEST_F(SlideCountTest, RightSlideWaitsUntilItsPredecessorIsHome) {
  Ubo_ButtonSlideAnimation& first = Slide("First", SlideFrom::Left, {0, 100});
  Ubo_ButtonSlideAnimation& second = Slide("Second", SlideFrom::Right, {0, -100});
  second.playWhenThisEnds = Ref<Ubo_ButtonSlideAnimation>(&first);
  first.gameObject().SetActive(true);
  second.gameObject().SetActive(true);
  // Single frames are stepped to catch the exact frame of arrival. The cap of 100 frames ends the
  // loop if the first slide never finishes, and the ASSERT after it reports that.
  for (int frame = 0; frame < 100 && !first.endedAnimation; ++frame) {
    Run(1);
    // Tested again after the step, because the second slide already moves in the frame in which
    // the first one ends.
    if (!first.endedAnimation) {
      ASSERT_FLOAT_EQ(At(second.gameObject()).x, 2000) << "moved before its predecessor";
    }
  }
  ASSERT_TRUE(first.endedAnimation);
  EXPECT_LT(At(second.gameObject()).x, 2000) << "starts in the frame its predecessor arrives";
  RunSeconds(0.6);
  EXPECT_TRUE(second.endedAnimation);
  EXPECT_FLOAT_EQ(At(second.gameObject()).x, 0);
}

TEST_F(SlideCountTest, ChainedSlidesPlayOneAfterTheOtherEachWithItsOwnSound) {
  Ubo_ButtonSlideAnimation& first = Slide("First", SlideFrom::Left, {0, 100});
  Ubo_ButtonSlideAnimation& second = Slide("Second", SlideFrom::Right, {0, -100});
  AudioSource& firstSound = Source(first.gameObject());
  AudioSource& secondSound = Source(second.gameObject());
  first.slidingAudioSource = Ref<AudioSource>(&firstSound);
  second.slidingAudioSource = Ref<AudioSource>(&secondSound);
  second.playWhenThisEnds = Ref<Ubo_ButtonSlideAnimation>(&first);
  first.gameObject().SetActive(true);
  second.gameObject().SetActive(true);
  Run(3);
  EXPECT_TRUE(firstSound.isPlaying());
  EXPECT_FALSE(secondSound.isPlaying()) << "the second sound waits for its own movement";
  // About 0.55 s have now passed. The first slide needed 0.5 s for its 2000 units, so the second
  // has just begun and its source is the one that should be heard.
  RunSeconds(0.5);
  EXPECT_TRUE(first.endedAnimation);
  EXPECT_FALSE(firstSound.isPlaying());
  EXPECT_TRUE(secondSound.isPlaying());
  RunSeconds(0.6);
  EXPECT_TRUE(second.endedAnimation);
  EXPECT_FALSE(secondSound.isPlaying());
}

TEST_F(SlideCountTest, NoSoundWhenPlaySoundIsOff) {
  Ubo_ButtonSlideAnimation& s = Slide("Button", SlideFrom::Top, {0, 0});
  AudioSource& sound = Source(s.gameObject());
  s.slidingAudioSource = Ref<AudioSource>(&sound);
  s.playSound = false;
  s.gameObject().SetActive(true);
  Run(3);
  EXPECT_FALSE(sound.isPlaying());
}

TEST_F(SlideCountTest, SlideWithoutActWhenEnabledDisablesItselfOnceHome) {
  GameObject& o = Element("Button", {50, 0}, false);
  Ubo_ButtonSlideAnimation& s = o.AddComponent<Ubo_ButtonSlideAnimation>();
  s.slideFrom = SlideFrom::Buttom;
  // actWhenEnabled keeps its default here, so activation places the button off screen without
  // starting it.
  o.SetActive(true);
  Run(5);
  EXPECT_FLOAT_EQ(At(o).y, -1000) << "waits off screen for Animate";
  s.Animate();
  // The 1000 units from below take 0.25 s.
  RunSeconds(0.4);
  EXPECT_TRUE(s.endedAnimation);
  EXPECT_FALSE(s.enabled());
  EXPECT_FLOAT_EQ(At(o).y, 0);
}

TEST_F(SlideCountTest, GetNumberRemembersTheValueAndShowsZero) {
  GameObject& o = Element("Pay", {0, 0});
  ui::Text& t = Label(o, "2500");
  // Added after the label, since the component picks up the text component and its string as soon
  // as it is added.
  Ubo_CountAnimation& c = o.AddComponent<Ubo_CountAnimation>();
  EXPECT_EQ(c.originalText, "2500");
  EXPECT_EQ(c.text.get(), &t);
  c.GetNumber();
  EXPECT_FLOAT_EQ(c.originalValue, 2500);
  EXPECT_EQ(t.text, "0");
  Run(10);
  EXPECT_EQ(t.text, "0") << "nothing counts before it is armed";
}

struct ParseCase {
  const char* text;
  bool ok;
  float value;
};

class CountParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CountParseTest, ReadsNumbersAsWritten) {
  const ParseCase c = GetParam();
  float v = -99;
  EXPECT_EQ(Ubo_CountAnimation::ParseNumber(c.text, v), c.ok) << c.text;
  // On a failed parse the output value is left unchecked, so callers should rely on the return
  // value alone.
  if (c.ok) {
    EXPECT_FLOAT_EQ(v, c.value) << c.text;
  }
}

// Surrounding blanks, thousands commas and a sign are accepted. A currency mark, trailing letters
// or an empty string reject the whole text; "12abc" does not yield 12.
INSTANTIATE_TEST_SUITE_P(Texts, CountParseTest,
                         ::testing::Values(ParseCase{"2500", true, 2500}, ParseCase{"  2,500 ", true, 2500},
                                           ParseCase{"-12.5", true, -12.5f}, ParseCase{"+7", true, 7},
                                           ParseCase{"1,234,567.25", true, 1234567.25f},
                                           ParseCase{"", false, 0}, ParseCase{"$40", false, 0},
                                           ParseCase{"12abc", false, 0}));

TEST_F(SlideCountTest, SlideWithCountingChildEndsWhenTheCountingEnds) {
  Ubo_ButtonSlideAnimation& row = Slide("Row", SlideFrom::Right, {0, 0});
  // Being a child of the row is the one link between the counter and the slide; no reference to it
  // is set on the row.
  GameObject& value = Element("Value", {0, 0}, true, &row.transform());
  ui::Text& t = Label(value, "1500");
  Ubo_CountAnimation& count = value.AddComponent<Ubo_CountAnimation>();
  AudioSource& tick = Source(value);
  count.countingAudioSource = Ref<AudioSource>(&tick);
  count.GetNumber();
  row.gameObject().SetActive(true);
  RunSeconds(0.55);
  EXPECT_FLOAT_EQ(At(row.gameObject()).x, 0);
  EXPECT_TRUE(count.actNow);
  EXPECT_FALSE(row.endedAnimation) << "home, but the counting is not done";
  RunSeconds(0.75);
  EXPECT_TRUE(tick.isPlaying());
  // 1.3 s have passed, 0.8 s of them counting. At 1000 per second that gives 800, and 40 allows
  // for about two frames of offset.
  EXPECT_NEAR(count.targetValue, 800, 40);  // counting since the row arrived at 0.5 s
  EXPECT_FALSE(row.endedAnimation);
  // Counting to 1500 takes 1.5 s from the arrival at 0.5 s, so it ends near 2.0 s; this step
  // reaches 2.2 s.
  RunSeconds(0.9);
  EXPECT_TRUE(count.endedAnimation);
  EXPECT_FALSE(count.enabled());
  EXPECT_TRUE(row.endedAnimation);
  EXPECT_FALSE(tick.isPlaying());
  // The running value may stop up to kArrived away from the goal, while the label must show the
  // exact number.
  EXPECT_NEAR(count.targetValue, 1500, Ubo_CountAnimation::kArrived);
  EXPECT_EQ(t.text, "1500");
}

TEST_F(SlideCountTest, CountingShowsTheClimbingNumber) {
  GameObject& o = Element("Pay", {0, 0});
  ui::Text& t = Label(o, "2,000");
  Ubo_CountAnimation& c = o.AddComponent<Ubo_CountAnimation>();
  c.GetNumber();
  c.Count();
  RunSeconds(1.0);
  // stof stops at a comma and would read "1,016" as 1, so this also requires the running number to
  // be written without separators.
  EXPECT_NEAR(std::stof(t.text), 1000, 40);
  RunSeconds(1.1);
  EXPECT_EQ(t.text, "2,000") << "ends on the text as it was written";
}

}  // namespace
}  // namespace hh
