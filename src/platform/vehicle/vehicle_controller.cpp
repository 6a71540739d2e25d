/*
 * Carries the driver's input through engine and gearbox to the wheels, and handles starting,
 * stopping and righting the vehicle. Update reads controls and requests once a frame and shows the
 * wheels; FixedUpdate refreshes the axes and then works through drive train, wheel forces,
 * steering, wheel step, resistance and fuel. Both share the runtime state in rt_. Engine and
 * gearbox settings are copied from the public fields on request, so changed fields reach the next
 * calculation.
 */
#include "platform/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/fuel_module.h"
#include "platform/vehicle/vehicle_input_provider.h"
#include "platform/vehicle/vehicle_wheel.h"

namespace hh {

// ---------------------------------------------------------------- lifecycle

void VehicleController::Start() {
  // The found source is kept apart from inputSource, which stays unset. The cast is needed because
  // the provider type is not itself a Component, and the game object is what gets remembered.
  if (!inputSource) {
    if (auto* found = world().FindObjectOfType<VehicleInputProvider>(true))
      if (auto* c = dynamic_cast<Component*>(found)) rt_.foundSource = Ref<GameObject>(&c->gameObject());
  }
  if (engineRunningAtStart) StartEngine();
  EnsureWheels();
}

void VehicleController::OnDisable() {
  if (rt_.wheels) rt_.wheels->Remove();
}

void VehicleController::Update() {
  if (VehicleInputProvider* in = Provider()) {
    ReadControls(*in);
    ReadRequests(*in);
  } else {
    // Without a source the last values must not linger, or the vehicle would drive on with the old
    // throttle.
    rt_.throttle = rt_.brake = rt_.steering = rt_.handbrake = rt_.clutch = 0;
  }
  ReadFootBrake();
  if (rt_.wheels) rt_.wheels->ShowWheels(transform());
}

void VehicleController::FixedUpdate() {
  if (!EnsureWheels()) return;
  // The pedals and the steering again at every step: keys pressed this frame (and the widgets as
  // they stood after the last frame) act in this frame's steps, not a frame later.
  if (VehicleInputProvider* in = Provider()) ReadAxes(*in);
  ReadFootBrake();
  const float dt = time().deltaTime;
  UpdateDriveTrain(dt);
  // Wheel forces and steering are set before Step so that they act in this step and not the next.
  ApplyWheelForces(dt);
  ApplySteering(dt);
  rt_.wheels->Step(dt);
  ApplyResistance();
  BurnFuel(dt);
  // A body at rest can be put to sleep by the physics engine and would then not react to its
  // wheels. Braking alone does not wake it.
  if (rt_.running || rt_.command.drive > 0 || std::fabs(rt_.steering) > 0) rigidbody()->WakeUp();
}

// ---------------------------------------------------------------- parts

FuelModule* VehicleController::fuel() const {
  return GetComponent<FuelModule>();
}
Rigidbody* VehicleController::rigidbody() const {
  return GetComponent<Rigidbody>();
}

VehicleInputProvider* VehicleController::Provider() {
  GameObject* source = inputSource ? inputSource.get() : rt_.foundSource.get();
  return source ? source->GetComponent<VehicleInputProvider>() : nullptr;
}

// Built when the body first exists and again whenever the physics layer rebuilt it.
bool VehicleController::EnsureWheels() {
  return EnsureWheelSet(*this, rigidbody(), SuspensionOf(*this), rt_.wheels);
}

EngineSettings VehicleController::engineSettings() const {
  // rpmRate is not taken from a field here, so it keeps its default.
  EngineSettings s;
  s.idleRpm = idleRpm;
  s.maxRpm = maxRpm;
  s.peakTorque = maxEngineTorque;
  s.launchRpm = launchRpm;
  return s;
}

const GearboxSettings& VehicleController::gearboxSettings() {
  // The reference points into rt_, so the next call overwrites what an earlier caller still holds.
  GearboxSettings& s = rt_.gears;
  s.ratios = gearRatios;
  s.reverseRatio = reverseGearRatio;
  s.finalDrive = finalDriveRatio;
  s.shiftUpRpm = shiftUpRpm;
  s.shiftDownRpm = shiftDownRpm;
  s.shiftTime = shiftTime;
  return s;
}

float VehicleController::DriveWheelRadius() const {
  float sum = 0;
  int n = 0;
  for (int i = 0; i < rt_.wheels->count(); ++i)
    if (const VehicleWheel* w = rt_.wheels->wheel(i); w && w->powered) {
      sum += w->radius;
      ++n;
    }
  // The mean radius of the powered wheels, for example 0.52 for 0.50 and 0.54. It is 0 when none
  // is powered, so check before dividing by it.
  return n > 0 ? sum / float(n) : 0;
}

// ---------------------------------------------------------------- state

float VehicleController::speed() const {
  const Rigidbody* rb = rigidbody();
  // This is the length of the whole velocity, so sliding sideways or falling counts too;
  // forwardSpeed leaves those out.
  return rb ? rb->velocity().magnitude() : 0;
}

float VehicleController::forwardSpeed() const {
  const Rigidbody* rb = rigidbody();
  return rb ? Vector3::Dot(rb->velocity(), transform().forward()) : 0;
}

// ---------------------------------------------------------------- operations

void VehicleController::StartEngine() {
  // A second start must not throw a running engine back to idle speed.
  if (rt_.running) return;
  // A vehicle with no FuelModule starts regardless.
  if (const FuelModule* f = fuel(); f && f->empty()) return;
  rt_.running = true;
  rt_.engine.Start(engineSettings());
}

void VehicleController::StopEngine() {
  rt_.running = false;
  // Cruise and boost are cleared so that they do not carry over into the next start.
  rt_.cruise = false;
  rt_.boostLeft = 0;
}

void VehicleController::ToggleEngine() {
  if (rt_.running) {
    StopEngine();
  } else {
    StartEngine();
  }
}

void VehicleController::SetSteeringResponse(float response) {
  steeringResponse = response > 0 ? response : 1.0f;
}

void VehicleController::FlipOver() {
  Rigidbody* rb = rigidbody();
  // up().y is the cosine of the tilt: upright gives 1, lying on its side 0. Above about 0.707, a
  // lean of less than 45 degrees, nothing happens.
  if (!rb || transform().up().y > std::cos(45 * math::kDeg2Rad)) return;
  const Vector3 forward = transform().forward();
  // Only the heading survives, pitch and roll are dropped; a forward of (1, 0, 0) gives a yaw of
  // 90.
  const float yaw = std::atan2(forward.x, forward.z) * math::kRad2Deg;
  transform().SetPositionAndRotation(transform().position() + Vector3::up() * 1.5f,
                                     Quaternion::Euler(0, yaw, 0));
  // Without this the old motion and spin would carry on from the new pose.
  rb->SetVelocity(Vector3::zero());
  rb->SetAngularVelocity(Vector3::zero());
}

}  // namespace hh
