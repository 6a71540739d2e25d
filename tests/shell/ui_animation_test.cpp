/*
 * Checks a panel animation that grows from zero to its authored scale on opening and shrinks away
 * on closing. Opening is triggered by activation or by Animate, and may wait for a button slide to
 * end; closing runs on a given object, deactivates it and leaves it ready to open again. Both are
 * driven by a tween system in the world, so the tests also cover reopening midway, closing during
 * a pop-in and destroying the panel while a tween runs. The speed field is a duration in seconds,
 * so larger values are slower.
 */
#include <gtest/gtest.h>

#include "shell/anim_fixture.h"
#include "shell/ubo_button_slide_animation.h"
#include "shell/ubo_ui_animation.h"

namespace hh {
namespace {

using SlideFrom = Ubo_UI_Animation::SlideFrom;

class UiAnimationTest : public test::AnimFixture {
 protected:
  // An inactive panel with an authored scale and a pop-in that runs whenever it opens.
  Ubo_UI_Animation& Panel(SlideFrom from, float speed = 0.2f) {
    GameObject& panel = Element("Panel", {120, -40}, false);
    // The scale differs between axes so that a pop-in ending at a uniform size would fail.
    panel.transform().SetLocalScale({2, 2, 1});
    Ubo_UI_Animation& a = panel.AddComponent<Ubo_UI_Animation>();
    a.slideFrom = from;
    a.actWhenEnabled = true;
    a.speed = speed;
    return a;
  }
};

TEST_F(UiAnimationTest, ScalePopInGrowsFromNothingToAuthoredSizeInAboutSpeedSeconds) {
  Ubo_UI_Animation& a = Panel(SlideFrom::Scale, 0.2f);
  GameObject& panel = a.gameObject();
  panel.SetActive(true);
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, 0) << "opens at zero size";
  EXPECT_FLOAT_EQ(a.originalLocalScale.x, 2);
  RunSeconds(0.1);
  const float halfway = panel.transform().localScale().x;
  // The bounds are loose on purpose: the test requires growth to be under way, not a particular
  // easing curve.
  EXPECT_GT(halfway, 0.2f);
  EXPECT_LT(halfway, 2.0f);
  EXPECT_FALSE(a.endedAnimation);
  // 0.22 s in total, just over one frame more than the 0.2 s duration.
  RunSeconds(0.12);
  EXPECT_TRUE(a.endedAnimation);
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, 2);
  EXPECT_FLOAT_EQ(panel.transform().localScale().y, 2);
  EXPECT_FLOAT_EQ(panel.transform().localScale().z, 1);
}

TEST_F(UiAnimationTest, ReopeningRunsThePopInAgainFromZero) {
  Ubo_UI_Animation& a = Panel(SlideFrom::Scale, 0.1f);
  GameObject& panel = a.gameObject();
  panel.SetActive(true);
  // The panel is closed while its scale is only partly grown. Taking that scale as the authored
  // one on reopening would make the pop-in end below 2.
  RunSeconds(0.05);  // closed again mid-way
  panel.SetActive(false);
  Run(3);
  panel.SetActive(true);
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, 0);
  EXPECT_FALSE(a.endedAnimation);
  RunSeconds(0.12);
  EXPECT_TRUE(a.endedAnimation);
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, 2);
}

TEST_F(UiAnimationTest, LeftPopInNeverMovesOrResizes) {
  Ubo_UI_Animation& a = Panel(SlideFrom::Left, 0.1f);
  GameObject& panel = a.gameObject();
  panel.SetActive(true);
  // Twelve frames are 0.2 s, twice the duration, so the whole run and the time after it are
  // checked. Left has no visible effect, yet it must still set the ended flag that others may wait
  // for.
  for (int i = 0; i < 12; ++i) {
    Run(1);
    EXPECT_FLOAT_EQ(At(panel).x, 120);
    EXPECT_FLOAT_EQ(At(panel).y, -40);
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, 2);
  }
  EXPECT_TRUE(a.endedAnimation);
}

TEST_F(UiAnimationTest, PopInWaitsForItsPredecessorSlide) {
  GameObject& button = Element("Button", {0, 0});
  Ubo_ButtonSlideAnimation& slide = button.AddComponent<Ubo_ButtonSlideAnimation>();
  Ubo_UI_Animation& a = Panel(SlideFrom::Scale, 0.1f);
  a.playWhenThisEnds = Ref<Ubo_ButtonSlideAnimation>(&slide);
  a.gameObject().SetActive(true);
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(a.transform().localScale().x, 0) << "the slide was never armed";
  slide.Animate();
  RunSeconds(0.55);  // 2000 units at 4000 per second
  EXPECT_TRUE(slide.endedAnimation);
  // The slide arrives 0.5 s after Animate and the pop-in then takes 0.1 s, so it is done by about
  // 0.6 s of the 0.7 s run here.
  RunSeconds(0.15);
  EXPECT_TRUE(a.endedAnimation);
  EXPECT_FLOAT_EQ(a.transform().localScale().x, 2);
}

TEST_F(UiAnimationTest, ArmedByAnimateWithoutActWhenEnabled) {
  GameObject& badge = Element("Badge", {0, 0}, false);
  Ubo_UI_Animation& a = badge.AddComponent<Ubo_UI_Animation>();
  a.slideFrom = SlideFrom::Scale;
  badge.SetActive(true);
  Run(10);
  EXPECT_FLOAT_EQ(badge.transform().localScale().x, 0) << "shrunk at creation, waits for Animate";
  EXPECT_TRUE(CallByName(a, "Animate", Arg::None()));
  RunSeconds(0.15);
  EXPECT_TRUE(a.endedAnimation);
  EXPECT_FLOAT_EQ(badge.transform().localScale().x, 1);
}

TEST_F(UiAnimationTest, CloseAnimShrinksThenDeactivatesAndTheNextOpenShowsItAgain) {
  GameObject& closer = Element("Closer", {0, 0});
  Ubo_UI_Animation& a = closer.AddComponent<Ubo_UI_Animation>();
  a.speed = 0.2f;
  GameObject& box = Element("Box", {0, 0});
  box.transform().SetLocalScale({3, 3, 3});
  // The component animates the object passed in, not its own, so one closer can serve another
  // panel. Its speed still sets the duration.
  a.CloseAnim(&box);
  EXPECT_EQ(a._gm.get(), &box);
  RunSeconds(0.1);
  EXPECT_TRUE(box.activeSelf());
  EXPECT_LT(box.transform().localScale().x, 3);
  EXPECT_GT(box.transform().localScale().x, 0);
  RunSeconds(0.12);
  EXPECT_FALSE(box.activeSelf());
  box.SetActive(true);
  // The shrink ends at zero, so the scale has to be restored by the time the box is shown again;
  // otherwise it would open invisible.
  EXPECT_FLOAT_EQ(box.transform().localScale().x, 3) << "a panel without a pop-in reopens at its size";
}

TEST_F(UiAnimationTest, CloseAnimAskedBeforeAnyTweenSystemExistsStillCloses) {
  // Guards the premise: if the fixture already had a tween system, the test would prove nothing
  // about creating one on demand.
  ASSERT_EQ(world.GetSystem<TweenSystem>(), nullptr);
  GameObject& closer = Element("Closer", {0, 0});
  Ubo_UI_Animation& a = closer.AddComponent<Ubo_UI_Animation>();
  GameObject& box = Element("Box", {0, 0});
  a.CloseAnim(&box);
  RunSeconds(0.2);
  EXPECT_NE(world.GetSystem<TweenSystem>(), nullptr);
  EXPECT_FALSE(box.activeSelf());
}

TEST_F(UiAnimationTest, ClosingAPanelCutsItsOwnPopInShort) {
  Ubo_UI_Animation& a = Panel(SlideFrom::Scale, 0.2f);
  GameObject& panel = a.gameObject();
  panel.SetActive(true);
  RunSeconds(0.05);
  // The pop-in still has 0.15 s to go, and both animations scale the same transform. The close
  // must replace the pop-in, or the two would write competing scales.
  a.CloseAnim(&panel);
  RunSeconds(0.25);
  EXPECT_FALSE(panel.activeSelf());
  panel.SetActive(true);
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, 0);
  RunSeconds(0.25);
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, 2) << "the reopened pop-in is not fought by the close";
}

TEST_F(UiAnimationTest, DestroyedPanelMidPopInLeavesNoCallback) {
  Ubo_UI_Animation& a = Panel(SlideFrom::Scale, 0.2f);
  a.gameObject().SetActive(true);
  Run(2);
  world.Destroy(a.gameObject());
  RunSeconds(0.3);  // the tween's callback would touch a dead behaviour
  // A count of zero shows that the tween went away with its target and is not still running
  // unseen.
  EXPECT_EQ(TweenSystem::Of(world).runningCount(), 0u);
}

}  // namespace
}  // namespace hh
