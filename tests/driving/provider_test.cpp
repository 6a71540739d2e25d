// The touch driving input: control set from the saved mode, the one pedal and the gear, steering by
// wheel, buttons or tilt, one-frame requests and the warnings for missing widgets.
#include <cmath>

#include "driving/driving_fixture.h"
#include "platform/vehicle/vehicle_controller.h"
#include "shell/pref_keys.h"

namespace hh::test {
namespace {

// The tests count log entries by these texts, so a reworded message in the provider needs the same
// change here.
constexpr const char* kWheelWarning =
    "HorizontalAxisType is set to SteeringWheel but no Steering Wheel has been assigned.";
constexpr const char* kButtonsWarning =
    "HorizontalAxisType is set to button but buttons have not been assigned.";
constexpr const char* kPedalWarning = "VerticalAxisType is set to button but buttons have not been assigned.";

class ProviderTest : public DrivingControls {
 protected:
  void StartWithMode(std::string_view mode) {
    // The mode is saved before the first frame, because that is when the provider picks its
    // control set.
    prefkeys::Write(world.prefs(), prefkeys::kControlMode, mode);
    Frame();
  }
};

TEST_F(ProviderTest, PedalMeaningFollowsTheGear) {
  struct Case {
    int gear;
    bool held;
    float throttle, brakes;
  };
  // The one pedal is throttle in neutral and the forward gears and brake in gear -1; in gear -2
  // the cases expect it to do neither.
  const Case cases[] = {
      {1, true, 1, 0},  {0, true, 1, 0},   {-1, true, 0, 1}, {1, false, 0, 0},
      {0, false, 0, 0}, {-1, false, 0, 0}, {2, true, 1, 0},  {-2, true, 0, 0},
  };
  StartWithMode("Str");
  for (const Case& c : cases) {
    if (c.held) Hold(*pedal, 0);
    Frame();
    provider->currentGear = c.gear;
    EXPECT_FLOAT_EQ(provider->Throttle(), c.throttle) << "gear " << c.gear << " held " << c.held;
    EXPECT_FLOAT_EQ(provider->Brakes(), c.brakes) << "gear " << c.gear << " held " << c.held;
    if (c.held) Lift(*pedal, 0);
    Frame();
  }
  EXPECT_EQ(Warnings(kPedalWarning), 0);
}

TEST_F(ProviderTest, ControlSetChosenFromTheSavedMode) {
  struct Case {
    const char* mode;
    HorizontalAxisType type;
    bool wheelShown, buttonsShown;
    bool activeIsButtons;
  };
  // The match is exact and case-sensitive; the other texts here, and no saved mode at all, fall
  // back to the wheel. The wheel modes leave the button group showing too, so activecontrol is
  // what tells the sets apart.
  const Case cases[] = {
      {"", HorizontalAxisType::SteeringWheel, true, true, false},
      {"Str", HorizontalAxisType::SteeringWheel, true, true, false},
      {"Buttons", HorizontalAxisType::Button, false, true, true},
      {"Accel", HorizontalAxisType::Accelerometer, false, true, true},
      {"buttons", HorizontalAxisType::SteeringWheel, true, true, false},
      {"BUTTONS", HorizontalAxisType::SteeringWheel, true, true, false},
      {"accel", HorizontalAxisType::SteeringWheel, true, true, false},
      {"Tilt", HorizontalAxisType::SteeringWheel, true, true, false},
  };
  for (const Case& c : cases) {
    // The choice is made on a world's first tick, so each case needs a new world.
    World w(ControlsWorld());
    GameObject& wheelGroupOf = w.CreateObject("SteerCont");
    GameObject& buttonsOf = w.CreateObject("ButtonCont");
    GameObject& o = w.CreateObject("DrivingInput");
    auto& p = o.AddComponent<MobileVehicleInputProvider>();
    p.steercont = Ref<GameObject>(&wheelGroupOf);
    p.buttoncont = Ref<GameObject>(&buttonsOf);
    // The empty mode is not written at all, so that case stands for a player with nothing saved.
    if (*c.mode) prefkeys::Write(w.prefs(), prefkeys::kControlMode, c.mode);
    w.Tick(1.0 / 60);
    EXPECT_EQ(p.steeringInputType, c.type) << "'" << c.mode << "'";
    EXPECT_EQ(wheelGroupOf.activeSelf(), c.wheelShown) << "'" << c.mode << "'";
    EXPECT_EQ(buttonsOf.activeSelf(), c.buttonsShown) << "'" << c.mode << "'";
    EXPECT_EQ(p.activecontrol.get(), c.activeIsButtons ? &buttonsOf : &wheelGroupOf) << "'" << c.mode << "'";
  }
}

TEST_F(ProviderTest, AccelLeavesTheButtonGroupAsTheSceneSetIt) {
  // Hidden before the first frame; in the table above the group starts out shown, where leaving it
  // alone and showing it look the same.
  buttonGroup->SetActive(false);
  StartWithMode("Accel");
  EXPECT_FALSE(buttonGroup->activeSelf());
  EXPECT_FALSE(wheelGroup->activeSelf());
  EXPECT_EQ(provider->activecontrol.get(), buttonGroup);
}

TEST_F(ProviderTest, ButtonsShowTheButtonGroupEvenWhenTheSceneHidIt) {
  buttonGroup->SetActive(false);
  StartWithMode("Buttons");
  EXPECT_TRUE(buttonGroup->activeSelf());
  EXPECT_FALSE(wheelGroup->activeSelf());
}

TEST_F(ProviderTest, SteeringFollowsTheWheelWhenNoModeIsSaved) {
  Frame();
  EXPECT_EQ(provider->steeringInputType, HorizontalAxisType::SteeringWheel);
  world.input.QueueKey("Right", true);
  // The key turns the wheel over several frames, so the test lets it run for 20 and then asks only
  // that the steering equals whatever the wheel reads.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_GT(wheel->value(), 0);
  EXPECT_FLOAT_EQ(provider->Steering(), wheel->value());
}

TEST_F(ProviderTest, SteerButtons) {
  StartWithMode("Buttons");
  EXPECT_FLOAT_EQ(provider->Steering(), 0);
  Hold(*right, 1);
  Frame();
  EXPECT_FLOAT_EQ(provider->Steering(), 1);
  // Both buttons are now held by separate fingers: the answer is -1, not 0 from cancelling out,
  // and it stays -1 when right is lifted.
  Hold(*left, 2);
  Frame();
  EXPECT_FLOAT_EQ(provider->Steering(), -1) << "left wins when both are held";
  Lift(*right, 1);
  Frame();
  EXPECT_FLOAT_EQ(provider->Steering(), -1);
  Lift(*left, 2);
  Frame();
  EXPECT_FLOAT_EQ(provider->Steering(), 0);
}

TEST_F(ProviderTest, TiltSteersUnclampedAndScreenModesGiveNothing) {
  StartWithMode("Accel");
  world.input.SetAcceleration({0.8f, 0, 0});
  // Tilt is multiplied by 1.5 and not clamped: 0.8 gives 1.2 and -1 gives -1.5. No frame is needed
  // between setting the tilt and reading it.
  EXPECT_NEAR(provider->Steering(), 1.2f, 1e-5f);
  world.input.SetAcceleration({-1, 0, 0});
  EXPECT_NEAR(provider->Steering(), -1.5f, 1e-5f);
  provider->steeringInputType = HorizontalAxisType::Screen;
  EXPECT_FLOAT_EQ(provider->Steering(), 0);
  provider->verticalInputType = VerticalAxisType::Screen;
  // The pedal is held down so that the zeros come from the Screen type and not from an idle pedal.
  Hold(*pedal, 0);
  Frame();
  EXPECT_FLOAT_EQ(provider->Throttle(), 0);
  EXPECT_FLOAT_EQ(provider->Brakes(), 0);
}

TEST_F(ProviderTest, TiltPedal) {
  struct Case {
    float y;
    float throttle, brakes;
  };
  // y times 1.5, split by sign and cut to 1: 0.5 gives throttle 0.75, -0.4 gives brakes 0.6, and
  // -2 would give 3 but stops at 1. The test leaves the gear alone, so here the sign chooses
  // between the two.
  const Case cases[] = {{0.5f, 0.75f, 0}, {1, 1, 0}, {0, 0, 0}, {-0.4f, 0, 0.6f}, {-2, 0, 1}};
  provider->verticalInputType = VerticalAxisType::Accelerometer;
  Frame();
  for (const Case& c : cases) {
    world.input.SetAcceleration({0, c.y, -1});
    EXPECT_NEAR(provider->Throttle(), c.throttle, 1e-5f) << c.y;
    EXPECT_NEAR(provider->Brakes(), c.brakes, 1e-5f) << c.y;
  }
}

TEST_F(ProviderTest, FixedAnswers) {
  Frame();
  EXPECT_FLOAT_EQ(provider->Clutch(), 0);
  EXPECT_EQ(provider->ShiftInto(), -999);
  EXPECT_FLOAT_EQ(provider->Handbrake(), 0) << "no handbrake button";
  MobileInputButton& hb = Button("Handbrake", {500, -300});
  provider->handbrakeButton = Ref<MobileInputButton>(&hb);
  Hold(hb, 5);
  Frame();
  EXPECT_FLOAT_EQ(provider->Handbrake(), 1);
  Frame();
  EXPECT_FLOAT_EQ(provider->Handbrake(), 1) << "held, not clicked";
}

TEST_F(ProviderTest, MissingWidgetsWarnAndAnswerZero) {
  Frame();
  provider->steeringWheel.reset();
  EXPECT_FLOAT_EQ(provider->Steering(), 0);
  EXPECT_EQ(Warnings(kWheelWarning), 1);
  provider->steeringInputType = HorizontalAxisType::Button;
  provider->steerLeftButton.reset();
  Hold(*right, 1);
  Frame();
  EXPECT_FLOAT_EQ(provider->Steering(), 0) << "one button missing is enough";
  EXPECT_EQ(Warnings(kButtonsWarning), 1);
  provider->throttleButton.reset();
  EXPECT_FLOAT_EQ(provider->Throttle(), 0);
  // -1 is the gear in which the pedal means brake, so Brakes would have to ask for the missing
  // button.
  provider->currentGear = -1;
  EXPECT_FLOAT_EQ(provider->Brakes(), 0);
  EXPECT_EQ(Warnings(kPedalWarning), 2) << "throttle and brakes each";
  EXPECT_FLOAT_EQ(provider->Handbrake(), 0);
  EXPECT_FALSE(provider->Horn());
  // One for the wheel, one for the steer buttons and two for the pedal; the missing handbrake and
  // horn buttons answer quietly.
  EXPECT_EQ(world.log.Count(LogLevel::Warning), 4) << "nothing else warns";
}

TEST_F(ProviderTest, RequestsAreTrueInOneFrameOnly) {
  using P = MobileVehicleInputProvider;
  struct Case {
    Ref<MobileInputButton> P::*button;
    bool (P::*query)();
    const char* name;
  };
  const Case cases[] = {
      {&P::engineStartStopButton, &P::EngineStartStop, "EngineStartStop"},
      {&P::extraLightsButton, &P::ExtraLights, "ExtraLights"},
      {&P::highBeamLightsButton, &P::HighBeamLights, "HighBeamLights"},
      {&P::lowBeamLightsButton, &P::LowBeamLights, "LowBeamLights"},
      {&P::hazardLightsButton, &P::HazardLights, "HazardLights"},
      {&P::hornButton, &P::Horn, "Horn"},
      {&P::leftBlinkerButton, &P::LeftBlinker, "LeftBlinker"},
      {&P::rightBlinkerButton, &P::RightBlinker, "RightBlinker"},
      {&P::shiftUpButton, &P::ShiftUp, "ShiftUp"},
      {&P::shiftDownButton, &P::ShiftDown, "ShiftDown"},
      {&P::trailerAttachDetachButton, &P::TrailerAttachDetach, "TrailerAttachDetach"},
      {&P::flipOverButton, &P::FlipOver, "FlipOver"},
      {&P::boostButton, &P::Boost, "Boost"},
      {&P::cruiseControlButton, &P::CruiseControl, "CruiseControl"},
  };
  Frame();
  float x = -800;
  for (const Case& c : cases) {
    EXPECT_FALSE((provider->*c.query)()) << c.name << " unassigned";
    // x moves on by 110 for each button, from -690 to 740, so that each one has a place of its own
    // to be pressed.
    MobileInputButton& b = Button(c.name, {x += 110, 300});
    provider->*c.button = Ref<MobileInputButton>(&b);
    Hold(b, 7);
    int trueFrames = 0;
    // The button stays down for all six frames, yet the query may be true in just one: a request
    // is a click, not a hold.
    for (int i = 0; i < 6; ++i) {
      Frame();
      trueFrames += (provider->*c.query)();
    }
    EXPECT_EQ(trueFrames, 1) << c.name;
    EXPECT_TRUE(b.held()) << c.name;
    Lift(b, 7);
    Frame();
  }
}

TEST_F(ProviderTest, SavedSensitivityBecomesTheTrucksSteeringResponse) {
  struct Case {
    bool stored;
    float value;
    float response;
  };
  // A stored 0 gives the same response as no stored value, 1, while 1.8 shows there is no cut at
  // 1.
  const Case cases[] = {{true, 0.6f, 0.6f}, {true, 1.8f, 1.8f}, {true, 0, 1}, {false, 0, 1}};
  for (const Case& c : cases) {
    World w(ControlsWorld());
    GameObject& truck = w.CreateObject("Truck");
    truck.SetTag("Vehicle");
    VehicleController& v = truck.AddComponent<VehicleController>();
    // 0.3 matches none of the expected responses, so a provider that leaves the truck alone fails
    // each case.
    v.steeringResponse = 0.3f;
    w.CreateObject("DrivingInput").AddComponent<MobileVehicleInputProvider>();
    if (c.stored) prefkeys::Write(w.prefs(), prefkeys::kSensitivity, c.value);
    w.Tick(1.0 / 60);
    EXPECT_FLOAT_EQ(v.steeringResponse, c.response) << c.stored << " " << c.value;
  }
}

}  // namespace
}  // namespace hh::test
