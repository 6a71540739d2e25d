// What the truck reads from its input provider each frame: the analogue controls, kept for the next
// physics steps, and the one-shot requests, acted on at once.
#include "platform/vehicle/trailer_coupling.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_input_provider.h"

namespace hh {

void VehicleController::ReadAxes(VehicleInputProvider& in) {
  rt_.steering = in.Steering();
  rt_.throttle = math::Clamp01(in.Throttle());
  rt_.brake = math::Clamp01(in.Brakes());
  rt_.handbrake = math::Clamp01(in.Handbrake());
  rt_.clutch = math::Clamp01(in.Clutch());
}

void VehicleController::ReadFootBrake() {
  const MobileInputButton* foot = footBrakeButton.get();
  rt_.footBrake = foot && foot->held() ? 1.0f : 0.0f;
}

void VehicleController::ReadControls(VehicleInputProvider& in) {
  ReadAxes(in);
  if (const int into = in.ShiftInto(); into != VehicleInputProvider::kNoGearRequested)
    rt_.gearbox.Engage(gearboxSettings(), into);
}

void VehicleController::ReadRequests(VehicleInputProvider& in) {
  Lights& l = rt_.lights;
  if (in.EngineStartStop()) ToggleEngine();
  if (in.ExtraLights()) l.extra = !l.extra;
  if (in.HighBeamLights()) l.highBeam = !l.highBeam;
  if (in.LowBeamLights()) l.lowBeam = !l.lowBeam;
  if (in.HazardLights()) l.hazard = !l.hazard;
  if (in.Horn()) l.horn = !l.horn;
  if (in.LeftBlinker()) ToggleBlinker(true);
  if (in.RightBlinker()) ToggleBlinker(false);
  const int gear = rt_.gearbox.gear();
  if (in.ShiftUp() && gear >= 1) rt_.gearbox.Engage(gearboxSettings(), gear + 1);
  if (in.ShiftDown() && gear > 1) rt_.gearbox.Engage(gearboxSettings(), gear - 1);
  if (in.TrailerAttachDetach())
    if (TrailerCoupling* coupling = GetComponentInChildren<TrailerCoupling>()) coupling->ToggleAttach();
  if (in.FlipOver()) FlipOver();
  if (in.Boost() && rt_.running) rt_.boostLeft = boostDuration;
  if (in.CruiseControl()) {
    rt_.cruise = !rt_.cruise && rt_.running && forwardSpeed() > 1;
    rt_.cruiseSpeed = forwardSpeed();
  }
}

// One blinker at a time: switching one on switches the other off.
void VehicleController::ToggleBlinker(bool left) {
  Lights& l = rt_.lights;
  bool& mine = left ? l.leftBlinker : l.rightBlinker;
  bool& other = left ? l.rightBlinker : l.leftBlinker;
  mine = !mine;
  if (mine) other = false;
}

}  // namespace hh
