/*
 * Runs a Bullet raycast vehicle on a Rigidbody and ties its wheels to VehicleWheel objects.
 * EnsureWheelSet builds or rebuilds the set; the owner then sets drive, brake and steering by
 * wheel index, Step applies them, and ShowWheels poses the objects. Bullet's wheels and the three
 * lists here share one index, so they must be filled and cleared together. The per-wheel calls use
 * the Bullet vehicle unchecked and need a successful Build first.
 */
#include "platform/vehicle/wheel_set.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_raycaster.h"
#include "platform/vehicle/vehicle_wheel.h"

namespace hh {

namespace {
constexpr float kMaxLoadPerWheelG = 6;  // suspension force cap, in multiples of the body's weight
const btVector3 kDown(0, -1, 0);
// Bullet's forward axis is up x axle; with +Z forward the axle points to -X.
const btVector3 kAxle(-1, 0, 0);
}  // namespace

WheelSet::WheelSet() = default;
WheelSet::~WheelSet() {
  Remove();
}

bool WheelSet::Build(Physics& physics, Rigidbody& body, const std::vector<VehicleWheel*>& wheels,
                     const SuspensionSettings& s) {
  Remove();
  btRigidBody* chassis = body.body();
  if (!chassis) return false;
  body_ = Ref<Rigidbody>(&body);
  chassis_ = chassis;
  // Bullet places wheels relative to the body's centre of mass, so it is subtracted from each
  // mount below and remembered for Valid.
  center_ = body.centerOfMass();
  raycaster_ = std::make_unique<VehicleRaycaster>(physics.bullet(), chassis);
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = s.stiffness;
  tuning.m_suspensionCompression = s.compressionDamping;
  tuning.m_suspensionDamping = s.relaxationDamping;
  // Bullet wants centimetres: 0.2 m becomes 20.
  tuning.m_maxSuspensionTravelCm = s.travel * 100;
  tuning.m_frictionSlip = s.grip;
  // A body of 8000 kg gets a cap of about 471 kN per wheel; the floor of 1 keeps the cap above
  // zero.
  tuning.m_maxSuspensionForce = std::max(body.mass, 1.0f) * 9.81f * kMaxLoadPerWheelG;
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster_.get());
  // Right, up and forward are the X, Y and Z axes.
  vehicle_->setCoordinateSystem(0, 1, 2);
  const Transform& root = body.transform();
  const Quaternion toLocal = Quaternion::Inverse(root.rotation());
  for (VehicleWheel* w : wheels) {
    const Vector3 centre = root.InverseTransformPoint(w->transform().position());
    // The ray starts one rest length above the wheel centre: a centre at 0.5 with rest length 0.3
    // mounts at 0.8, and ShowWheels subtracts the length again.
    const Vector3 mount = centre + Vector3::up() * s.restLength;
    btWheelInfo& info =
        vehicle_->addWheel(ToBt(mount - center_), kDown, kAxle, s.restLength, w->radius, tuning, w->steered);
    info.m_rollInfluence = s.rollInfluence;
    info.m_raycastInfo.m_isInContact = false;  // Bullet leaves these unset until the first step
    info.m_raycastInfo.m_suspensionLength = s.restLength;
    wheels_.push_back(Ref<VehicleWheel>(w));
    mounts_.push_back(mount);
    // Kept relative to the body, so the wheel's modelled orientation survives steering and roll.
    restRotations_.push_back(toLocal * w->transform().rotation());
  }
  return true;
}

void WheelSet::Remove() {
  // The vehicle holds a plain pointer to the raycaster, so it goes first.
  vehicle_.reset();
  raycaster_.reset();
  wheels_.clear();
  mounts_.clear();
  restRotations_.clear();
  chassis_ = nullptr;
  body_.reset();
}

// The set is stale once the Rigidbody is gone, has a new Bullet body or has moved its centre of
// mass. Mass and suspension settings are not compared; changes to them wait for the next Build.
bool WheelSet::Valid() const {
  const Rigidbody* rb = body_.get();
  return vehicle_ && rb && rb->body() == chassis_ && rb->centerOfMass() == center_;
}

void WheelSet::Step(float dt) {
  if (Valid()) vehicle_->updateVehicle(dt);
}

void WheelSet::SetDrive(int i, float force) {
  vehicle_->applyEngineForce(force, i);
}
// Takes an impulse for one step, not a force: 10000 N over 0.02 s is 200 Ns.
void WheelSet::SetBrake(int i, float impulse) {
  vehicle_->setBrake(impulse, i);
}
void WheelSet::SetSteer(int i, float degrees) {
  vehicle_->setSteeringValue(degrees * math::kDeg2Rad, i);
  // The contact reported is from the latest ray cast, so before Step it is the previous step's.
  if (VehicleWheel* w = wheel(i)) w->Report(Grounded(i), degrees);
}
bool WheelSet::Grounded(int i) const {
  return vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact;
}
int WheelSet::GroundedCount() const {
  int n = 0;
  for (int i = 0; i < count(); ++i) n += Grounded(i);
  return n;
}

float WheelSet::ForwardSpeed() const {
  const btRigidBody* chassis = vehicle_->getRigidBody();
  // The third column is the body's +Z in world space; sideways motion adds nothing and reversing
  // gives a negative speed.
  const btVector3 forward = chassis->getWorldTransform().getBasis().getColumn(2);
  return float(chassis->getLinearVelocity().dot(forward));
}

void WheelSet::ShowWheels(const Transform& root) {
  if (!vehicle_) return;
  const Quaternion rootRotation = root.rotation();
  for (int i = 0; i < count(); ++i) {
    VehicleWheel* w = wheel(i);
    if (!w) continue;
    btWheelInfo& info = vehicle_->getWheelInfo(i);
    // Kept within one turn, as a growing angle would lose float precision on a long drive.
    info.m_rotation = std::fmod(info.m_rotation, 2 * math::kPi);
    // A wheel in the air hangs at rest length.
    const float drop = float(info.m_raycastInfo.m_isInContact ? info.m_raycastInfo.m_suspensionLength
                                                              : info.getSuspensionRestLength());
    const Vector3 centre = mounts_[size_t(i)] + Vector3::down() * drop;
    // Applied right to left: rest pose, roll about the axle, then steering, so the axle turns with
    // the steering.
    const Quaternion local = Quaternion::Euler(0, float(info.m_steering) * math::kRad2Deg, 0) *
                             Quaternion::Euler(float(info.m_rotation) * math::kRad2Deg, 0, 0) *
                             restRotations_[size_t(i)];
    w->transform().SetPositionAndRotation(root.TransformPoint(centre), rootRotation * local);
  }
}

bool EnsureWheelSet(Behaviour& owner, Rigidbody* body, const SuspensionSettings& suspension,
                    std::unique_ptr<WheelSet>& wheels) {
  if (wheels && wheels->Valid()) return true;
  Physics* physics = PhysicsOf(owner.world());
  if (!body || !physics || !body->body()) {
    if (wheels) wheels->Remove();
    return false;
  }
  std::vector<VehicleWheel*> found;
  owner.gameObject().GetComponentsInChildren<VehicleWheel>(found);
  // Leaves out wheels whose nearest Rigidbody is another one, such as those of a separate body
  // parented below.
  std::erase_if(found, [body](VehicleWheel* w) { return w->GetComponentInParent<Rigidbody>() != body; });
  if (!wheels) wheels = std::make_unique<WheelSet>();
  return wheels->Build(*physics, *body, found, suspension) && wheels->count() > 0;
}

}  // namespace hh
