#pragma once
// The touch driving input the player's truck polls: a steering wheel, steer buttons or the phone's tilt
// (chosen from the saved control mode), one pedal whose meaning follows the gear lever, and a row of
// one-press request buttons.
#include "platform/core/behaviour.h"
#include "platform/vehicle/mobile_input_button.h"
#include "platform/vehicle/steering_wheel.h"
#include "platform/vehicle/vehicle_input_provider.h"

namespace hh {

enum class HorizontalAxisType { Accelerometer = 0, SteeringWheel = 1, Button = 2, Screen = 3 };
enum class VerticalAxisType { Accelerometer = 0, Button = 1, Screen = 2 };

class MobileVehicleInputProvider : public Behaviour, public VehicleInputProvider {
  HH_CLASS(MobileVehicleInputProvider, Behaviour)

 public:
  Ref<MobileInputButton> throttleButton;
  Ref<MobileInputButton> steerLeftButton;
  Ref<MobileInputButton> steerRightButton;
  Ref<MobileInputButton> handbrakeButton;
  Ref<MobileInputButton> engineStartStopButton;
  Ref<MobileInputButton> extraLightsButton;
  Ref<MobileInputButton> highBeamLightsButton;
  Ref<MobileInputButton> lowBeamLightsButton;
  Ref<MobileInputButton> hazardLightsButton;
  Ref<MobileInputButton> hornButton;
  Ref<MobileInputButton> leftBlinkerButton;
  Ref<MobileInputButton> rightBlinkerButton;
  Ref<MobileInputButton> shiftUpButton;
  Ref<MobileInputButton> shiftDownButton;
  Ref<MobileInputButton> trailerAttachDetachButton;
  Ref<MobileInputButton> flipOverButton;
  Ref<MobileInputButton> boostButton;
  Ref<MobileInputButton> cruiseControlButton;
  Ref<GameObject> steercont;      // the group holding the steering wheel
  Ref<GameObject> buttoncont;     // the group holding the steer buttons
  Ref<GameObject> activecontrol;  // the group chosen at the first run
  HorizontalAxisType steeringInputType = HorizontalAxisType::SteeringWheel;
  Ref<SteeringWheel> steeringWheel;
  float tiltSensitivity = 1.5f;
  VerticalAxisType verticalInputType = VerticalAxisType::Button;
  int currentGear = 0;  // 1 forward, 0 neutral, -1 reverse; written by the gear lever

  void Start() override;

  float Steering() override;
  float Throttle() override;
  float Brakes() override;
  float Handbrake() override;
  float Clutch() override { return 0; }
  int ShiftInto() override { return kNoGearRequested; }
  bool EngineStartStop() override { return Clicked(engineStartStopButton); }
  bool ExtraLights() override { return Clicked(extraLightsButton); }
  bool HighBeamLights() override { return Clicked(highBeamLightsButton); }
  bool LowBeamLights() override { return Clicked(lowBeamLightsButton); }
  bool HazardLights() override { return Clicked(hazardLightsButton); }
  bool Horn() override { return Clicked(hornButton); }
  bool LeftBlinker() override { return Clicked(leftBlinkerButton); }
  bool RightBlinker() override { return Clicked(rightBlinkerButton); }
  bool ShiftUp() override { return Clicked(shiftUpButton); }
  bool ShiftDown() override { return Clicked(shiftDownButton); }
  bool TrailerAttachDetach() override { return Clicked(trailerAttachDetachButton); }
  bool FlipOver() override { return Clicked(flipOverButton); }
  bool Boost() override { return Clicked(boostButton); }
  bool CruiseControl() override { return Clicked(cruiseControlButton); }

 private:
  static bool Clicked(const Ref<MobileInputButton>& button) { return button && button->clicked(); }
  void ChooseControlSet();
  void ApplySteeringSensitivity();
  float ButtonSteering();
  bool HasPedal();
};

}  // namespace hh
