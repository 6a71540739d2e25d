/*
 * Checks the order and timing of the calls a World makes on behaviours, from creation through
 * fixed and per-frame updates to destruction and shutdown. Most tests attach Recorder components
 * that append "name:Call" entries to a shared journal, advance the world with Tick, and compare
 * the journal or the counters. Scene loads and destroy requests are deferred work that a Tick
 * carries out, so tests look at the state both before and after it.
 */
#include <gtest/gtest.h>

#include "core/world_fixture.h"

namespace hh::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct LifecycleTest : ::testing::Test {
  World world{QuietOptions()};
  std::vector<std::string> journal;

  Recorder& Make(const std::string& name, Transform* parent = nullptr) {
    GameObject& o = world.CreateObject(name, parent);
    Recorder& r = o.AddComponent<Recorder>();
    // Set after AddComponent has returned, so a call made while the component is being added
    // cannot reach this journal. Tests that need the first Awake in it add the component under an
    // inactive object.
    r.journal = &journal;
    return r;
  }
};

TEST_F(LifecycleTest, SceneBuildDefersCreationCallsUntilBuiltThenStartsInFirstFrame) {
  Recorder* a = nullptr;
  Recorder* b = nullptr;
  // The lambda runs inside the Tick that performs the load, so a and b stay null until then.
  world.SetBuildList({{"Only", [&](World& w) {
                         a = &w.CreateObject("a").AddComponent<Recorder>();
                         a->journal = &journal;  // fields set after adding, before any call
                         b = &w.CreateObject("b").AddComponent<Recorder>();
                         b->journal = &journal;
                         EXPECT_TRUE(journal.empty());
                       }}});
  world.LoadScene(0);
  EXPECT_TRUE(journal.empty()) << "load takes effect in the next frame";
  world.Tick(kFrame);
  // Awake and OnEnable come as a pair per object in creation order, while Start waits until both
  // objects have had theirs.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "a:Start",
                                               "b:Start"}));
  EXPECT_EQ(a->updates, 1);
  EXPECT_EQ(world.activeScene().name(), "Only");
}

TEST_F(LifecycleTest, InactiveObjectGetsCreationCallOnFirstActivationOnly) {
  GameObject& parent = world.CreateObject("parent");
  parent.SetActive(false);
  Recorder& child = Make("child", &parent.transform());
  EXPECT_TRUE(journal.empty());
  parent.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"child:Awake", "child:OnEnable"}));
  // Switching off and on again repeats OnEnable but must not repeat Awake.
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(journal.back(), "child:OnEnable");
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "child:Awake"), 1);
  world.Tick(kFrame);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "child:Start"), 1);
  EXPECT_EQ(child.updates, 1);
}

TEST_F(LifecycleTest, DisabledBehaviourIsCreatedButNotStartedOrUpdated) {
  GameObject& o = world.CreateObject("o");
  // The object is off while the component is set up, so the component is already disabled when the
  // first activation comes. Awake follows the object's state; OnEnable and Start also need the
  // component to be enabled.
  o.SetActive(false);
  Recorder& r = o.AddComponent<Recorder>();
  r.journal = &journal;
  r.SetEnabled(false);
  o.SetActive(true);
  world.Tick(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"o:Awake"}));
  EXPECT_EQ(r.updates, 0);
  r.SetEnabled(true);
  world.Tick(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"o:Awake", "o:OnEnable", "o:Start"}));
  EXPECT_EQ(r.updates, 1);
}

// A behaviour that switches another object on in its first run.
class Activator : public Behaviour {
  HH_CLASS(Activator, Behaviour)
 public:
  Ref<GameObject> target;
  bool sawTargetStarted = false;
  void Start() override {
    target->SetActive(true);
    // A delay of zero still puts Check after this Start, which leaves the world time to start the
    // target before the flag is read.
    Invoke("Check", 0);
  }
  void Check() { sawTargetStarted = target->GetComponent<Recorder>()->started; }
};
// Registers Check under the same string that Start passes to Invoke, so the two spellings must
// agree.
HH_BIND(Activator) {
  b.method("Check", &Activator::Check);
}

TEST_F(LifecycleTest, ObjectSwitchedOnInAFirstRunStartsInTheSameStep) {
  Recorder& late = Make("late");
  // Switched off before any Tick, so its Start is still owed when the activator switches it on.
  late.gameObject().SetActive(false);
  GameObject& a = world.CreateObject("activator");
  Activator& act = a.AddComponent<Activator>();
  act.target = &late.gameObject();
  world.Tick(kFrame);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "late:Start"), 1);
  EXPECT_TRUE(act.sawTargetStarted);
  EXPECT_EQ(journal.back(), "late:Start");
}

TEST_F(LifecycleTest, DestroyTakesEffectAfterTheFrameWithDisableThenDestroy) {
  Recorder& r = Make("victim");
  Make("child", &r.transform());
  world.Tick(kFrame);
  Ref<GameObject> ref(&r.gameObject());
  journal.clear();
  world.Destroy(r.gameObject());
  EXPECT_TRUE(ref) << "still there until the frame ends";
  world.Tick(kFrame);
  EXPECT_FALSE(ref);
  // The whole subtree is disabled first, parent before child, and only then destroyed in the same
  // order, so no OnDestroy runs while a relative is still enabled.
  EXPECT_EQ(journal, (std::vector<std::string>{"victim:OnDisable", "child:OnDisable", "victim:OnDestroy",
                                               "child:OnDestroy"}));
  EXPECT_EQ(world.Find("child"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsInScaledTime) {
  Recorder& r = Make("victim");
  Ref<GameObject> ref(&r.gameObject());
  world.Destroy(r.gameObject(), 0.5f);
  // 29 frames of 1/60 s make about 0.483 s, short of the 0.5 s delay; the thirtieth frame reaches
  // it.
  for (int i = 0; i < 29; ++i) world.Tick(kFrame);
  EXPECT_TRUE(ref);
  world.Tick(kFrame);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ShutdownSendsApplicationQuitThenTearsDown) {
  Make("a");
  world.Tick(kFrame);
  journal.clear();
  world.Shutdown();
  EXPECT_EQ(journal, (std::vector<std::string>{"a:OnApplicationQuit", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
  Recorder& r = Make("r");
  world.Tick(kFrame);  // first frame: started after the physics step
  int before = r.fixedUpdates;
  for (int i = 0; i < 60; ++i) world.Tick(kFrame);
  EXPECT_EQ(r.fixedUpdates - before, 50);  // one second of 0.02 s steps
  world.time.timeScale = 0;
  before = r.fixedUpdates;
  for (int i = 0; i < 60; ++i) world.Tick(kFrame);
  EXPECT_EQ(r.fixedUpdates, before);
  // One first frame, 60 at normal speed and 60 paused make 121.
  EXPECT_EQ(r.updates, 121) << "per-frame calls go on while paused";
  EXPECT_FLOAT_EQ(world.time.deltaTime, 0.0f);
}

TEST_F(LifecycleTest, LongFrameIsClampedToAThirdOfASecond) {
  world.Tick(5.0);
  // The scaled delta is capped, while the unscaled one still reports the full 5 seconds.
  EXPECT_NEAR(world.time.deltaTime, 1.0f / 3.0f, 1e-6);
  EXPECT_NEAR(world.time.unscaledDeltaTime, 5.0f, 1e-6);
}

}  // namespace
}  // namespace hh::test

namespace hh::test {
namespace {

// Takes a partner down with it, the way a zone's exit call may destroy what it held.
class Taker : public Behaviour {
  HH_CLASS(Taker, Behaviour)
 public:
  Ref<GameObject> partner;
  void OnDestroy() override {
    // The reference reads false when empty or when its target is already gone, so it is tested
    // before being dereferenced.
    if (partner) world().Destroy(*partner);
  }
};
HH_BIND(Taker) {}

TEST(DestroyFlush, DestroyRequestedWhileDestroyingIsCarriedOutInTheSameFrame) {
  World world(QuietOptions());
  GameObject& partner = world.CreateObject("partner");
  GameObject& first = world.CreateObject("first");
  first.AddComponent<Taker>().partner = &partner;
  world.Tick(1.0 / 60);
  Ref<GameObject> p(&partner);
  world.Destroy(first);
  // Destroying first calls its OnDestroy, which adds a new request in the middle of the flush.
  // This one Tick must pick that up too, leaving the scene empty.
  world.Tick(1.0 / 60);
  EXPECT_FALSE(p);
  EXPECT_EQ(world.activeScene().objects().size(), 0u);
}

TEST(TransformVersion, GrowsOnEveryChangeIncludingReparenting) {
  World world(QuietOptions());
  Transform& a = world.CreateObject("a").transform();
  Transform& b = world.CreateObject("b").transform();
  Transform& c = world.CreateObject("c").transform();
  c.SetParent(&a);
  uint64_t v0 = c.version();
  a.SetLocalPosition({1, 0, 0});
  uint64_t v1 = c.version();
  EXPECT_GT(v1, v0) << "an ancestor moved";
  b.SetLocalPosition({2, 0, 0});
  c.SetParent(&b);
  // c has left the parent whose move raised its version, and the value must still go up, so that
  // anyone comparing a stored version notices the change.
  EXPECT_GT(c.version(), v1);
}

}  // namespace
}  // namespace hh::test
