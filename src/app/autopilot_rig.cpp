/*
 * Finds the tagged truck and, in the same pass, measures where its axles, nose and trailer wheels
 * lie as z offsets in their owner's space. The queries then put those offsets through the current
 * transforms, so they follow the moving rig without measuring again. Find has to succeed before
 * any query that reads the truck, since these dereference vehicle_ unchecked. An absent or
 * inactive trailer falls back to the truck's rear axle or a hitch angle of zero.
 */
#include "app/autopilot_rig.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/autopilot_path.h"
#include "driving/gear_controller.h"
#include "platform/core/world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/ui/slider.h"
#include "platform/vehicle/steering_wheel.h"
#include "platform/vehicle/trailer.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_wheel.h"

namespace hh::app {

namespace {

// Mean z of a vehicle's wheels in its own space, those that pass `pick`.
template <class Pick>
float AxleZ(const GameObject& vehicle, Pick pick, float fallback) {
  std::vector<VehicleWheel*> wheels;
  vehicle.GetComponentsInChildren(wheels);
  float sum = 0;
  int n = 0;
  for (const VehicleWheel* w : wheels) {
    if (!pick(*w)) continue;
    // Taken into the vehicle's own space, so the result does not depend on where the truck stands
    // or points when it is measured.
    sum += vehicle.transform().InverseTransformPoint(w->transform().position()).z;
    ++n;
  }
  return n > 0 ? sum / float(n) : fallback;
}

// The foremost point of the vehicle's solid boxes, z in its own space.
float NoseZ(const GameObject& vehicle, float fallback) {
  std::vector<BoxCollider*> boxes;
  vehicle.GetComponentsInChildren(boxes);
  float nose = fallback;
  for (const BoxCollider* b : boxes) {
    if (b->isTrigger) continue;
    const Vector3 front = b->transform().TransformPoint(b->center + Vector3{0, 0, b->size.get().z * 0.5f});
    // Starting from the fallback, the nose can move forward but never behind it.
    nose = std::max(nose, vehicle.transform().InverseTransformPoint(front).z);
  }
  return nose;
}

}  // namespace

// Searches depth first: a match deep under the first child wins over a direct child further on.
// The parent's own tag is not tested.
GameObject* Rig::TaggedBelow(const Transform& parent, const char* tag) {
  for (Transform* child : parent.children()) {
    if (child->gameObject().CompareTag(tag)) return &child->gameObject();
    if (GameObject* below = TaggedBelow(*child, tag)) return below;
  }
  return nullptr;
}

bool Rig::Find(World& world) {
  // While a truck is held nothing is measured again, so a trailer that turns up later is not taken
  // in.
  if (vehicle_) return true;
  GameObject* truck = world.FindWithTag("Vehicle");
  VehicleController* vehicle = truck ? truck->GetComponent<VehicleController>() : nullptr;
  if (!vehicle) return false;
  vehicle_ = Ref<VehicleController>(vehicle);
  frontAxle_ = AxleZ(
      *truck, [](const VehicleWheel& w) { return w.steered; }, 2);
  rearAxle_ = AxleZ(
      *truck, [](const VehicleWheel& w) { return !w.steered; }, -2);
  nose_ = NoseZ(*truck, frontAxle_ + 1);
  trailer_ = nullptr;
  loadZone_ = nullptr;
  if (Trailer* trailer = world.FindObjectOfType<Trailer>()) {
    trailer_ = Ref<GameObject>(&trailer->gameObject());
    trailerAxle_ = AxleZ(
        trailer->gameObject(), [](const VehicleWheel&) { return true; }, -4);
    for (Transform* child : trailer->transform().children())
      if (child->gameObject().CompareTag("Trailer")) loadZone_ = Ref<GameObject>(&child->gameObject());
  } else {
    // A machine without a trailer carries its load zone itself (a dump body's bed, a loader's forks).
    loadZone_ = Ref<GameObject>(TaggedBelow(truck->transform(), "Trailer"));
  }
  wheel_ = Ref<SteeringWheel>(world.FindObjectOfType<SteeringWheel>());
  if (GearController* gear = world.FindObjectOfType<GearController>())
    gearLever_ = Ref<ui::Slider>(gear->kovaSlider.get());
  // Must come last: it reads the truck, the rear axle and the load zone through the getters. With
  // the axle at z -2 and the zone at -9 on a straight rig it gives 7; without a zone LoadCentre is
  // the rear axle and it gives 0.
  loadBehind_ = std::max(0.0f, Vector3::Dot(RearAxle() - LoadCentre(), heading()));
  return true;
}

const Transform& Rig::truck() const {
  return vehicle_->transform();
}

const Transform* Rig::trailer() const {
  return trailer_ && trailer_->activeInHierarchy() ? &trailer_->transform() : nullptr;
}

const Transform* Rig::loadZone() const {
  if (!loadZone_ || (trailer_ && !trailer())) return nullptr;
  return loadZone_->activeInHierarchy() ? &loadZone_->transform() : nullptr;
}

Vector3 Rig::position() const {
  return truck().position();
}

Vector3 Rig::heading() const {
  const Vector3 h = Ground(truck().forward());
  // A truck standing on end has no ground direction; world forward keeps the result a unit vector
  // for the callers.
  return h == Vector3::zero() ? Vector3::forward() : h;
}

float Rig::forwardSpeed() const {
  return vehicle_->forwardSpeed();
}

Vector3 Rig::RearAxle() const {
  return truck().TransformPoint({0, 0, rearAxle_});
}

Vector3 Rig::Nose() const {
  return truck().TransformPoint({0, 0, nose_});
}

Vector3 Rig::LoadCentre() const {
  if (const Transform* zone = loadZone()) return zone->position();
  return RearAxle();
}

Vector3 Rig::TrailerAxle() const {
  if (const Transform* t = trailer()) return t->TransformPoint({0, 0, trailerAxle_});
  return RearAxle();
}

float Rig::HitchAngle() const {
  const Transform* t = trailer();
  if (!t) return 0;
  const Vector3 h = heading(), th = Ground(t->forward());
  // Cross product for the side, dot product for the size: truck along +z and trailer along +x
  // gives +90.
  return std::atan2(Vector3::Dot(Vector3::Cross(h, th), Vector3::up()), Vector3::Dot(h, th)) * math::kRad2Deg;
}

float Rig::SteerFor(float degrees) const {
  const VehicleController& v = *vehicle_;
  const float response = v.steeringResponse > 0 ? v.steeringResponse : 1.0f;
  // Speed goes from m/s to km/h before it is compared. With 40° at rest, 10° at a fade speed of 60
  // and a response of 1, 30 km/h gives a limit of 25°, so asking for 10° returns 0.4.
  const float fade = v.steerFadeSpeed > 0 ? std::fabs(v.forwardSpeed()) * 3.6f / v.steerFadeSpeed : 1.0f;
  const float limit = math::Lerp(v.maxSteerAngle, v.highSpeedSteerAngle, fade) * response;
  return limit > 0 ? math::Clamp(degrees / limit, -1.0f, 1.0f) : 0;
}

}  // namespace hh::app
