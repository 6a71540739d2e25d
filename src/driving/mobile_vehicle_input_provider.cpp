/*
 * Answers the vehicle's questions about steering, throttle, brakes and handbrake from touch
 * buttons, a wheel or device tilt. Start picks the steering source and the visible control set
 * from the saved preferences; after that each query reads its source afresh and keeps no state.
 * Steering and pedals have separate source settings, and the saved mode changes the steering one
 * alone. Throttle and Brakes split one input between them, so a change to one has to be matched in
 * the other.
 */
#include "driving/mobile_vehicle_input_provider.h"

#include <string>

#include "platform/core/world.h"
#include "platform/vehicle/vehicle_controller.h"
#include "shell/pref_keys.h"

namespace hh {

HH_BIND(MobileVehicleInputProvider) {
  using P = MobileVehicleInputProvider;
  b.field("throttleButton", &P::throttleButton);
  b.field("steerLeftButton", &P::steerLeftButton);
  b.field("steerRightButton", &P::steerRightButton);
  b.field("handbrakeButton", &P::handbrakeButton);
  b.field("engineStartStopButton", &P::engineStartStopButton);
  b.field("extraLightsButton", &P::extraLightsButton);
  b.field("highBeamLightsButton", &P::highBeamLightsButton);
  b.field("lowBeamLightsButton", &P::lowBeamLightsButton);
  b.field("hazardLightsButton", &P::hazardLightsButton);
  b.field("hornButton", &P::hornButton);
  b.field("leftBlinkerButton", &P::leftBlinkerButton);
  b.field("rightBlinkerButton", &P::rightBlinkerButton);
  b.field("shiftUpButton", &P::shiftUpButton);
  b.field("shiftDownButton", &P::shiftDownButton);
  b.field("trailerAttachDetachButton", &P::trailerAttachDetachButton);
  b.field("flipOverButton", &P::flipOverButton);
  b.field("boostButton", &P::boostButton);
  b.field("cruiseControlButton", &P::cruiseControlButton);
  b.field("steercont", &P::steercont);
  b.field("buttoncont", &P::buttoncont);
  b.field("activecontrol", &P::activecontrol);
  b.enumeration("steeringInputType", &P::steeringInputType,
                {{"Accelerometer", HorizontalAxisType::Accelerometer},
                 {"SteeringWheel", HorizontalAxisType::SteeringWheel},
                 {"Button", HorizontalAxisType::Button},
                 {"Screen", HorizontalAxisType::Screen}});
  b.field("steeringWheel", &P::steeringWheel);
  b.field("tiltSensitivity", &P::tiltSensitivity);
  b.enumeration("verticalInputType", &P::verticalInputType,
                {{"Accelerometer", VerticalAxisType::Accelerometer},
                 {"Button", VerticalAxisType::Button},
                 {"Screen", VerticalAxisType::Screen}});
  b.field("currentGear", &P::currentGear);
  b.method("Steering", &P::Steering);
  b.method("Throttle", &P::Throttle);
  b.method("Brakes", &P::Brakes);
  b.method("Handbrake", &P::Handbrake);
  b.method("Clutch", &P::Clutch);
  b.method("ShiftInto", &P::ShiftInto);
  b.method("EngineStartStop", &P::EngineStartStop);
  b.method("ExtraLights", &P::ExtraLights);
  b.method("HighBeamLights", &P::HighBeamLights);
  b.method("LowBeamLights", &P::LowBeamLights);
  b.method("HazardLights", &P::HazardLights);
  b.method("Horn", &P::Horn);
  b.method("LeftBlinker", &P::LeftBlinker);
  b.method("RightBlinker", &P::RightBlinker);
  b.method("ShiftUp", &P::ShiftUp);
  b.method("ShiftDown", &P::ShiftDown);
  b.method("TrailerAttachDetach", &P::TrailerAttachDetach);
  b.method("FlipOver", &P::FlipOver);
  b.method("Boost", &P::Boost);
  b.method("CruiseControl", &P::CruiseControl);
}

namespace {
constexpr const char* kNoWheelWarning =
    "HorizontalAxisType is set to SteeringWheel but no Steering Wheel has been assigned.";
constexpr const char* kNoSteerButtonsWarning =
    "HorizontalAxisType is set to button but buttons have not been assigned.";
constexpr const char* kNoPedalWarning =
    "VerticalAxisType is set to button but buttons have not been assigned.";
constexpr const char* kPlayerTruckTag = "Vehicle";

}  // namespace

void MobileVehicleInputProvider::Start() {
  ChooseControlSet();
  ApplySteeringSensitivity();
}

// The saved mode overrides whatever steeringInputType the scene has set.
void MobileVehicleInputProvider::ChooseControlSet() {
  // The button and tilt branches hide the set held here, so it has to be steercont before they
  // run.
  activecontrol = steercont;
  const std::string mode = prefkeys::Read(prefs(), prefkeys::kControlMode);
  if (mode == prefkeys::kControlButtons) {
    steeringInputType = HorizontalAxisType::Button;
    SetShown(activecontrol, false);
    SetShown(buttoncont, true);
    activecontrol = buttoncont;
  } else if (mode == prefkeys::kControlAccel) {
    steeringInputType = HorizontalAxisType::Accelerometer;
    SetShown(activecontrol, false);
    activecontrol = buttoncont;
  } else {
    // "Str" and anything unknown: the wheel.
    steeringInputType = HorizontalAxisType::SteeringWheel;
    SetShown(steercont, false);
    SetShown(steercont, true);
    activecontrol = steercont;
  }
}

// The saved steering sensitivity shapes how the truck's wheels answer the steering input; the
// steering value itself stays untouched.
void MobileVehicleInputProvider::ApplySteeringSensitivity() {
  // The truck is found by its tag. If there is none, or it has no VehicleController, the
  // sensitivity is not applied and nothing else changes.
  GameObject* truck = world().FindWithTag(kPlayerTruckTag);
  VehicleController* vehicle = truck ? truck->GetComponent<VehicleController>() : nullptr;
  if (vehicle) vehicle->SetSteeringResponse(prefkeys::Read(prefs(), prefkeys::kSensitivity));
}

float MobileVehicleInputProvider::Steering() {
  switch (steeringInputType) {
    case HorizontalAxisType::Accelerometer:
      // The product is not clamped here: a tilt of 0.8 with a sensitivity of 2 returns 1.6.
      return input().acceleration().x * tiltSensitivity;
    case HorizontalAxisType::SteeringWheel:
      // An unassigned wheel steers straight ahead, and the warning is logged again on each call.
      if (!steeringWheel) {
        log().Warning(kNoWheelWarning);
        return 0;
      }
      return steeringWheel->value();
    case HorizontalAxisType::Button:
      return ButtonSteering();
    case HorizontalAxisType::Screen:
      // Screen has no source in this class, so it ends at the neutral 0 below.
      break;
  }
  return 0;
}

// Both buttons must be assigned, or neither works. The result is full lock or nothing, and left
// wins when both are held.
float MobileVehicleInputProvider::ButtonSteering() {
  if (!steerLeftButton || !steerRightButton) {
    log().Warning(kNoSteerButtonsWarning);
    return 0;
  }
  if (steerLeftButton->held()) return -1;
  if (steerRightButton->held()) return 1;
  return 0;
}

// Has to be called before throttleButton is used, as the callers read held() without a check of
// their own.
bool MobileVehicleInputProvider::HasPedal() {
  if (throttleButton) return true;
  log().Warning(kNoPedalWarning);
  return false;
}

float MobileVehicleInputProvider::Throttle() {
  switch (verticalInputType) {
    case VerticalAxisType::Accelerometer:
      // Forward tilt drives the throttle: 0.4 with a sensitivity of 2 gives 0.8. A negative
      // product is clamped to 0 and left to Brakes.
      return math::Clamp01(input().acceleration().y * tiltSensitivity);
    case VerticalAxisType::Button:
      if (!HasPedal()) return 0;
      // One pedal serves both queries and currentGear decides which one it feeds. Held in gear 0
      // or above it is full throttle; held in gear -1 it gives 0 here and 1 from Brakes.
      return currentGear >= 0 && throttleButton->held() ? 1.0f : 0.0f;
    case VerticalAxisType::Screen:
      break;
  }
  return 0;
}

float MobileVehicleInputProvider::Brakes() {
  switch (verticalInputType) {
    case VerticalAxisType::Accelerometer: {
      const float tilt = input().acceleration().y * tiltSensitivity;
      // The mirror of Throttle: a product of -0.3 brakes at 0.3 and -1.5 at the full 1. For one
      // reading, at most one of the two is above 0.
      return tilt > 0 ? 0.0f : math::Clamp01(-tilt);
    }
    case VerticalAxisType::Button:
      if (!HasPedal()) return 0;
      // The test is for exactly -1, so a held pedal in any lower gear gives neither throttle nor
      // brake.
      return currentGear == -1 && throttleButton->held() ? 1.0f : 0.0f;
    case VerticalAxisType::Screen:
      break;
  }
  return 0;
}

// The button is optional here: without one the handbrake reads as released and no warning is
// logged.
float MobileVehicleInputProvider::Handbrake() {
  return handbrakeButton && handbrakeButton->held() ? 1.0f : 0.0f;
}

}  // namespace hh
