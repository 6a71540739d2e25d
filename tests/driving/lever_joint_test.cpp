// The lever rule of every machine row: a step per update (not per second), clamped, written into one
// local Euler component (negated where the machine says so) with the other two kept.
#include <string>

#include "driving/arm_controller.h"
#include "driving/crane_control.h"
#include "driving/dump_truck.h"
#include "driving/grayder_control.h"
#include "driving/log_kepce_controller.h"
#include "driving/machine_fixture.h"
#include "driving/tractor_kontrol.h"

namespace hh::test {
namespace {

using machine::Axis;

// One lever row of one machine, wired to a stand-in part and lever.
struct Rig {
  // The pointers reach into public fields of the attached controller, so they hold only while that
  // component lives. A test writes rate and reads angle and cached; cached is the controller's own
  // copy of the lever value.
  Behaviour* machine = nullptr;
  float* angle = nullptr;
  float* rate = nullptr;
  float* cached = nullptr;
};
using Attach = Rig (*)(GameObject&, Transform&, ui::Slider&);

struct Row {
  const char* name;
  Axis axis;
  // The controller's angle field keeps the lever's sign; only the Euler component written to the
  // part is flipped.
  bool negated;
  bool physicsStep;  // reads and moves in physics steps instead of frames
  Attach attach;
};

template <class T>
T& On(GameObject& o) {
  T* c = o.GetComponent<T>();
  return c ? *c : o.AddComponent<T>();
}

// Each attach wires one part and one slider and leaves the controller's other joints unassigned,
// so a machine must run with the rest missing. A new lever needs only a new entry here; both
// suites below pick it up.
const Row kRows[] = {
    {"CraneFirstArm", Axis::X, false, false,
     [](GameObject& o, Transform& p, ui::Slider& s) {
       auto& c = On<CraneControl>(o);
       c.ilKol = Ref<Transform>(&p), c.ilKolSlider = Ref<ui::Slider>(&s);
       return Rig{&c, &c.ilKolXRot, &c.grayderyukarıPlatformTurnRate, &c.ilKolSliderValue};
     }},
    {"CraneSecondArm", Axis::X, true, false,
     [](GameObject& o, Transform& p, ui::Slider& s) {
       auto& c = On<CraneControl>(o);
       c.ikinciKol = Ref<Transform>(&p), c.ikinciKolSlider = Ref<ui::Slider>(&s);
       return Rig{&c, &c.ikinciKolXRot, &c.ikinciKolTurnRate, &c.SecondikinciKolSliderValue};
     }},
    {"CraneBase", Axis::Y, false, false,
     [](GameObject& o, Transform& p, ui::Slider& s) {
       auto& c = On<CraneControl>(o);
       c.basePlatform = Ref<Transform>(&p), c.basePlatformSlider = Ref<ui::Slider>(&s);
       return Rig{&c, &c.basePlatformArmXRot, &c.basePlatformTurnRate, &c.basePlatformSliderValue};
     }},
    {"CraneHookRotatorAtTheFirstArmsRate", Axis::Y, false, false,
     [](GameObject& o, Transform& p, ui::Slider& s) {
       auto& c = On<CraneControl>(o);
       c.kancaRotate = Ref<Transform>(&p), c.kancaRotateKolSlider = Ref<ui::Slider>(&s);
       // This is the same rate field as in the CraneFirstArm row, so a change to it changes the
       // speed of both joints.
       return Rig{&c, &c.kancaRotateXRot, &c.grayderyukarıPlatformTurnRate, &c.kancaRotateSliderValue};
     }},
    {"ArmMiddle", Axis::X, false, true,
     [](GameObject& o, Transform& p, ui::Slider& s) {
       // The four Arm_Controller rows are the ones with physicsStep set, so LeverRow::Update steps
       // them by 0.02 s and ignores the case's frame time.
       auto& c = On<Arm_Controller>(o);
       c.logOrta = Ref<Transform>(&p), c.logortaSlider = Ref<ui::Slider>(&s);
       return Rig{&c, &c.logortaXRot, &c.logTurnRate, &c.logOrtaSliderValue};
     }},
    {"ArmUpper", Axis::X, false, true,
     [](GameObject& o, Transform& p, ui::Slider& s) {
       auto& c = On<Arm_Controller>(o);
       c.upperArm = Ref<Transform>(&p), c.armSlider = Ref<ui::Slider>(&s);
       return Rig{&c, &c.upperArmXRot, &c.upperArmTurnRate, &c.upperArmSliderValue};
     }},
    {"ArmBucket", Axis::X, false, true,
     [](GameObject& o, Transform& p, ui::Slider& s) {
       auto& c = On<Arm_Controller>(o);
       c.kova = Ref<Transform>(&p), c.kovaSlider = Ref<ui::Slider>(&s);
       return Rig{&c, &c.kovaArmXRot, &c.kovaTurnRate, &c.kovaSliderValue};
     }},
    {"ArmTractor", Axis::X, true, true,
     [](GameObject& o, Transform& p, ui::Slider& s) {
       auto& c = On<Arm_Controller>(o);
       c.tractor = Ref<Transform>(&p), c.tractorSlider = Ref<ui::Slider>(&s);
       return Rig{&c, &c.tractorXRot, &c.tractorRate, &c.tractorSliderValue};
     }},
    {"DumpBody", Axis::X, true, false,
     [](GameObject& o, Transform& p, ui::Slider& s) {
       auto& c = On<DumpTruck>(o);
       c.dump = Ref<Transform>(&p), c.dumpSlider = Ref<ui::Slider>(&s);
       return Rig{&c, &c.dumpXRot, &c.dumpRate, &c.dumpSliderValue};
     }},
    {"GraderLift", Axis::X, false, false,
     [](GameObject& o, Transform& p, ui::Slider& s) {
       auto& c = On<GrayderControl>(o);
       c.grayderyukarıPlatformOrta = Ref<Transform>(&p),
       c.grayderyukarıPlatformortaSlider = Ref<ui::Slider>(&s);
       return Rig{&c, &c.grayderyukarıPlatformortaXRot, &c.grayderyukarıPlatformTurnRate,
                  &c.grayderyukarıPlatformOrtaSliderValue};
     }},
    {"GraderTurn", Axis::Y, false, false,
     [](GameObject& o, Transform& p, ui::Slider& s) {
       auto& c = On<GrayderControl>(o);
       c.grayderdonerPlatform = Ref<Transform>(&p), c.grayderdonerPlatformSlider = Ref<ui::Slider>(&s);
       return Rig{&c, &c.grayderdonerPlatformArmXRot, &c.grayderdonerPlatformTurnRate,
                  &c.grayderdonerPlatformSliderValue};
     }},
    {"LogLoaderArm", Axis::X, false, false,
     [](GameObject& o, Transform& p, ui::Slider& s) {
       auto& c = On<LogKepceController>(o);
       c.upperArm = Ref<Transform>(&p), c.armSlider = Ref<ui::Slider>(&s);
       return Rig{&c, &c.upperArmXRot, &c.upperArmTurnRate, &c.upperArmSliderValue};
     }},
    {"LogLoaderBucket", Axis::X, false, false,
     [](GameObject& o, Transform& p, ui::Slider& s) {
       auto& c = On<LogKepceController>(o);
       c.kova = Ref<Transform>(&p), c.kovaSlider = Ref<ui::Slider>(&s);
       return Rig{&c, &c.kovaArmXRot, &c.kovaTurnRate, &c.kovaSliderValue};
     }},
    {"TractorImplement", Axis::X, true, false,
     [](GameObject& o, Transform& p, ui::Slider& s) {
       auto& c = On<TractorKontrol>(o);
       c.tractor = Ref<Transform>(&p), c.tractorSlider = Ref<ui::Slider>(&s);
       return Rig{&c, &c.tractorXRot, &c.tractorRate, &c.tractorSliderValue};
     }},
};

// Lever held at a value for some updates; frame time varies to show it does not matter.
struct LeverCase {
  // expected is lever * rate * updates, held within -45..45; frameTime has no part in it.
  const char* name;
  float lever, rate;
  int updates;
  double frameTime;
  float expected;
};

// FullUp and FullUpSlowFrames differ only in frame time and both end at 30. HeldPastTheTop would
// reach 200 and stops at 45; FastToTheBottom would reach -1 * 2 * 40 = -80 and stops at -45;
// QuarterAtRateFour gives 0.25 * 4 * 10 = 10.
const LeverCase kLeverCases[] = {
    {"FullUp", 1, 1, 30, 1.0 / 60, 30},
    {"FullUpSlowFrames", 1, 1, 30, 1.0 / 10, 30},
    {"HalfDown", -0.5f, 1, 30, 1.0 / 60, -15},
    {"HeldPastTheTop", 1, 1, 200, 1.0 / 60, 45},
    {"FastToTheBottom", -1, 2, 40, 1.0 / 30, -45},
    {"QuarterAtRateFour", 0.25f, 4, 10, 1.0 / 60, 10},
};

// row_ has to be set before Update, which reads physicsStep through it. Tests move the lever only
// after the first update, because that is the run that gives the slider its range.
class LeverRow : public MachineFixture {
 protected:
  void Wire(const Row& row) {
    row_ = &row;
    part = &Part("Part", row.axis);
    lever = &Lever("Lever");
    rig = row.attach(*machineObject, *part, *lever);
    Update();  // first run: ranges set, angles written at rest
  }
  // One update of the machine: a physics step for the arm, a frame for the others.
  void Update(int n = 1, double frameTime = 1.0 / 60) { Frames(n, row_->physicsStep ? 0.02 : frameTime); }
  // For a negated X row at angle 30 this gives (-30, 25, 8): the sign flips on the turning
  // component and the other two stay at the rest pose.
  Vector3 Written(float angle) const { return RestWith(row_->axis, row_->negated ? -angle : angle); }
  // Goes through the class's method table because rig.machine is only a Behaviour pointer and the
  // rows have different controller classes. op must be a method name that each of them registers.
  void Call(const char* op) { rig.machine->GetClass().FindMethod(op)->call(*rig.machine, Arg::None()); }

  const Row* row_ = nullptr;
  Transform* part = nullptr;
  ui::Slider* lever = nullptr;
  Rig rig;
};

class LeverRule : public LeverRow, public ::testing::WithParamInterface<std::tuple<Row, LeverCase>> {};

TEST_P(LeverRule, StepsPerUpdateClampedAndWrittenIntoOneComponent) {
  const auto& [row, c] = GetParam();
  Wire(row);
  EXPECT_FLOAT_EQ(lever->minValue(), -1);
  EXPECT_FLOAT_EQ(lever->maxValue(), 1);
  *rig.rate = c.rate;
  lever->SetValue(c.lever);
  Update(c.updates, c.frameTime);
  EXPECT_NEAR(*rig.angle, c.expected, 1e-3f);
  EXPECT_FLOAT_EQ(*rig.cached, c.lever);
  EXPECT_TRUE(SameRotation(part->localRotation(), Written(c.expected)));
}

INSTANTIATE_TEST_SUITE_P(Rows, LeverRule,
                         ::testing::Combine(::testing::ValuesIn(kRows), ::testing::ValuesIn(kLeverCases)),
                         [](const auto& info) {
                           // Gives names such as CraneFirstArm_FullUp. GoogleTest accepts only
                           // letters, digits and underscores here, and the names have to be
                           // unique, which also binds the name fields in both tables.
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

class EachRow : public LeverRow, public ::testing::WithParamInterface<Row> {};

TEST_P(EachRow, FirstUpdateOverwritesTheModelledAngleOnItsAxisOnly) {
  // Wire is not used here, since its part already rests at 0 on the turning axis; starting from 33
  // shows that the update really writes the component. Zero needs no sign flip, so negated rows
  // share the expectation.
  Transform& modelled = Part("Modelled", GetParam().axis);
  modelled.SetLocalEulerAngles(RestWith(GetParam().axis, 33));
  ui::Slider& s = Lever("L");
  row_ = &GetParam();
  rig = GetParam().attach(*machineObject, modelled, s);
  Update(2);
  EXPECT_TRUE(SameRotation(modelled.localRotation(), RestWith(GetParam().axis, 0)));
}

TEST_P(EachRow, ReleaseStopsTheJointAtOnceWithoutDrift) {
  Wire(GetParam());
  lever->SetValue(1);
  // The rate is left at its default, so 12 degrees after 12 updates expects one degree per update.
  // Had the reset left the cached value at 1, the 20 updates that follow would carry the angle on
  // to 32.
  Update(12);
  Call("ResetSliders");
  EXPECT_FLOAT_EQ(lever->value(), 0);
  EXPECT_FLOAT_EQ(*rig.cached, 0);
  Update(20);
  EXPECT_NEAR(*rig.angle, 12, 1e-3f);
  EXPECT_TRUE(SameRotation(part->localRotation(), Written(12)));
}

TEST_P(EachRow, PausedGameMovesFrameMachinesButNotThePhysicsStepArm) {
  Wire(GetParam());
  world.time.timeScale = 0;
  lever->SetValue(1);
  // With timeScale 0 the ten ticks bring no physics steps, so the arm stays at 0, while the frame
  // machines still take one step per tick and reach 10.
  Frames(10);
  EXPECT_NEAR(*rig.angle, GetParam().physicsStep ? 0 : 10, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Rows, EachRow, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace hh::test
