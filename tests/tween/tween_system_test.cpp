/*
 * Checks how tweens move a transform's scale as a World ticks in steps of 1/60 second. ScaleTo
 * only registers a tween; the ticks advance it by scaled time, write the scale and, at the end,
 * run the callback. Kill, KillAll, destroying the target and changing the scene each end a tween
 * early, and then no callback may come. The curves themselves are tested apart from the world,
 * through Evaluate.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/tween/tween_system.h"

namespace hh {
namespace {

constexpr double kFrame = 1.0 / 60;

class TweenSystemTest : public ::testing::Test {
 protected:
  // Must stay the first member: tweens and box are references obtained from it, and members are
  // initialized in declaration order.
  World world{WorldOptions{.echoLog = false, .captureLog = true}};
  TweenSystem& tweens = TweenSystem::Of(world);
  GameObject& box = world.CreateObject("Box");

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Tick(kFrame);
  }
};

TEST_F(TweenSystemTest, OfReturnsTheSameSystemEveryTime) {
  EXPECT_EQ(&TweenSystem::Of(world), &tweens);
  EXPECT_EQ(world.GetSystem<TweenSystem>(), &tweens);
}

TEST_F(TweenSystemTest, ScaleReachesTargetAfterDurationAndCallsBackOnce) {
  box.transform().SetLocalScale(Vector3::zero());
  int calls = 0;
  Vector3 scaleAtCallback;
  const TweenId id = tweens.ScaleTo(box.transform(), {2, 3, 4}, 0.5f, [&] {
    ++calls;
    scaleAtCallback = box.transform().localScale();
  });
  Run(15);  // a quarter of a second
  EXPECT_TRUE(tweens.IsRunning(id));
  EXPECT_EQ(calls, 0);
  const Vector3 half = box.transform().localScale();
  // The bounds leave room for the default curve. Halfway from 0 to 2, Linear would give 1.0 and
  // OutQuad 1.5.
  EXPECT_GT(half.x, 0.5f);
  EXPECT_LT(half.x, 2.0f);
  // 31 frames in total, one more than the 30 that make up 0.5 s, so rounding in the summed steps
  // cannot leave the tween just short.
  Run(16);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(tweens.IsRunning(id));
  // The target scale has to be written before the callback runs, since callers may read it there.
  EXPECT_FLOAT_EQ(scaleAtCallback.x, 2);
  EXPECT_FLOAT_EQ(scaleAtCallback.y, 3);
  EXPECT_FLOAT_EQ(scaleAtCallback.z, 4);
  Run(10);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenSystemTest, PausedTimeHoldsTheTween) {
  int calls = 0;
  tweens.ScaleTo(box.transform(), Vector3::zero(), 0.1f, [&] { ++calls; });
  world.time.timeScale = 0;
  Run(60);
  EXPECT_EQ(calls, 0);
  EXPECT_FLOAT_EQ(box.transform().localScale().x, 1);
  world.time.timeScale = 1;
  // Seven frames are about 0.117 s, enough for the 0.1 s tween only because the paused second
  // counted for nothing.
  Run(7);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(box.transform().localScale().x, 0);
}

TEST_F(TweenSystemTest, KilledTweenStopsWhereItStandsWithoutCallback) {
  int calls = 0;
  const TweenId id = tweens.ScaleTo(
      box.transform(), {3, 3, 3}, 1.0f, [&] { ++calls; }, Ease::Linear);
  Run(30);
  tweens.Kill(id);
  const float reached = box.transform().localScale().x;
  // Linear from 1 to 3, half of the second gone: 2.0. One frame moves the scale by 2/60, about
  // 0.033, so the tolerance allows for one frame either way.
  EXPECT_NEAR(reached, 2.0f, 0.05f);
  Run(60);
  EXPECT_EQ(calls, 0);
  EXPECT_FLOAT_EQ(box.transform().localScale().x, reached);
  EXPECT_EQ(tweens.runningCount(), 0u);
}

TEST_F(TweenSystemTest, DestroyedTargetDropsItsTweenWithoutCallback) {
  int calls = 0;
  tweens.ScaleTo(box.transform(), Vector3::zero(), 0.2f, [&] { ++calls; });
  Run(2);
  // Only two of about twelve frames have run, so the tween is still active and the system has to
  // notice that its target is gone.
  world.Destroy(box);
  Run(30);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tweens.runningCount(), 0u);
}

TEST_F(TweenSystemTest, ZeroDurationLandsOnTheNextFrame) {
  int calls = 0;
  tweens.ScaleTo(box.transform(), {5, 5, 5}, 0, [&] { ++calls; });
  EXPECT_FLOAT_EQ(box.transform().localScale().x, 1) << "nothing moves inside ScaleTo";
  Run(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(box.transform().localScale().x, 5);
}

TEST_F(TweenSystemTest, CallbackMayStartTheNextTween) {
  int second = 0;
  // The callback calls ScaleTo while the system is still in its own update, so adding a tween
  // there must not disturb that update.
  tweens.ScaleTo(box.transform(), Vector3::zero(), 0.1f, [&] {
    tweens.ScaleTo(box.transform(), {2, 2, 2}, 0.1f, [&] { ++second; });
  });
  Run(7);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(tweens.runningCount(), 1u);
  Run(7);
  EXPECT_EQ(second, 1);
  EXPECT_FLOAT_EQ(box.transform().localScale().x, 2);
}

TEST_F(TweenSystemTest, KillAllStopsEveryTweenOfOneTargetOnly) {
  GameObject& other = world.CreateObject("Other");
  tweens.ScaleTo(box.transform(), Vector3::zero(), 0.1f);
  tweens.ScaleTo(box.transform(), {2, 2, 2}, 0.1f);
  const TweenId kept = tweens.ScaleTo(other.transform(), {2, 2, 2}, 0.1f);
  // No tick runs in this test, so KillAll has to take effect at once.
  tweens.KillAll(box.transform());
  EXPECT_EQ(tweens.runningCount(), 1u);
  EXPECT_TRUE(tweens.IsRunning(kept));
}

TEST_F(TweenSystemTest, SceneChangeDropsEveryTween) {
  int calls = 0;
  world.SetBuildList({SceneDef{"Empty", [](World&) {}}});
  tweens.ScaleTo(box.transform(), Vector3::zero(), 0.1f, [&] { ++calls; });
  world.LoadScene(0);
  Run(10);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tweens.runningCount(), 0u);
}

struct EaseCase {
  Ease ease;
  float mid;  // value at t = 0.5
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, StartsAtZeroEndsAtOneAndClampsOutside) {
  const EaseCase c = GetParam();
  EXPECT_NEAR(Evaluate(c.ease, 0), 0, 1e-6);
  EXPECT_NEAR(Evaluate(c.ease, 1), 1, 1e-6);
  EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.mid, 1e-3);
  // Clamping matters for the curved eases: without it OutQuad at 2 would give 1 - (1 - 2)^2 = 0
  // instead of 1.
  EXPECT_NEAR(Evaluate(c.ease, -1), 0, 1e-6);
  EXPECT_NEAR(Evaluate(c.ease, 2), 1, 1e-6);
}

// OutQuad at 0.5 is 1 - 0.5^2 = 0.75. OutBack overshoots its target before settling, so its middle
// value lies above 1.
INSTANTIATE_TEST_SUITE_P(Curves, EaseTest,
                         ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::OutQuad, 0.75f},
                                           EaseCase{Ease::OutBack, 1.0876975f}));

}  // namespace
}  // namespace hh
