/*
 * Runs a trailer on its own wheel set and holds the coupled flag and brake amount that a
 * TrailerCoupling hands it. Enabling the trailer offers it to couplings still waiting for one;
 * disabling it removes the wheels and makes its coupling let go. Each physics step makes sure the
 * wheels exist, sets their brakes, steps them and then adds rolling resistance.
 */
#include "platform/vehicle/trailer.h"

#include <algorithm>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/trailer_coupling.h"
#include "platform/vehicle/vehicle_wheel.h"

namespace hh {

HH_BIND(Trailer) {
  b.field("couplingPoint", &Trailer::couplingPoint);
  b.field("maxBrakeForce", &Trailer::maxBrakeForce);
  b.field("rollingResistance", &Trailer::rollingResistance);
  b.field("suspensionRestLength", &Trailer::suspensionRestLength);
  b.field("suspensionTravel", &Trailer::suspensionTravel);
  b.field("suspensionStiffness", &Trailer::suspensionStiffness);
  b.field("suspensionDamping", &Trailer::suspensionDamping);
  b.field("suspensionCompression", &Trailer::suspensionCompression);
  b.field("tireGrip", &Trailer::tireGrip);
  b.field("rollInfluence", &Trailer::rollInfluence);
  b.readonly("coupled", [](const Trailer& t) { return t.coupled(); });
  b.readonly("brake", [](const Trailer& t) { return t.brake(); });
  b.readonly("couplingWorldPoint", [](const Trailer& t) { return t.couplingWorldPoint(); });
}

namespace {
constexpr float kGravity = 9.81f;
constexpr float kRollingFadeSpeed = 1.0f;  // m/s
}  // namespace

Rigidbody* Trailer::rigidbody() const {
  return GetComponent<Rigidbody>();
}

void Trailer::SetCoupled(bool on) {
  rt_.coupled = on;
  // A brake amount left from this truck would otherwise still be in force when the trailer is next
  // hooked on.
  if (!on) rt_.brake = 0;
}

// A truck waiting at the start for its trailer gets it before the first physics step.
void Trailer::OnEnable() {
  std::vector<TrailerCoupling*> couplings;
  world().FindObjectsOfType<TrailerCoupling>(couplings);
  for (TrailerCoupling* c : couplings)
    if (!coupled() && c->isActiveAndEnabled()) c->AttachIfWaiting();
}

// The joint goes at once, not at the truck's next step: the body under it may already be gone.
void Trailer::OnDisable() {
  if (rt_.wheels) rt_.wheels->Remove();
  std::vector<TrailerCoupling*> couplings;
  world().FindObjectsOfType<TrailerCoupling>(couplings, true);
  for (TrailerCoupling* c : couplings)
    if (c->coupledTrailer() == this) c->Detach();
  rt_.coupled = false;
}

void Trailer::Update() {
  if (rt_.wheels) rt_.wheels->ShowWheels(transform());
}

bool Trailer::EnsureWheels() {
  return EnsureWheelSet(*this, rigidbody(), SuspensionOf(*this), rt_.wheels);
}

// Uncoupled, the parking brake holds it; coupled, it brakes as the truck asks.
void Trailer::FixedUpdate() {
  // Everything below, ApplyRollingResistance included, relies on the body and the wheel set being
  // there.
  if (!EnsureWheels()) return;
  const float dt = time().deltaTime;
  WheelSet& wheels = *rt_.wheels;
  const float amount = rt_.coupled ? rt_.brake : 1.0f;
  // The total is shared evenly: half braking on four wheels gives 0.5 * 40000 / 4 = 5000 N each.
  // The lower bound of 1 avoids dividing by zero when there are no wheels.
  const float perWheel = amount * maxBrakeForce / float(std::max(1, wheels.count()));
  for (int i = 0; i < wheels.count(); ++i) {
    wheels.SetDrive(i, 0);
    // The brake is passed as force times step length, so the braking force does not depend on the
    // step rate.
    wheels.SetBrake(i, perWheel * dt);
    wheels.SetSteer(i, 0);
  }
  wheels.Step(dt);
  ApplyRollingResistance();
}

void Trailer::ApplyRollingResistance() {
  Rigidbody& rb = *rigidbody();
  // With no wheel on the ground there is nothing to roll against.
  if (rt_.wheels->GroundedCount() == 0) return;
  const float along = Vector3::Dot(rb.velocity(), transform().forward());
  const float rolling = rollingResistance * rb.mass * kGravity;
  // Below 1 m/s the force fades in proportion to speed. At full strength right down to zero it
  // would overshoot and push the trailer back and forth around rest. For 10000 kg it is 0.012 *
  // 10000 * 9.81 = 1177 N at speed and half that at 0.5 m/s.
  rb.AddForce(transform().forward() * (-rolling * math::Clamp(along / kRollingFadeSpeed, -1.0f, 1.0f)));
}

}  // namespace hh
