// The truck's physics step: pedals through automatic reverse into the gearbox and engine, forces at
// the tyres, steering, resistance to motion and the fuel the step burned.
#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/fuel_module.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_wheel.h"

namespace hh {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kAirDensity = 1.225f;
constexpr float kRadPerSecToRpm = 60.0f / (2 * math::kPi);
// With nothing driving it and below standstill speed the brakes hold the truck (auto hold).
constexpr float kHoldShare = 0.5f;
// Rolling resistance fades in over this speed (m/s) so it never pushes a truck at rest.
constexpr float kRollingFadeSpeed = 1.0f;
// Cruise control: throttle per m/s below the set speed.
constexpr float kCruiseGain = 2.0f;
}  // namespace

float VehicleController::CruiseThrottle(float speedNow) const {
  return math::Clamp01((rt_.cruiseSpeed - speedNow) * kCruiseGain);
}

void VehicleController::UpdateDriveTrain(float dt) {
  const GearboxSettings& gears = gearboxSettings();
  const float v = rt_.wheels->ForwardSpeed();
  if (rt_.cruise && (rt_.brake > 0 || rt_.footBrake > 0 || rt_.gearbox.gear() < 0)) rt_.cruise = false;
  const float throttle = rt_.cruise ? std::max(rt_.throttle, CruiseThrottle(v)) : rt_.throttle;
  rt_.command = ResolvePedals(throttle, rt_.brake, v, rt_.gearbox.gear() < 0, standstillSpeed / 3.6f);
  // The foot brake only brakes, whichever way the truck goes; it takes no part in choosing reverse.
  rt_.command.brake = std::max(rt_.command.brake, rt_.footBrake);
  const int gear = rt_.gearbox.gear();
  if (rt_.command.reverse && gear >= 0) {
    rt_.gearbox.Engage(gears, Gearbox::kReverse);
  } else if (!rt_.command.reverse && (gear < 0 || (gear == 0 && rt_.command.drive > 0))) {
    rt_.gearbox.Engage(gears, 1);
  }
  const float radius = DriveWheelRadius();
  const float wheelRpm = radius > 0 ? v / radius * kRadPerSecToRpm : 0;
  rt_.gearbox.Update(gears, wheelRpm, dt);
  const float coupled = std::fabs(wheelRpm * rt_.gearbox.driveRatio(gears));
  rt_.engine.Update(engineSettings(), rt_.running, coupled, rt_.running ? rt_.command.drive : 0, dt);
  rt_.boostLeft = std::max(0.0f, rt_.boostLeft - dt);
}

void VehicleController::ApplyWheelForces(float dt) {
  WheelSet& wheels = *rt_.wheels;
  const PedalCommand& c = rt_.command;
  const float ratio = rt_.gearbox.driveRatio(rt_.gears);
  const float radius = DriveWheelRadius();
  float torque = 0;
  if (rt_.running && c.brake <= 0 && radius > 0) {
    torque = Engine::TorqueAt(engineSettings(), rt_.engine.rpm()) * c.drive * (1 - math::Clamp01(rt_.clutch));
    if (boosting()) torque *= boostTorqueFactor;
  }
  const float driveForce = radius > 0 ? torque * ratio * drivetrainEfficiency / radius : 0;
  rt_.load =
      driveForce != 0 ? rt_.engine.Load(engineSettings(), c.drive * (1 - math::Clamp01(rt_.clutch))) : 0;
  int powered = 0, handbraked = 0;
  for (int i = 0; i < wheels.count(); ++i)
    if (const VehicleWheel* w = wheels.wheel(i)) {
      powered += w->powered;
      handbraked += w->handbrake;
    }
  const float n = float(std::max(1, wheels.count()));
  const bool still = std::fabs(wheels.ForwardSpeed()) < standstillSpeed / 3.6f;
  const bool hold = driveForce == 0 && still;
  // The engine off leaves the parking brake on.
  const float hand = rt_.running ? math::Clamp01(rt_.handbrake) : 1.0f;
  const float footBrake = (c.brake * maxBrakeForce + (hold ? kHoldShare * maxBrakeForce : 0)) / n;
  const float engineBrake = powered > 0 ? EngineBrakeForce(driveForce) / float(powered) : 0;
  const float handShare = handbraked > 0 ? handbrakeForce / float(handbraked) : handbrakeForce / n;
  for (int i = 0; i < wheels.count(); ++i) {
    const VehicleWheel* w = wheels.wheel(i);
    const bool locks = w && (w->handbrake || handbraked == 0);
    float drive = w && w->powered && powered > 0 ? driveForce / float(powered) : 0;
    float brake = footBrake + (locks ? hand * handShare : 0) + (w && w->powered ? engineBrake : 0);
    if (locks && hand > 0) drive = 0;
    wheels.SetDrive(i, drive);
    wheels.SetBrake(i, brake * dt);
  }
}

// The engine turned by the wheels through the gear in drags them back whenever it gives no drive: the
// pedal up, or the wheels spinning it past the governor (downhill, or backwards down a slope in
// reverse). In neutral, during a change and with the engine off it does not.
float VehicleController::EngineBrakeForce(float driveForce) const {
  const float radius = DriveWheelRadius();
  if (!rt_.running || driveForce != 0 || radius <= 0) return 0;
  const float ratio = std::fabs(rt_.gearbox.driveRatio(rt_.gears));
  return std::max(0.0f, engineBrakeTorque) * ratio * drivetrainEfficiency / radius;
}

void VehicleController::ApplySteering(float dt) {
  WheelSet& wheels = *rt_.wheels;
  const float response = steeringResponse > 0 ? steeringResponse : 1.0f;
  const float kmh = std::fabs(wheels.ForwardSpeed()) * 3.6f;
  const float fade = steerFadeSpeed > 0 ? kmh / steerFadeSpeed : 1.0f;
  const float limit = math::Lerp(maxSteerAngle, highSpeedSteerAngle, fade);
  const float target = math::Clamp(rt_.steering * limit * response, -maxSteerAngle, maxSteerAngle);
  rt_.steerDegrees = math::MoveTowards(rt_.steerDegrees, target, steerSpeed * response * dt);
  for (int i = 0; i < wheels.count(); ++i) {
    const VehicleWheel* w = wheels.wheel(i);
    wheels.SetSteer(i, w && w->steered ? rt_.steerDegrees : 0);
  }
}

// Rolling resistance and air drag, as one force on the body against its motion.
void VehicleController::ApplyResistance() {
  Rigidbody& rb = *rigidbody();
  const Vector3 v = rb.velocity();
  const float along = Vector3::Dot(v, transform().forward());
  Vector3 force = v * (-0.5f * kAirDensity * dragArea * v.magnitude());
  if (rt_.wheels->GroundedCount() > 0) {
    const float rolling = rollingResistance * rb.mass * kGravity;
    force -= transform().forward() * (rolling * math::Clamp(along / kRollingFadeSpeed, -1.0f, 1.0f));
  }
  rb.AddForce(force);
}

void VehicleController::BurnFuel(float dt) {
  if (!rt_.running) return;
  FuelModule* tank = fuel();
  if (!tank) return;
  if (!tank->Burn(dt, rt_.load)) StopEngine();
}

}  // namespace hh
