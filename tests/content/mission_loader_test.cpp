// The log crane at the first mission's loading place, worked through the scenario player as a player
// would: its panel follows the truck in and out, the held keys move its joints within their limits at
// their rates, the grab lifts a log off the pile and says so, and logs are loaded into a trailer that
// stands where a driven one stops: along the place, off its middle, turned off the straight.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "content/crane_operator.h"
#include "content/loader_fixture.h"
#include "driving/crane_control.h"
#include "driving/grab_hold.h"
#include "driving/grab_lamp.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/log_attechment_next_mis_info.h"

namespace hh::test {
namespace {

TEST_F(MissionLoader, ThePanelShowsWhileTheTruckStandsAtTheLoaderAndHidesWhenItLeaves) {
  ASSERT_EQ(Play("frames 10\n"), 0);
  EXPECT_FALSE(PanelShown()) << "the truck starts far from the loading place";
  ASSERT_EQ(Play(ParkAtTheLoader()), 0) << out.str();
  EXPECT_TRUE(PanelShown());
  ASSERT_EQ(Play(ParkRig(86, 60, 90)), 0);
  EXPECT_FALSE(PanelShown());
}

// Each lever's keys: held, its joint turns at the scene's rate per frame up to its limit; let go, the
// lever springs back and the joint stays.
struct KeyCase {
  const char* name;
  const char* key;
  float CraneControl::*angle;
  float CraneControl::*rate;
  float CraneControl::*limit;
  float sign;  // the key's lever direction
};

class LoaderKeys : public MissionLoader, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(LoaderKeys, HeldKeyTurnsItsJointAtTheRatePerFrameUntilTheLimit) {
  const KeyCase& k = GetParam();
  ASSERT_EQ(Play(ParkAtTheLoader()), 0) << out.str();
  const float start = crane().*k.angle;
  ASSERT_EQ(Hold(k.key, 20), 0) << out.str();
  const float moved = crane().*k.angle - start;
  EXPECT_NEAR(moved, k.sign * 20 * (crane().*k.rate), 1e-3f);
  ASSERT_EQ(Play("frames 10\n"), 0);
  EXPECT_NEAR(crane().*k.angle - start, moved, 1e-4f) << "let go, the joint stays";
  const float span = std::abs(crane().*k.limit - start);
  ASSERT_EQ(Hold(k.key, int(span / crane().*k.rate) + 30), 0) << out.str();
  EXPECT_FLOAT_EQ(crane().*k.angle, crane().*k.limit);
}

INSTANTIATE_TEST_SUITE_P(
    Levers, LoaderKeys,
    ::testing::Values(KeyCase{"SlewRight", "L", &CraneControl::basePlatformArmXRot,
                              &CraneControl::basePlatformTurnRate, &CraneControl::basePlatformXRotMax, 1},
                      KeyCase{"SlewLeft", "J", &CraneControl::basePlatformArmXRot,
                              &CraneControl::basePlatformTurnRate, &CraneControl::basePlatformXRotMin, -1},
                      KeyCase{"BoomDown", "K", &CraneControl::ilKolXRot,
                              &CraneControl::grayderyukarıPlatformTurnRate, &CraneControl::ilKolXRotMax, 1},
                      KeyCase{"BoomUp", "I", &CraneControl::ilKolXRot,
                              &CraneControl::grayderyukarıPlatformTurnRate, &CraneControl::ilKolXRotMin, -1},
                      KeyCase{"JibUp", "T", &CraneControl::ikinciKolXRot, &CraneControl::ikinciKolTurnRate,
                              &CraneControl::ikinciKolXRotMax, 1},
                      KeyCase{"JibDown", "G", &CraneControl::ikinciKolXRot, &CraneControl::ikinciKolTurnRate,
                              &CraneControl::ikinciKolXRotMin, -1},
                      KeyCase{"TurnRight", "O", &CraneControl::kancaRotateXRot,
                              &CraneControl::grayderyukarıPlatformTurnRate, &CraneControl::kancaRotateRotMax,
                              1},
                      KeyCase{"TurnLeft", "U", &CraneControl::kancaRotateXRot,
                              &CraneControl::grayderyukarıPlatformTurnRate, &CraneControl::kancaRotateRotMin,
                              -1}),
    [](const auto& info) { return info.param.name; });

// Three seconds of the slew key at 60 frames a second swing the crane a quarter turn, from the
// trailer round to its pile.
TEST_F(MissionLoader, AQuarterSlewTakesThreeSeconds) {
  ASSERT_EQ(Play(ParkAtTheLoader()), 0) << out.str();
  const Transform& base = *crane().basePlatform;
  const float before = YawOf(base.forward());
  ASSERT_EQ(Hold("L", 180), 0);
  const float turned = YawOf(base.forward()) - before;
  EXPECT_NEAR(turned, 90, 0.6f);
}

// Shut round a log the grab says so on its button, in its colour and in words; open it says that.
TEST_F(MissionLoader, TheGrabLiftsALogOffThePileAndItsButtonShowsTheHold) {
  ASSERT_EQ(Play(ParkAtTheLoader()), 0) << out.str();
  GrabLamp& lamp = *world.FindByPath(std::string(kPanel) + "/Grab")->GetComponent<GrabLamp>();
  const ui::Text& word = *world.FindByPath(std::string(kPanel) + "/Grab/State")->GetComponent<ui::Text>();
  const ui::Image& face = *world.FindByPath(std::string(kPanel) + "/Grab")->GetComponent<ui::Image>();
  EXPECT_EQ(word.text, "OPEN") << "the jaws start open";
  CraneOperator op = Operator();
  GameObject& log = pileLog(2);
  ASSERT_TRUE(op.PickUp(log)) << op.log();
  EXPECT_TRUE(op.grab().holding());
  EXPECT_EQ(lamp.state, GrabLamp::State::Holding);
  EXPECT_EQ(word.text, "HOLDING");
  EXPECT_EQ(face.color, lamp.holdingColour);
  EXPECT_GT(log.transform().position().y - op.ground(), 4.0f) << "it came up with the grab";
  EXPECT_EQ(log.transform().parent(), &op.grabPoint());

  ASSERT_TRUE(op.OpenJaws());
  ASSERT_EQ(Play("frames 60\n"), 0);
  EXPECT_FALSE(op.grab().holding());
  EXPECT_EQ(word.text, "OPEN");
  EXPECT_EQ(face.color, lamp.openColour);
  EXPECT_LT(log.transform().position().y - op.ground(), 1.0f) << "let go, it fell back";
}

// Looking down on the crane a player cannot tell how high the grab hangs: lowered open round a log,
// the button says the jaws would catch it, and high above it still only says they are open.
TEST_F(MissionLoader, OpenJawsLoweredRoundALogSayTheyWouldCatchIt) {
  ASSERT_EQ(Play(ParkAtTheLoader()), 0) << out.str();
  GrabLamp& lamp = *world.FindByPath(std::string(kPanel) + "/Grab")->GetComponent<GrabLamp>();
  const ui::Text& word = *world.FindByPath(std::string(kPanel) + "/Grab/State")->GetComponent<ui::Text>();
  const ui::Image& face = *world.FindByPath(std::string(kPanel) + "/Grab")->GetComponent<ui::Image>();
  CraneOperator op = Operator();
  const Transform& log = pileLog(2).transform();
  const Vector3 at = log.position();
  const float along = YawOf(log.forward());
  ASSERT_TRUE(op.OpenJaws());
  ASSERT_TRUE(op.MoveGrabTo({at.x, op.ground() + 4, at.z}, along)) << op.log();
  ASSERT_EQ(Play("frames 3\n"), 0);
  EXPECT_EQ(word.text, "OPEN") << "four metres above the log";
  ASSERT_TRUE(op.MoveGrabTo(at + Vector3{0, 0.05f, 0}, along)) << op.log();
  ASSERT_EQ(Play("frames 3\n"), 0);
  EXPECT_EQ(lamp.state, GrabLamp::State::Ready);
  EXPECT_EQ(word.text, "IN JAWS");
  EXPECT_EQ(face.color, lamp.readyColour);
  ASSERT_TRUE(op.ShutJaws());
  ASSERT_EQ(Play("frames 30\n"), 0);
  EXPECT_EQ(word.text, "HOLDING") << "shut, they caught it";
}

// Where a driven truck stops in the loading place: along it either way, off its middle towards and
// away from the crane, turned by up to 15 degrees. From each the crane takes a log off its pile and
// lays it in the trailer, where it is counted and stays.
struct PoseCase {
  const char* name;
  float x, z, yaw;  // the trailer's middle and heading
  int log;          // which of the pile's logs
};

class LoaderPoses : public MissionLoader, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(LoaderPoses, TheCraneLoadsALogFromThePileIntoTheTrailer) {
  const PoseCase& p = GetParam();
  ASSERT_EQ(Play(ParkRig(p.x, p.z, p.yaw)), 0) << out.str();
  ASSERT_TRUE(PanelShown());
  const int before = counter().count;
  CraneOperator op = Operator();
  GameObject& log = pileLog(p.log);
  ASSERT_TRUE(op.PickUp(log)) << op.log();
  ASSERT_TRUE(op.PutDown(loadZone())) << op.log();
  ASSERT_EQ(Play("frames 90\n"), 0);
  EXPECT_EQ(counter().count, before + 1);
  EXPECT_EQ(log.transform().parent(), &loadZone()) << "it rides on the trailer";
  const Vector3 inTrailer = loadZone().InverseTransformPoint(log.transform().position());
  EXPECT_LT(std::fabs(inTrailer.x), 1.0f) << "between the stakes";
}

INSTANTIATE_TEST_SUITE_P(Stops, LoaderPoses,
                         ::testing::Values(PoseCase{"ShortAndFar", 82, 12.5f, 78, 0},
                                           PoseCase{"PastAndNear", 90, 7.5f, 102, 4},
                                           PoseCase{"FarEndTurnedIn", 90, 12, 75, 2}),
                         [](const auto& info) { return info.param.name; });

// A whole load from a slanted stop: the fourth log counted moves the guidance on to the delivery.
// Wide open, the jaws may close round a neighbour as well, so the next log is whichever of the pile
// still lies there.
TEST_F(MissionLoader, FourLogsFromASlantedStopMakeAFullLoad) {
  ASSERT_EQ(Play(ParkRig(84, 11, 83)), 0) << out.str();
  CraneOperator op = Operator();
  const Transform* pile = &world.FindByPath("Machines")->transform();
  auto onThePile = [&]() -> GameObject* {
    for (int i = 0; i < 5; ++i)
      if (GameObject& log = pileLog(i); log.transform().parent() == pile) return &log;
    return nullptr;
  };
  for (int lift = 0; lift < 5 && counter().count < LogAttechmentNextMisInfo::kFullLoad; ++lift) {
    GameObject* log = onThePile();
    ASSERT_NE(log, nullptr) << "the pile ran out with " << counter().count << " logs loaded";
    ASSERT_TRUE(op.PickUp(*log)) << "lift " << lift << "\n" << op.log();
    ASSERT_TRUE(op.PutDown(loadZone())) << "lift " << lift << "\n" << op.log();
    ASSERT_EQ(Play("frames 60\n"), 0);
  }
  std::printf("four logs loaded in %d frames (%.0f s at 60 a second)\n", op.frames(), op.frames() / 60.0);
  EXPECT_EQ(counter().count, LogAttechmentNextMisInfo::kFullLoad);
  EXPECT_GE(loadZone().childCount(), LogAttechmentNextMisInfo::kFullLoad) << "they ride on the trailer";
  EXPECT_TRUE(counter().isDOne) << "the guidance moved on to the delivery";
}

}  // namespace
}  // namespace hh::test
