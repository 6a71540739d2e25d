#pragma once
// A flat world with physics, a truck (9 t tractor, six wheels, two driven rear axles), an optional
// semitrailer (6 t) and an input provider the test sets by hand. Frames run at 60 per second.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/fuel_module.h"
#include "platform/vehicle/trailer.h"
#include "platform/vehicle/trailer_coupling.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_input_provider.h"
#include "platform/vehicle/vehicle_wheel.h"

namespace hh::test {

// Analogue values stay as set; a one-shot request answers true once, then clears.
class ScriptedInput : public Behaviour, public VehicleInputProvider {
  HH_CLASS(ScriptedInput, Behaviour)

 public:
  enum Request {
    kEngine,
    kExtra,
    kHigh,
    kLow,
    kHazard,
    kHorn,
    kLeft,
    kRight,
    kUp,
    kDown,
    kTrailer,
    kFlip,
    kBoost,
    kCruise,
    kCount
  };
  float steering = 0, throttle = 0, brakes = 0, handbrake = 0, clutch = 0;
  int shiftInto = kNoGearRequested;
  bool pending[kCount] = {};

  void Ask(Request r) { pending[r] = true; }

  float Steering() override { return steering; }
  float Throttle() override { return throttle; }
  float Brakes() override { return brakes; }
  float Handbrake() override { return handbrake; }
  float Clutch() override { return clutch; }
  int ShiftInto() override { return shiftInto; }
  bool EngineStartStop() override { return Take(kEngine); }
  bool ExtraLights() override { return Take(kExtra); }
  bool HighBeamLights() override { return Take(kHigh); }
  bool LowBeamLights() override { return Take(kLow); }
  bool HazardLights() override { return Take(kHazard); }
  bool Horn() override { return Take(kHorn); }
  bool LeftBlinker() override { return Take(kLeft); }
  bool RightBlinker() override { return Take(kRight); }
  bool ShiftUp() override { return Take(kUp); }
  bool ShiftDown() override { return Take(kDown); }
  bool TrailerAttachDetach() override { return Take(kTrailer); }
  bool FlipOver() override { return Take(kFlip); }
  bool Boost() override { return Take(kBoost); }
  bool CruiseControl() override { return Take(kCruise); }

 private:
  bool Take(Request r) {
    const bool was = pending[r];
    pending[r] = false;
    return was;
  }
};

inline WorldOptions QuietWorld() {
  WorldOptions o;
  o.echoLog = false;
  o.captureLog = true;
  return o;
}

class VehicleScene : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  World world{QuietWorld()};
  Physics& physics = world.AddSystem<Physics>();
  ScriptedInput* input = nullptr;
  VehicleController* truck = nullptr;
  FuelModule* fuel = nullptr;
  TrailerCoupling* coupling = nullptr;
  Trailer* trailer = nullptr;

  VehicleScene();
  // The tractor with its front axle at z = 2.3 and the fifth wheel at z = -1.85, facing +Z.
  VehicleController& BuildTruck(Vector3 at = {0, 0, 0});
  // A semitrailer whose kingpin sits on the truck's fifth wheel (build the truck first).
  Trailer& BuildTrailer();
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Tick(kFrame);
  }
  void RunSeconds(double seconds) { Run(int(seconds * 60 + 0.5)); }
  // Frames until the truck reaches the speed (km/h) or the time runs out; returns the seconds taken.
  double TimeTo(float kmh, double limitSeconds);
  Vector3 TruckPosition() const { return truck->transform().position(); }
  float HeadingDegrees(const Transform& t) const;

 private:
  VehicleWheel& Wheel(Transform& parent, const std::string& name, Vector3 at, bool steered, bool powered);
};

}  // namespace hh::test
