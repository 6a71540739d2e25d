// The test ground's loader bucket carrying logs through real Bullet triggers.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/carry_fixture.h"
#include "platform/core/math.h"
#include "platform/physics/rigidbody.h"

namespace hh::test {
namespace {

// Drops logs into the loader bucket, or drives boxes through it, and checks when its zone takes
// them as children and lets them go. A test moves the bucket or the object, calls Step to run
// physics, then reads the transforms' parents and the reports the fixture's journal has gathered.
// SettledLog gives the tests that move the bucket their common start: a log at rest and already a
// child of the zone.
class BucketCarryTest : public CarryFixture {
 protected:
  // Drops a log into the bucket and lets it come to rest there.
  GameObject& SettledLog() {
    GameObject& log = Log("Log", {0, 5.5f, 0});
    Step(300);  // drops in and rolls back against the back wall
    EXPECT_EQ(log.transform().parent(), &Zone().transform());
    return log;
  }
};

TEST_F(BucketCarryTest, DroppedLogIsCarriedFromItsFirstStayNotOnEntry) {
  GameObject& log = Log("Log", {0, 5.5f, 0});
  // The limit of 100 steps, two seconds, ends the wait if the log never arrives; the size check
  // below then fails.
  for (int i = 0; i < 100 && ReportsOf("Log", "Enter").empty(); ++i) Step();
  const auto entered = ReportsOf("Log", "Enter");
  ASSERT_EQ(entered.size(), 1u);
  // The journal noted this parent right after the zone had handled the entry, so it shows the
  // state between entry and first stay.
  EXPECT_EQ(entered[0].parentAfter, nullptr) << "entering alone does not catch";
  EXPECT_EQ(log.transform().parent(), nullptr);
  Step();
  const auto stays = ReportsOf("Log", "Stay");
  ASSERT_EQ(stays.size(), 1u);
  // The catch comes exactly one physics step after entry, not some time later.
  EXPECT_EQ(stays[0].step, entered[0].step + 1);
  EXPECT_EQ(stays[0].parentAfter, &Zone().transform());
  EXPECT_EQ(log.transform().parent(), &Zone().transform());
}

TEST_F(BucketCarryTest, CarriedLogRidesWithTheMovingBucket) {
  GameObject& log = SettledLog();
  const Vector3 start = InBucket(log);
  for (int i = 0; i < 60; ++i) {
    const float pace = std::min(1.0f, (i + 1) / 15.0f);  // a loader pulls away over a third of a second
    bucket->transform().Translate(Vector3{0.05f, 0.01f, 0.02f} * pace, Space::World);  // up to 2.7 m/s
    Step();
    // Measured in the bucket's own space, where its travel cancels out and only slipping is left.
    ASSERT_LT((InBucket(log) - start).magnitude(), 0.05f) << "step " << i;
  }
  EXPECT_EQ(log.transform().parent(), &Zone().transform());
  // The ramp's first 15 steps add up to 8 full ones and the other 45 count whole: 53 x 0.05 is
  // 2.65 along x, just over this bound.
  EXPECT_GT(log.transform().position().x, 2.5f) << "it travelled with the bucket";
  EXPECT_LT(Vector3::Distance(log.transform().position(), bucket->transform().TransformPoint(start)), 0.05f);
}

TEST_F(BucketCarryTest, TippedBucketLetsTheLogSlideOutAndGo) {
  GameObject& log = SettledLog();
  for (int i = 0; i < 49; ++i) {
    // 49 turns of 2 degrees make 98, spread over about a second so that the log slides out through
    // contact instead of being left behind by one jump.
    bucket->transform().Rotate({1, 0, 0}, 2.0f, Space::World);  // from 8 degrees back to 90 down
    Step();
  }
  Step(60);
  EXPECT_EQ(log.transform().parent(), nullptr) << "released when it left the zone";
  EXPECT_EQ(ReportsOf("Log", "Exit").size(), 1u);
  EXPECT_GT(InBucket(log).z, 1.3f) << "it left through the open side";
  EXPECT_LT(log.transform().position().y, 1.0f) << "and fell towards the ground";
}

// The zone reparents the object that carries the collider, not the one with the Rigidbody. The
// piece therefore leaves its root, which stays unparented and ends with no children.
TEST_F(BucketCarryTest, ColliderOnAChildObjectMovesOnlyThatChild) {
  GameObject& root = world.CreateObject("LogRoot");
  root.transform().SetPosition({0, 5.5f, 0});
  root.transform().SetRotation(Quaternion::Euler(0, 90, 0));
  root.AddComponent<Rigidbody>().mass = 300;
  GameObject& piece = world.CreateObject("LogCollider", &root.transform());
  piece.transform().SetLocalPosition(Vector3::zero());
  piece.SetTag("wood");
  CapsuleCollider& capsule = piece.AddComponent<CapsuleCollider>();
  // The capsule runs along its local z, and the root's 90 degree yaw lays it along X, the way the
  // fixture's logs fit the bucket.
  capsule.direction = 2;
  capsule.radius = 0.22f;
  capsule.height = 4;
  StepUntilParent(piece, &Zone().transform(), 150);
  EXPECT_EQ(piece.transform().parent(), &Zone().transform());
  EXPECT_EQ(root.transform().parent(), nullptr);
  EXPECT_EQ(root.transform().childCount(), 0);
}

// A kinematic object of each tag driven straight through the bucket's zone.
struct PassCase {
  const char* tag;
  bool caught;
};

class ZonePassTest : public CarryFixture, public ::testing::WithParamInterface<PassCase> {};

// A kinematic body is not stopped by the bucket's walls, so it crosses the zone whatever its tag.
// From x = -8, 70 moves of 0.25 end at 9.5, well out on the far side.
TEST_P(ZonePassTest, OnlyLogsAreEverReparented) {
  GameObject& mover = world.CreateObject("Mover");
  mover.SetTag(GetParam().tag);
  mover.transform().SetPosition({-8, 4.5f, 0});
  mover.AddComponent<Rigidbody>().isKinematic = true;
  mover.AddComponent<BoxCollider>().size = {0.6f, 0.6f, 0.6f};
  bool everCaught = false;
  for (int i = 0; i < 70; ++i) {
    mover.transform().Translate({0.25f, 0, 0}, Space::World);
    Step();
    // Gathered over the whole pass, because the parent is cleared again on the way out and a check
    // at the end would miss the catch.
    everCaught |= mover.transform().parent() == &Zone().transform();
  }
  EXPECT_FALSE(ReportsOf("Mover", "Stay").empty()) << "the zone saw it pass";
  EXPECT_EQ(ReportsOf("Mover", "Exit").size(), 1u);
  EXPECT_EQ(everCaught, GetParam().caught);
  EXPECT_EQ(mover.transform().parent(), nullptr);
}

// "Wood" beside "wood" pins down that the tag comparison is case sensitive.
INSTANTIATE_TEST_SUITE_P(Tags, ZonePassTest,
                         ::testing::Values(PassCase{"Vehicle", false}, PassCase{"Trailer", false},
                                           PassCase{"Body", false}, PassCase{"Wood", false},
                                           PassCase{"wood", true}),
                         [](const auto& info) { return std::string(info.param.tag) + "Tag"; });

}  // namespace
}  // namespace hh::test
