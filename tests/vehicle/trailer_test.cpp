// The semitrailer on the fifth wheel: pulled through a turn, let go and hooked on again, and taken away
// from under the joint.
#include <cmath>

#include "vehicle/vehicle_scene.h"

namespace hh::test {
namespace {

// Fixture for the coupling tests: each one starts with the trailer hooked on and the rig at rest.
// The truck is built first because BuildTrailer reads the position of the coupling that BuildTruck
// creates. The 60 frames give the springs and the joint one second to settle.
class TrailerTest : public VehicleScene {
 protected:
  void SetUp() override {
    BuildTruck();
    BuildTrailer();
    Run(60);
  }
  // Measured from the two world positions, not asked of the joint, so it shows how far the joint
  // is pulled apart and also works while uncoupled.
  float Gap() const { return (trailer->couplingWorldPoint() - coupling->transform().position()).magnitude(); }
  float TrailerZ() const { return trailer->transform().position().z; }
};

TEST_F(TrailerTest, HooksOnAtStartAndSitsLevel) {
  EXPECT_TRUE(coupling->attached());
  EXPECT_TRUE(trailer->coupled());
  EXPECT_EQ(coupling->coupledTrailer(), trailer);
  EXPECT_LT(Gap(), 0.02f);
  EXPECT_GT(trailer->transform().up().y, 0.999f);
  EXPECT_LT(truck->speedKmh(), 0.1f);
}

TEST_F(TrailerTest, PulledThroughATurn) {
  input->throttle = 1;
  // TimeTo returns the limit itself when the speed is never reached, so the strict comparison
  // fails on a timeout.
  ASSERT_LT(TimeTo(20, 20), 20);
  input->throttle = 0.4f;
  input->steering = 1;
  // Only the trailer needs a starting heading; the truck was built facing +Z, which is heading 0.
  // Headings wrap at 180 degrees, so the comparisons below need both turns to stay under half a
  // circle.
  const float trailerStart = HeadingDegrees(trailer->transform());
  float maxGap = 0;
  for (int i = 0; i < 60 * 4; ++i) {
    world.Tick(kFrame);
    // Sampled each frame, because a short pull off the pin in mid-turn would not show in a single
    // check at the end.
    maxGap = std::max(maxGap, Gap());
  }
  const float truckTurn = HeadingDegrees(truck->transform());
  const float trailerTurn = HeadingDegrees(trailer->transform()) - trailerStart;
  EXPECT_GT(truckTurn, 90) << "turned right";
  EXPECT_GT(trailerTurn, 45) << "the trailer follows round";
  EXPECT_LT(trailerTurn, truckTurn) << "and cuts inside, behind the truck";
  EXPECT_LT(maxGap, 0.05f) << "stays on the pin";
  EXPECT_GT(trailer->transform().up().y, 0.98f);
  EXPECT_GT(truck->transform().up().y, 0.98f);
  input->steering = 0;
  RunSeconds(8);
  EXPECT_NEAR(HeadingDegrees(trailer->transform()), HeadingDegrees(truck->transform()), 5)
      << "straightens out";
}

// Backing with the wheels on full lock folds the rig up to the coupling's limit and no further: the
// trailer never swings round through the cab. Pulling away straightens it again.
TEST_F(TrailerTest, BackingOnFullLockFoldsNoFurtherThanTheLimit) {
  input->brakes = 1;  // at a standstill the brake pedal engages reverse and backs the truck
  input->steering = -1;
  float folded = 0;
  for (int i = 0; i < 60 * 15; ++i) {
    world.Tick(kFrame);
    // The angle between the whole rotations is used instead of two headings, which would jump
    // where they wrap from 180 to -180.
    const float fold =
        std::fabs(Quaternion::Angle(truck->transform().rotation(), trailer->transform().rotation()));
    folded = std::max(folded, fold);
  }
  // Without this lower bound the next check would also pass for a rig that hardly folded.
  EXPECT_GT(folded, coupling->maxFoldDegrees - 10) << "degrees: it does fold right up to the limit";
  EXPECT_LT(folded, coupling->maxFoldDegrees + 5) << "degrees between truck and trailer";
  EXPECT_LT(Gap(), 0.05f) << "stays on the pin";
  input->brakes = 0;
  input->steering = 0;
  input->throttle = 1;
  RunSeconds(12);
  EXPECT_NEAR(HeadingDegrees(trailer->transform()), HeadingDegrees(truck->transform()), 15)
      << "straightens out pulling away";
}

TEST_F(TrailerTest, BrakesWithTheTruck) {
  input->throttle = 1;
  ASSERT_LT(TimeTo(40, 30), 30);
  input->throttle = 0;
  input->brakes = 1;
  Run(10);
  EXPECT_FLOAT_EQ(trailer->brake(), 1);
  input->brakes = 0;
  Run(2);
  EXPECT_FLOAT_EQ(trailer->brake(), 0);
}

TEST_F(TrailerTest, DetachLeavesItParkedAndAttachNeedsItInReach) {
  // The request is a toggle taken once by the next frame: it lets go here, and the same request
  // hooks on again further down.
  input->Ask(ScriptedInput::kTrailer);
  Run(1);
  EXPECT_FALSE(coupling->attached());
  EXPECT_FALSE(trailer->coupled());
  const float parkedZ = TrailerZ();
  input->throttle = 1;
  RunSeconds(4);
  input->throttle = 0;
  EXPECT_GT(TruckPosition().z, 10) << "the truck drove off alone";
  EXPECT_NEAR(TrailerZ(), parkedZ, 0.3f) << "parking brake holds the trailer";
  // Called straight on the coupling, without the input: an attempt out of reach leaves it
  // detached.
  coupling->Attach();
  EXPECT_FALSE(coupling->attached()) << "out of reach";
  input->brakes = 1;  // back up to it
  // Gives up after 30 seconds. Stopping at half the reach leaves room for the truck to roll on
  // before the request is handled.
  for (int i = 0; i < 60 * 30 && Gap() > coupling->attachDistance * 0.5f; ++i) world.Tick(kFrame);
  input->brakes = 0;
  input->Ask(ScriptedInput::kTrailer);
  Run(1);
  EXPECT_TRUE(coupling->attached()) << "gap " << Gap();
  // Hooking on is allowed with a gap left, so the joint gets a second to close it.
  RunSeconds(1);
  EXPECT_LT(Gap(), 0.05f) << "pulled onto the pin";
}

TEST_F(TrailerTest, TrailerTakenAwayWhileCoupled) {
  // No frame runs before the check: the coupling has to let go at once when the trailer is
  // deactivated.
  trailer->gameObject().SetActive(false);
  EXPECT_FALSE(coupling->attached());
  input->throttle = 1;
  RunSeconds(2);
  EXPECT_GT(truck->speedKmh(), 10) << "drives on alone";
  trailer->gameObject().SetActive(true);
  RunSeconds(1);
  // From here on only the coupling is asked, since the trailer object is gone.
  world.Destroy(trailer->gameObject());
  RunSeconds(1);
  EXPECT_FALSE(coupling->attached());
}

TEST_F(TrailerTest, TrailerBodySwitchedOffUnderTheJoint) {
  Rigidbody* body = trailer->rigidbody();
  // Here the trailer object stays active and only its body goes, so the coupling gets a few frames
  // to notice.
  body->SetEnabled(false);
  Run(3);
  EXPECT_FALSE(coupling->attached()) << "a joint to a dropped body is let go";
  body->SetEnabled(true);
  Run(1);
  // Attach does nothing out of reach, so this separates a trailer that drifted off from a failed
  // hook-on.
  ASSERT_LE(Gap(), coupling->attachDistance);
  coupling->Attach();
  EXPECT_TRUE(coupling->attached()) << "hooked onto the new body";
  Run(3);
  EXPECT_TRUE(trailer->coupled());
}

TEST_F(TrailerTest, TruckDestroyedWithTrailerCoupled) {
  // The truck pointer must not be used after this; the rest of the test asks only the trailer.
  world.Destroy(truck->gameObject());
  Run(3);
  EXPECT_FALSE(trailer->coupled());
  const float z = TrailerZ();
  RunSeconds(2);
  EXPECT_NEAR(TrailerZ(), z, 0.2f);
}

}  // namespace
}  // namespace hh::test
