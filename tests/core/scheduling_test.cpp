/*
 * Steps a World by hand in fixed frames and checks in which frame delayed calls, coroutine waits
 * and scene changes take effect. The fixture gives each test a fresh World with a Recorder whose
 * pings count the calls made, while Waiter writes down the frame in which each of its waits ended.
 * Requests are made between ticks and mostly carried out by a later Tick, so the expected values
 * follow from the number of Tick calls. Refused requests show up as errors in the world's log.
 */
#include <gtest/gtest.h>

#include "core/world_fixture.h"

namespace hh::test {
namespace {

// At this step 0.5 s takes 30 ticks and 1 s takes 60; the tick counts below depend on it.
constexpr double kFrame = 1.0 / 60.0;

// Passes through three kinds of wait in turn and tags each step with the current frame, so a wait
// ending one frame early or late changes the string.
class Waiter : public Behaviour {
  HH_CLASS(Waiter, Behaviour)
 public:
  std::vector<std::string> steps;
  // Read by the last wait's condition; the routine stays there until a test sets it.
  bool flag = false;
  Routine Run() {
    steps.push_back("begin@" + std::to_string(time().frameCount));
    co_await NextFrame{};
    steps.push_back("next@" + std::to_string(time().frameCount));
    co_await WaitForSeconds{1.0f};
    steps.push_back("second@" + std::to_string(time().frameCount));
    co_await WaitUntil{[this] { return flag; }};
    steps.push_back("until@" + std::to_string(time().frameCount));
  }
};
HH_BIND(Waiter) {}

// world must stay declared before recorder, whose initializer creates an object in it. The
// reference is of no use once that object is destroyed.
struct SchedulingTest : ::testing::Test {
  World world{QuietOptions()};
  Recorder& recorder = world.CreateObject("r").AddComponent<Recorder>();
};

TEST_F(SchedulingTest, InvokeRunsAfterItsDelayOnce) {
  world.Tick(kFrame);
  recorder.Invoke("Ping", 0.5f);
  EXPECT_TRUE(recorder.IsInvoking("Ping"));
  // 0.5 s is 30 frames: after 29 ticks the call is still pending, and the 30th makes it.
  for (int i = 0; i < 29; ++i) world.Tick(kFrame);
  EXPECT_EQ(recorder.pings, 0);
  world.Tick(kFrame);
  EXPECT_EQ(recorder.pings, 1);
  for (int i = 0; i < 60; ++i) world.Tick(kFrame);
  EXPECT_EQ(recorder.pings, 1);
  EXPECT_FALSE(recorder.IsInvoking("Ping"));
}

TEST_F(SchedulingTest, ZeroDelayInvokeRunsInTheSameFrame) {
  recorder.Invoke("Ping", 0);
  world.Tick(kFrame);
  EXPECT_EQ(recorder.pings, 1);
}

TEST_F(SchedulingTest, RepeatingInvokeAndCancel) {
  recorder.InvokeRepeating("Ping", 0.1f, 0.25f);
  for (int i = 0; i < 60; ++i) world.Tick(kFrame);  // due at 0.1, 0.35, 0.6, 0.85
  EXPECT_EQ(recorder.pings, 4);
  // Left running, it would come due again at 1.1, 1.35, 1.6 and 1.85 and bring the count to 8.
  recorder.CancelInvoke("Ping");
  for (int i = 0; i < 60; ++i) world.Tick(kFrame);
  EXPECT_EQ(recorder.pings, 4);
}

TEST_F(SchedulingTest, InvokeStandsStillAtTimeScaleZero) {
  recorder.Invoke("Ping", 0.1f);
  world.time.timeScale = 0;
  for (int i = 0; i < 120; ++i) world.Tick(kFrame);
  EXPECT_EQ(recorder.pings, 0);
  world.time.timeScale = 1;
  // The 120 ticks at scale 0 used up none of the delay. 0.1 s needs 6 frames at scale 1, so 7
  // leave one to spare.
  for (int i = 0; i < 7; ++i) world.Tick(kFrame);
  EXPECT_EQ(recorder.pings, 1);
}

TEST_F(SchedulingTest, InvokeOfAnUnknownOperationLogsAnError) {
  recorder.Invoke("NoSuchThing", 0);
  // No Tick has run: the name is looked up, and the error logged, within Invoke itself.
  EXPECT_TRUE(world.log.Contains(LogLevel::Error,
                                 "Trying to Invoke method: Recorder.NoSuchThing couldn't be called."));
  EXPECT_FALSE(recorder.IsInvoking("NoSuchThing"));
}

TEST_F(SchedulingTest, InvokeOnADestroyedTargetNeverRuns) {
  recorder.Invoke("Ping", 0.1f);
  // Taken before Destroy, because recorder can't be used to reach the object afterwards.
  Ref<GameObject> ref(&recorder.gameObject());
  world.Destroy(recorder.gameObject());
  for (int i = 0; i < 30; ++i) world.Tick(kFrame);  // must not touch freed memory (ASan)
  EXPECT_FALSE(ref);
  EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
}

TEST_F(SchedulingTest, RoutineRunsToFirstWaitAtOnceThenResumesOnSchedule) {
  Waiter& w = world.CreateObject("w").AddComponent<Waiter>();
  world.Tick(kFrame);  // frame 1
  w.StartCoroutine(w.Run());
  ASSERT_EQ(w.steps, (std::vector<std::string>{"begin@1"}));
  world.Tick(kFrame);  // frame 2: one-frame wait over
  EXPECT_EQ(w.steps.back(), "next@2");
  // The one-second wait starts in frame 2, so 59 ticks reach only frame 61. After it ends in 62,
  // ten more reach 72 with flag still false, which makes 73 the first frame that can see it set.
  for (int i = 0; i < 59; ++i) world.Tick(kFrame);
  EXPECT_EQ(w.steps.size(), 2u);
  world.Tick(kFrame);  // 60 frames later: one second
  EXPECT_EQ(w.steps.back(), "second@62");
  for (int i = 0; i < 10; ++i) world.Tick(kFrame);
  EXPECT_EQ(w.steps.size(), 3u);
  w.flag = true;
  world.Tick(kFrame);
  EXPECT_EQ(w.steps.back(), "until@73");
}

TEST_F(SchedulingTest, RoutineWaitStandsStillAtTimeScaleZeroButFrameWaitsGoOn) {
  Waiter& w = world.CreateObject("w").AddComponent<Waiter>();
  world.Tick(kFrame);
  w.StartCoroutine(w.Run());
  world.time.timeScale = 0;
  world.Tick(kFrame);
  EXPECT_EQ(w.steps.size(), 2u) << "one-frame waits are not time";
  // Five seconds' worth of frames, yet the one-second wait doesn't end, since it counts scaled
  // time.
  for (int i = 0; i < 300; ++i) world.Tick(kFrame);
  EXPECT_EQ(w.steps.size(), 2u);
}

TEST_F(SchedulingTest, RoutineEndsWhenItsObjectIsDeactivatedOrStopped) {
  Waiter& w = world.CreateObject("w").AddComponent<Waiter>();
  world.Tick(kFrame);
  w.StartCoroutine(w.Run());
  w.gameObject().SetActive(false);
  // Activating again doesn't revive the routine, so "begin" stays the only step. The second run
  // adds its own "begin" on starting; a third entry would mean that StopCoroutine had let it go
  // on.
  w.gameObject().SetActive(true);
  for (int i = 0; i < 120; ++i) world.Tick(kFrame);
  EXPECT_EQ(w.steps.size(), 1u);
  RoutineId id = w.StartCoroutine(w.Run());
  w.StopCoroutine(id);
  world.Tick(kFrame);
  EXPECT_EQ(w.steps.size(), 2u);
}

TEST_F(SchedulingTest, RoutineOnInactiveObjectIsRefusedWithAnError) {
  Waiter& w = world.CreateObject("w").AddComponent<Waiter>();
  w.gameObject().SetActive(false);
  // Run() is evaluated before StartCoroutine can refuse it, yet steps stays empty: the call only
  // makes the routine, and its body waits to be started.
  EXPECT_FALSE(w.StartCoroutine(w.Run()));
  EXPECT_EQ(world.log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(w.steps.empty());
}

TEST_F(SchedulingTest, SceneChangeTakesEffectAfterTheFrameThatAskedForIt) {
  std::vector<std::string> built;
  // The builders hold built by reference, so scenes may be loaded only while this test body runs.
  world.SetBuildList({{"A",
                       [&](World& w) {
                         built.push_back("A");
                         w.CreateObject("inA");
                       }},
                      {"B", [&](World& w) {
                         built.push_back("B");
                         w.CreateObject("inB");
                       }}});
  world.LoadSceneNow(0);
  Recorder& r = world.CreateObject("asker").AddComponent<Recorder>();
  world.Tick(kFrame);
  // Only queues the change: the old scene and the asker live on until the next Tick.
  // LoadSceneAsync below keeps the same timing, with isDone turning true in that Tick.
  world.LoadScene(1);
  Ref<GameObject> asker(&r.gameObject());
  EXPECT_TRUE(asker);
  EXPECT_NE(world.Find("inA"), nullptr);
  world.Tick(kFrame);
  EXPECT_FALSE(asker);
  EXPECT_EQ(world.Find("inA"), nullptr);
  EXPECT_NE(world.Find("inB"), nullptr);
  EXPECT_EQ(world.activeScene().buildIndex(), 1);
  auto op = world.LoadSceneAsync(0);
  EXPECT_FALSE(op->isDone);
  world.Tick(kFrame);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(built, (std::vector<std::string>{"A", "B", "A"}));
  // The build list has indices 0 and 1, so this is refused with an error.
  world.LoadScene(7);
  EXPECT_EQ(world.log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace hh::test
