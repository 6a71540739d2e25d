// The crane's own parts: legs and jaws in degrees per second on their buttons, the reset button,
// the cylinders aimed after the arms move; and the per-machine details of the other machines.
#include <string>

#include "driving/arm_controller.h"
#include "driving/crane_control.h"
#include "driving/dump_truck.h"
#include "driving/log_kepce_controller.h"
#include "driving/machine_fixture.h"
#include "driving/tractor_kontrol.h"
#include "platform/core/format.h"
#include "platform/core/log.h"

namespace hh::test {
namespace {

using machine::Axis;

// Builds a crane whose base, first arm, second arm and rotator form a parent chain, each turned by
// its own lever, while legs, front platform and jaws follow the buttons. A full lever turns its
// joint one degree a frame; legs and jaws move 5 degrees a second. Expected lever angles are
// therefore counted in frames, the others in time.
class CraneTest : public MachineFixture {
 protected:
  CraneTest() {
    crane = &machineObject->AddComponent<CraneControl>();
    Transform& base = Part("Base", Axis::Y);
    crane->basePlatform = Ref<Transform>(&base);
    // Each joint hangs on the one before it, so the order matters: the references set here are
    // read back as parents in the next lines.
    crane->ilKol = Ref<Transform>(&Part("FirstArm", Axis::X, &base));
    crane->ikinciKol = Ref<Transform>(&Part("SecondArm", Axis::X, crane->ilKol.get()));
    crane->kancaRotate = Ref<Transform>(&Part("Rotator", Axis::Y, crane->ikinciKol.get()));
    crane->arkasolayak = Ref<Transform>(&Part("LegLeft", Axis::Z));
    crane->arkasagayak = Ref<Transform>(&Part("LegRight", Axis::Z));
    crane->onplatform = Ref<Transform>(&Part("Front", Axis::X));
    crane->kancaKol1 = Ref<Transform>(&Part("Jaw1", Axis::Z));
    crane->kancaKol2 = Ref<Transform>(&Part("Jaw2", Axis::Z));
    const char* names[] = {"FirstArmLever", "SecondArmLever", "BaseLever", "RotatorLever"};
    Ref<ui::Slider>* fields[] = {&crane->ilKolSlider, &crane->ikinciKolSlider, &crane->basePlatformSlider,
                                 &crane->kancaRotateKolSlider};
    // The two arrays are matched by index, so a new lever needs its name and its field at the same
    // place and the count raised.
    for (int i = 0; i < 4; ++i) *fields[i] = Ref<ui::Slider>(&Lever(names[i]));
  }
  // Advances the world as well as reading the angle, so the times of successive calls add up.
  float LegsAfter(double seconds) {
    Frames(int(seconds * 60 + 0.5));
    return crane->ayakRot;
  }

  CraneControl* crane = nullptr;
};

// Inward travel ends at -15 and outward travel at 30, both at 5 degrees a second: about 15 / 5 = 3
// s in, then 45 / 5 = 9 s out.
TEST_F(CraneTest, LegsSwingInAtTheirSpeedThenOutOnThePress) {
  Frames(1);
  EXPECT_NEAR(crane->ayakRot, -0.005f - 5.0f / 60, 1e-4f);
  EXPECT_GT(LegsAfter(2.9), -15);
  EXPECT_FLOAT_EQ(LegsAfter(0.2), -15) << "fully in after about 3 s";
  crane->OpenAyak();
  // 270 frames are worth 22.5 degrees, and -15 + 22.5 = 7.5. The next 276 frames would reach 30.5,
  // so the limit cuts the angle to exactly 30.
  EXPECT_NEAR(LegsAfter(4.5), 7.5f, 0.01f);
  EXPECT_FLOAT_EQ(LegsAfter(4.6), 30) << "out after 9 s in all";
  EXPECT_FLOAT_EQ(LegsAfter(1), 30);
  // The left and right legs mirror each other: one angle is applied with opposite signs.
  EXPECT_TRUE(SameRotation(crane->arkasolayak->localRotation(), RestWith(Axis::Z, 30)));
  EXPECT_TRUE(SameRotation(crane->arkasagayak->localRotation(), RestWith(Axis::Z, -30)));
  EXPECT_TRUE(SameRotation(crane->onplatform->localRotation(), RestWith(Axis::X, 30)));
}

// The jaws share a speed but not a range: jaw 1 closes up to 60, jaw 2 from 180 up to 240. Jaw 1's
// angle is negated on its transform, jaw 2's is not.
TEST_F(CraneTest, FirstFrameClampsTheSecondJawTo180AndTheHookClosesOnItsButton) {
  Frames(1);
  EXPECT_FLOAT_EQ(crane->kancaRot2, 180);
  EXPECT_TRUE(SameRotation(crane->kancaKol2->localRotation(), RestWith(Axis::Z, 180)));
  crane->closeKanca();
  const float opened = crane->kancaRot1;
  EXPECT_NEAR(opened, -5.0f / 60, 1e-4f) << "jaw 1 swung open for one frame";
  // 120 frames at 5 degrees a second add 10 degrees to each jaw.
  Frames(120);
  EXPECT_NEAR(crane->kancaRot1, opened + 10, 0.01f);
  EXPECT_NEAR(crane->kancaRot2, 190, 0.01f);
  EXPECT_TRUE(SameRotation(crane->kancaKol1->localRotation(), RestWith(Axis::Z, -(opened + 10))));
  EXPECT_TRUE(SameRotation(crane->kancaKol2->localRotation(), RestWith(Axis::Z, 190)));
  // 700 frames are worth about 58 degrees, which without the limits would take jaw 1 to about 68
  // and jaw 2 to about 248.
  Frames(700);
  EXPECT_FLOAT_EQ(crane->kancaRot1, 60);
  EXPECT_FLOAT_EQ(crane->kancaRot2, 240);
}

// Both toggles read what the crane did in the last step, not the command itself.
struct TogglePress {
  // Becomes part of the test's name through the generator below, so it must be unique and hold
  // only letters, digits or underscores.
  const char* name;
  // A plain function pointer, so the lambdas given below cannot capture; the crane comes in as the
  // argument.
  void (*press)(CraneControl&);
  bool (*command)(const CraneControl&);
};

class CraneToggle : public CraneTest, public ::testing::WithParamInterface<TogglePress> {};

// The mirror flag changes when the crane steps, not on the press. Two presses in one frame
// therefore both command true instead of cancelling out. After 30 more frames the flag has
// followed, so a single press commands false although only about 2.5 degrees have been travelled.
TEST_P(CraneToggle, TwoPressesInOneFrameActOnceAndMidTravelReverses) {
  const TogglePress& t = GetParam();
  Frames(1);
  t.press(*crane);
  t.press(*crane);
  EXPECT_TRUE(t.command(*crane)) << "both presses read the same mirror flag";
  Frames(30);
  t.press(*crane);
  EXPECT_FALSE(t.command(*crane)) << "a press mid-travel turns it back";
}

INSTANTIATE_TEST_SUITE_P(Buttons, CraneToggle,
                         ::testing::Values(TogglePress{"Legs", [](CraneControl& c) { c.OpenAyak(); },
                                                       [](const CraneControl& c) { return c.ayakactv; }},
                                           TogglePress{"Hook", [](CraneControl& c) { c.closeKanca(); },
                                                       [](const CraneControl& c) { return c.kancakapalı; }}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CraneTest, ResetReturnsArmsAndBaseAndSwingsTheLegsInFromNearZero) {
  Frames(1);  // first run: the levers get their -1..+1 range
  crane->OpenAyak();
  crane->closeKanca();
  crane->ilKolSlider->SetValue(1);
  crane->ikinciKolSlider->SetValue(-1);
  crane->basePlatformSlider->SetValue(0.5f);
  crane->kancaRotateKolSlider->SetValue(1);
  Frames(40);
  // With the levers at zero, the frame after the reset adds no travel, so the arm angles can be
  // checked as exactly 0.
  crane->ResetSliders();
  // Read before the reset because the jaws are not put back to a start angle: they open from where
  // they are, by 5 / 60 degrees in the next frame.
  const float jaw1 = crane->kancaRot1;
  crane->ResetAllAyak();
  EXPECT_FLOAT_EQ(crane->ayakRot, 0.005f);
  Frames(1);
  EXPECT_FLOAT_EQ(crane->ilKolXRot, 0);
  EXPECT_FLOAT_EQ(crane->ikinciKolXRot, 0);
  EXPECT_FLOAT_EQ(crane->basePlatformArmXRot, 0);
  EXPECT_FLOAT_EQ(crane->kancaRotateXRot, 40) << "the hook rotator keeps its angle";
  EXPECT_NEAR(crane->ayakRot, 0.005f - 5.0f / 60, 1e-4f);
  EXPECT_NEAR(crane->kancaRot1, jaw1 - 5.0f / 60, 1e-4f) << "the jaws swing open at their own speed";
  EXPECT_TRUE(SameRotation(crane->ilKol->localRotation(), RestWith(Axis::X, 0)));
  EXPECT_TRUE(SameRotation(crane->basePlatform->localRotation(), RestWith(Axis::Y, 0)));
}

// Ten frames give 10 and -10 degrees. The release clears the levers together, so the ten frames
// after it add nothing, even for the base lever that was not let go.
TEST_F(CraneTest, ReleasingOneLeverStopsEveryLeverOfTheCrane) {
  Frames(1);
  crane->ilKolSlider->SetValue(1);
  crane->basePlatformSlider->SetValue(-1);
  Frames(10);
  crane->ResetSliders();
  Frames(10);
  EXPECT_FLOAT_EQ(crane->ilKolXRot, 10);
  EXPECT_FLOAT_EQ(crane->basePlatformArmXRot, -10) << "the held lever was reset too";
  EXPECT_FLOAT_EQ(crane->basePlatformSlider->value(), 0);
  EXPECT_FLOAT_EQ(crane->basePlatformSliderValue, 0);
}

// Lever joints step by the frame, so 30 frames still give 30 degrees at time scale 0. Legs and
// jaws go by scaled time and stay put.
TEST_F(CraneTest, PausedCraneMovesItsLeverJointsButNotItsLegsOrHook) {
  Frames(1);
  const float legs = crane->ayakRot, jaw = crane->kancaRot1;
  world.time.timeScale = 0;
  crane->OpenAyak();
  crane->closeKanca();
  crane->ilKolSlider->SetValue(1);
  Frames(30);
  EXPECT_FLOAT_EQ(crane->ayakRot, legs);
  EXPECT_FLOAT_EQ(crane->kancaRot1, jaw);
  EXPECT_FLOAT_EQ(crane->ilKolXRot, 30);
}

// Barrel and rod are mounted on opposite sides of the joint, each with its target at the other's
// mount point, so turning the arm changes both directions. Aiming has to follow the arm's step
// within a frame; otherwise each cylinder would point to where the arm was a frame earlier.
TEST_F(CraneTest, CylindersAreAimedAtTheirMountsAfterTheArmsMove) {
  Transform& base = *crane->basePlatform;
  Transform& arm = *crane->ilKol;
  auto at = [&](const char* name, Transform& parent, Vector3 local) -> Transform& {
    GameObject& o = world.CreateObject(name, &parent);
    o.transform().SetLocalPosition(local);
    return o.transform();
  };
  Transform& barrel = at("Barrel", base, {0.3f, 0.2f, 0.5f});
  Transform& barrelAim = at("BarrelTarget", arm, {0.3f, 0, 1.8f});
  Transform& rod = at("Rod", arm, {0.3f, 0, 1.8f});
  Transform& rodAim = at("RodTarget", base, {0.3f, 0.2f, 0.5f});
  rodAim.SetLocalEulerAngles({0, 0, 30});  // a tilted hint, to see the rod roll to it
  crane->piston1Pos = Ref<Transform>(&barrel);
  crane->piston1Target = Ref<Transform>(&barrelAim);
  crane->piston2Pos = Ref<Transform>(&rod);
  crane->piston2Target = Ref<Transform>(&rodAim);
  Frames(1);
  crane->ilKolSlider->SetValue(-1);
  for (int i = 0; i < 3; ++i) {
    Frames(10);
    const Vector3 toArm = (barrelAim.position() - barrel.position()).normalized();
    const Vector3 toBase = (rodAim.position() - rod.position()).normalized();
    // A dot product above 0.9999 allows an error of about 0.8 degrees, less than the arm turns in
    // one frame.
    EXPECT_GT(Vector3::Dot(barrel.forward(), toArm), 0.9999f) << "after " << (i + 1) * 10 << " frames";
    EXPECT_GT(Vector3::Dot(rod.forward(), toBase), 0.9999f);
    const Vector3 hint = rodAim.forward();
    // An up vector at right angles to this cross product lies in the plane of the rod's forward
    // and the hint. The check after it settles which side of the rod it points to.
    EXPECT_NEAR(Vector3::Dot(rod.up(), Vector3::Cross(rod.forward(), hint).normalized()), 0, 1e-3f);
    EXPECT_GE(Vector3::Dot(rod.up(), hint), 0) << "the rod's up leans to its target's forward";
  }
  EXPECT_FLOAT_EQ(crane->ilKolXRot, -30);
}

// 0.8 s at 50 degrees a second is 40 degrees, run here as 24 long frames or 96 short ones. The
// tolerance of 1 degree equals 0.02 s of turning, so the result may be off by one such step but
// must not grow with the frame count.
TEST_F(MachineFixture, ArmControllerTurnsFiftyDegreesASecondAtAnyFrameRate) {
  for (double frameTime : {1.0 / 30, 1.0 / 120}) {
    Arm_Controller& arm = world.CreateObject("Arm").AddComponent<Arm_Controller>();
    arm.upperArm = Ref<Transform>(&Part("UpperArm", Axis::X));
    arm.upperArmXRotMax = 90;
    ui::Slider& lever = Lever("Lever");
    arm.armSlider = Ref<ui::Slider>(&lever);
    Frames(1, 0.02);
    lever.SetValue(1);
    Frames(int(0.8 / frameTime + 0.5), frameTime);
    EXPECT_NEAR(arm.upperArmXRot, 40, 1.0f + 1e-3f) << "frame time " << frameTime;
    world.Destroy(arm.gameObject());
  }
}

// Three frames at rest and two with the lever at full give five entries from each machine. The
// dump turns one degree a frame, so its last entry reads 2.
TEST_F(MachineFixture, DumpAndTractorLogTheirAngleEveryFrameEvenAtRest) {
  DumpTruck& dump = machineObject->AddComponent<DumpTruck>();
  dump.dump = Ref<Transform>(&Part("Body", Axis::X));
  ui::Slider& lever = Lever("DumpLever");
  dump.dumpSlider = Ref<ui::Slider>(&lever);
  TractorKontrol& tractor = machineObject->AddComponent<TractorKontrol>();  // no implement: still logs
  Frames(3);
  lever.SetValue(1);
  Frames(2);
  int dumps = 0, tractors = 0;
  std::string last;
  for (const LogEntry& e : world.log.Captured()) {
    // `rfind` with position 0 matches only at the start of the text, which makes it a prefix test.
    if (e.text.rfind("DUMPXXX", 0) == 0) ++dumps, last = e.text;
    if (e.text.rfind("tractorXXX", 0) == 0) ++tractors;
  }
  EXPECT_EQ(dumps, 5);
  EXPECT_EQ(tractors, 5);
  EXPECT_EQ(last, "DUMPXXX" + FormatFloat(2));
  EXPECT_TRUE(world.log.Contains(LogLevel::Info, "DUMPXXX" + FormatFloat(0)));
  EXPECT_FLOAT_EQ(tractor.tractorXRot, 0);
}

// 70 lies beyond the upper limit and is cut to 45 in the first frame. Turning the part from
// outside then shows that the rotation is written again each frame, not just when the angle
// changes.
TEST_F(MachineFixture, LogLoaderMiddlePartHoldsItsClampedSceneAngle) {
  LogKepceController& loader = machineObject->AddComponent<LogKepceController>();
  Transform& middle = Part("Middle", Axis::X);
  loader.logOrta = Ref<Transform>(&middle);
  loader.logortaXRot = 70;
  Frames(1);
  EXPECT_FLOAT_EQ(loader.logortaXRot, 45);
  EXPECT_TRUE(SameRotation(middle.localRotation(), RestWith(Axis::X, 45)));
  middle.SetLocalEulerAngles(RestWith(Axis::X, 5));  // something else turned it
  Frames(1);
  EXPECT_TRUE(SameRotation(middle.localRotation(), RestWith(Axis::X, 45))) << "held every frame";
}

}  // namespace
}  // namespace hh::test
