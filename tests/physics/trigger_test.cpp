/*
 * Checks which objects get trigger calls, in which physics step, and which other object the call
 * names. Log attaches a ContactLog that writes to the shared journal, and the tests query that by
 * object and call name. The pattern they expect is an enter in the first overlapping step, one
 * stay for each later step and an exit in the first step apart, with a body needed on at least one
 * side. Disabling a collider, destroying an object, sleeping and standing still are then checked
 * against this pattern. Moves made through a Transform count from the next step, so exact step
 * numbers can be expected.
 */
#include "physics/physics_scene.h"

namespace hh::test {
namespace {

// A static trigger box at the origin and a kinematic ball placed by hand, so overlaps begin and end
// at steps the test chooses.
class TriggerTest : public PhysicsScene {
 protected:
  void SetUp() override {
    zone = &Object("Zone", {0, 0, 0});
    Box(*zone, {2, 2, 2}, true);
    Log(*zone);
    ball = &Object("Ball", {-5, 0, 0});
    Sphere(*ball, 0.25f);
    Body(*ball, 1, true);
    Log(*ball);
    // One step with the ball well outside, so that both objects are known to the physics and the
    // journal is still empty when a test begins.
    Run(1);
  }
  void PlaceBall(float x) { ball->transform().SetPosition({x, 0, 0}); }

  // The world owns both objects; a test that destroys one must not use its pointer afterwards.
  GameObject* zone = nullptr;
  GameObject* ball = nullptr;
};

TEST_F(TriggerTest, EnterStayExitOncePerPhysicsStep) {
  PlaceBall(0);
  Run(1);
  // With the enter in step N, the next three steps are stays N + 1 to N + 3. The ball then leaves,
  // so N + 4 is the exit and the last two steps must stay silent.
  const uint64_t entered = physics.stepCount();
  Run(3);
  PlaceBall(5);
  Run(3);
  EXPECT_EQ(journal.Steps("Zone", "TriggerEnter"), std::vector<uint64_t>{entered});
  EXPECT_EQ(journal.Steps("Zone", "TriggerStay"),
            (std::vector<uint64_t>{entered + 1, entered + 2, entered + 3}));
  EXPECT_EQ(journal.Steps("Zone", "TriggerExit"), std::vector<uint64_t>{entered + 4});
  EXPECT_EQ(journal.First("Zone", "TriggerEnter")->other, "Ball");
}

TEST_F(TriggerTest, BothSidesGetEveryCall) {
  PlaceBall(0.5f);
  Run(3);
  PlaceBall(5);
  Run(1);
  // Comparing the step lists and not just the counts shows that both sides hear a call in the same
  // step.
  for (const char* call : {"TriggerEnter", "TriggerStay", "TriggerExit"})
    EXPECT_EQ(journal.Steps("Zone", call), journal.Steps("Ball", call)) << call;
  EXPECT_EQ(journal.Count("Ball", "TriggerStay"), 2);
  EXPECT_EQ(journal.First("Ball", "TriggerEnter")->other, "Zone");
}

TEST_F(TriggerTest, NoStayWhileTimeStandsStillAndOnePerStepOtherwise) {
  PlaceBall(0);
  Run(1);
  ASSERT_EQ(journal.Count("Zone", "TriggerEnter"), 1);
  // At time scale 0 the frames run no physics step, so the contact is neither renewed nor ended.
  world.time.timeScale = 0;
  Run(5);
  EXPECT_EQ(journal.Count("Zone", "TriggerStay"), 0);
  world.time.timeScale = 1;
  // One frame, two stays: calls follow physics steps, not frames.
  world.Tick(2 * kStep);  // a frame with two physics steps
  EXPECT_EQ(journal.Count("Zone", "TriggerStay"), 2);
  EXPECT_EQ(journal.Count("Zone", "TriggerExit"), 0);
}

TEST_F(TriggerTest, DisablingTheTriggerReportsExit) {
  PlaceBall(0);
  Run(2);
  zone->GetComponent<BoxCollider>()->SetEnabled(false);
  // The exit is sent from within SetEnabled, before any further step. The steps after it must add
  // neither a stay nor a second exit.
  EXPECT_EQ(journal.Count("Ball", "TriggerExit"), 1);
  Run(3);
  EXPECT_EQ(journal.Count("Ball", "TriggerStay"), 1);
  EXPECT_EQ(journal.Count("Ball", "TriggerExit"), 1);
}

TEST_F(TriggerTest, DestroyedObjectInsideTriggerGivesExitAndNoLaterCalls) {
  PlaceBall(0);
  Run(2);
  world.Destroy(*ball);
  Run(1);
  EXPECT_EQ(journal.Count("Zone", "TriggerExit"), 1);
  // Counts the entries of all objects, so a late call on either side would show.
  const size_t seen = journal.entries.size();
  Run(5);
  EXPECT_EQ(journal.entries.size(), seen);
}

TEST_F(TriggerTest, DestroyedTriggerGivesExitToTheBodyInside) {
  PlaceBall(0);
  Run(2);
  world.Destroy(*zone);  // takes effect after the next frame's physics step
  // Two steps inside gave one enter and one stay, so this is 1. The zone still takes part in the
  // next step, which adds the second stay; the exit comes after that.
  const int stays = journal.Count("Ball", "TriggerStay");
  Run(3);
  EXPECT_EQ(journal.Count("Ball", "TriggerExit"), 1);
  EXPECT_EQ(journal.Count("Ball", "TriggerStay"), stays + 1);
}

TEST_F(TriggerTest, ObjectsCreatedDuringReportsStartNextStep) {
  // Creates an object from inside a trigger call, while the step's contacts are being reported.
  // Overriding OnTriggerEnter replaces the logging of enters on this component; stays and exits
  // are still logged.
  struct Spawner : ContactLog {
    bool spawned = false;
    void OnTriggerEnter(Collider&) override {
      // std::exchange returns the old value, so only the first enter gets past this line. Without
      // it, the enter of Extra itself would spawn another object, and so on.
      if (std::exchange(spawned, true)) return;
      GameObject& extra = gameObject().world().CreateObject("Extra");
      auto& log = extra.AddComponent<ContactLog>();
      // Both pointers must be set before the first call arrives, as for the spawner below.
      log.journal = journal;
      log.physics = physics;
      extra.AddComponent<SphereCollider>().radius = 0.3f;
      extra.AddComponent<Rigidbody>().isKinematic = true;
    }
  };
  auto& spawner = zone->AddComponent<Spawner>();
  spawner.journal = &journal;
  spawner.physics = &physics;
  PlaceBall(0);
  Run(1);
  EXPECT_EQ(journal.Count("Extra", "TriggerEnter"), 0) << "the new object overlaps only from the next step";
  Run(1);
  EXPECT_EQ(journal.Count("Extra", "TriggerEnter"), 1);
}

// A separate suite without the zone and ball of TriggerTest, for tests that lay out their own
// objects.
class TriggerBodiesTest : public PhysicsScene {};

TEST_F(TriggerBodiesTest, StaticTriggerSeesFallingDynamicBody) {
  GameObject& zone = Object("Zone", {0, 0, 0});
  Box(zone, {4, 1, 4}, true);
  Log(zone);
  GameObject& ball = Object("Ball", {0, 3, 0});
  Sphere(ball, 0.25f);
  Body(ball);
  Log(ball);
  // In 2 s the ball falls about 20 m, right through the zone between y = -0.5 and 0.5.
  Run(100);
  EXPECT_EQ(journal.Count("Zone", "TriggerEnter"), 1);
  EXPECT_EQ(journal.Count("Zone", "TriggerExit"), 1);
  EXPECT_EQ(journal.Count("Ball", "TriggerEnter"), 1);
  EXPECT_LT(ball.transform().position().y, -1.0f) << "triggers never stop a body";
}

TEST_F(TriggerBodiesTest, NoCallsWhenNeitherSideHasABody) {
  GameObject& zone = Object("Zone", {0, 0, 0});
  Box(zone, {2, 2, 2}, true);
  Log(zone);
  GameObject& rock = Object("Rock", {5, 0, 0});
  Sphere(rock, 0.5f);
  Log(rock);
  Run(1);
  // The rock now overlaps the zone, but with no Rigidbody on either side the pair is not reported.
  rock.transform().SetPosition({0, 0, 0});
  Run(5);
  EXPECT_TRUE(journal.entries.empty());
}

TEST_F(TriggerBodiesTest, CompoundChildAndBodyObjectBothHearIt) {
  GameObject& zone = Object("Zone", {0, 0, 0});
  Box(zone, {2, 2, 2}, true);
  Log(zone);
  GameObject& truck = Object("Truck", {-6, 0, 0});
  // The truck has a body but no collider of its own; the child's box gives it its shape. A contact
  // of that box is therefore reported to two objects, the child and the truck.
  Body(truck, 10, true);
  Log(truck);
  GameObject& body = Object("Body", {-6, 0, 0}, &truck.transform());
  Box(body, {1, 1, 1});
  Log(body);
  Run(1);
  truck.transform().SetPosition({0, 0, 0});
  Run(1);
  EXPECT_EQ(journal.Count("Truck", "TriggerEnter"), 1);
  EXPECT_EQ(journal.Count("Body", "TriggerEnter"), 1);
  EXPECT_EQ(journal.First("Zone", "TriggerEnter")->other, "Body")
      << "the zone hears of the collider, not the body";
}

TEST_F(TriggerBodiesTest, TriggerOnAMovingBodyFollowsIt) {
  GameObject& trailer = Object("Trailer", {0, 0, 0});
  Body(trailer, 10, true);
  GameObject& load = Object("Load", {0, 0, 0}, &trailer.transform());
  Box(load, {2, 2, 2}, true);
  Log(load);
  // No body here: the trailer's body alone makes the pair count.
  GameObject& log = Object("Log", {10, 0, 0});
  Sphere(log, 0.3f);
  Run(2);
  EXPECT_EQ(journal.Count("Load", "TriggerEnter"), 0);
  trailer.transform().SetPosition({10, 0, 0});
  Run(1);
  EXPECT_EQ(journal.Count("Load", "TriggerEnter"), 1);
  EXPECT_EQ(journal.First("Load", "TriggerEnter")->other, "Log") << "a body's trigger sees scenery";
}

// Pairs whose two sides stand still are not looked at again, yet keep their contacts: a trigger carried
// by a still crane over still scenery hears a stay every step and no exit, however long nothing moves;
// whichever side then moves is looked at in that step. The crane's trigger never hears its own box.
struct StillPairCase {
  const char* name;
  // Shifts one side so that the rock sits at its starting place plus the offset, as seen from the
  // zone. A zero offset restores the first layout.
  void (*move)(GameObject& crane, GameObject& zone, GameObject& rock, Vector3 offset);
};

class StillPairTest : public PhysicsScene, public ::testing::WithParamInterface<StillPairCase> {};

TEST_P(StillPairTest, KeepsItsContactUntilASideMoves) {
  GameObject& crane = Object("Crane", {0, 0, 0});
  Body(crane, 100, true);
  GameObject& base = Object("Base", {0, -0.5f, 0}, &crane.transform());
  Box(base, {1, 1, 1});
  GameObject& zone = Object("Zone", {0, 0, 0}, &crane.transform());
  Box(zone, {4, 4, 4}, true);
  Log(zone);
  GameObject& rock = Object("Rock", {1, 0, 0});
  Sphere(rock, 0.5f);
  Run(1);
  ASSERT_EQ(journal.Count("Zone", "TriggerEnter"), 1);
  Run(50);
  EXPECT_EQ(journal.Count("Zone", "TriggerStay"), 50);
  EXPECT_EQ(journal.Count("Zone", "TriggerExit"), 0);
  // Off the zone's corner: apart, yet their bounds still overlap, so the pair itself stays.
  GetParam().move(crane, zone, rock, {1.5f, 2.5f, 0});
  // Seen from the zone, the rock's centre is now at (2.5, 2.5), 0.71 m from the corner at (2, 2)
  // and so beyond its 0.5 m radius, while its bounds begin at 2.0, right at the zone's edge.
  Run(1);
  EXPECT_EQ(journal.Count("Zone", "TriggerExit"), 1);
  GetParam().move(crane, zone, rock, {0, 0, 0});
  Run(1);
  EXPECT_EQ(journal.Count("Zone", "TriggerEnter"), 2);
  // Base starts out inside the zone, so a call about the crane's own box would show up here.
  for (const Journal::Entry& e : journal.entries) EXPECT_EQ(e.other, "Rock") << e.call;
}

INSTANTIATE_TEST_SUITE_P(
    Sides, StillPairTest,
    ::testing::Values(StillPairCase{"sceneryMoves",
                                    [](GameObject&, GameObject&, GameObject& rock, Vector3 d) {
                                      rock.transform().SetPosition(Vector3{1, 0, 0} + d);
                                    }},
                      StillPairCase{"bodyMoves", [](GameObject& crane, GameObject&, GameObject&,
                                                    Vector3 d) { crane.transform().SetPosition(-d); }},
                      StillPairCase{"triggerMovesOnItsBody",
                                    [](GameObject&, GameObject& zone, GameObject&, Vector3 d) {
                                      // Moving the zone by -d puts the rock at +d from it. The
                                      // crane is at the origin and unrotated, so local and world
                                      // offsets agree.
                                      zone.transform().SetLocalPosition(-d);
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// A body asleep in a trigger stays inside while it sleeps; pushed out, it wakes and leaves.
TEST_F(TriggerBodiesTest, ASleepingBodyStaysInsideUntilAPushWakesItAndItLeaves) {
  Floor(0);
  GameObject& zone = Object("Zone", {0, 1, 0});
  Box(zone, {3, 2, 3}, true);
  Log(zone);
  GameObject& crate = Object("Crate", {0, 0.5f, 0});
  Box(crate, {1, 1, 1});
  Rigidbody& rb = Body(crate, 10);
  Run(150);
  ASSERT_TRUE(rb.IsSleeping());
  const int stays = journal.Count("Zone", "TriggerStay");
  Run(20);
  // No step is skipped for a sleeping body: 20 steps, 20 stays.
  EXPECT_EQ(journal.Count("Zone", "TriggerStay"), stays + 20);
  EXPECT_EQ(journal.Count("Zone", "TriggerExit"), 0);
  rb.AddForce({0, 0, 8}, ForceMode::VelocityChange);
  // The push wakes the body at once, before the next step.
  EXPECT_FALSE(rb.IsSleeping());
  Run(30);
  EXPECT_EQ(journal.Count("Zone", "TriggerExit"), 1);
  // To leave, the crate's centre must pass the zone's half depth plus its own: 1.5 + 0.5 = 2.
  EXPECT_GT(crate.transform().position().z, 2.0f);
}

}  // namespace
}  // namespace hh::test
