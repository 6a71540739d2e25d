/*
 * Spawns the trailer with its kingpin already on the truck's coupling point, then hooks the two
 * through a coupling object under the truck. The pose is worked out from the kingpin first;
 * colliders, wheels, body and load zone are then added to the spawned root. Collider boxes are
 * written with heights from the ground and shifted by the same origin as the model.
 */
#include "content/mission/trailer_rig.h"

#include "content/art/trailer_models.h"
#include "content/world_kit.h"
#include "driving/carrying_zone.h"
#include "platform/core/world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/trailer.h"
#include "platform/vehicle/trailer_coupling.h"
#include "platform/vehicle/vehicle_wheel.h"

namespace hh::content {

namespace {

constexpr float kTrailerMass = 5500;  // kg, empty log trailer
constexpr float kDeckTop = 1.52f;     // top of the bunks in the trailer's space
constexpr float kStakeX = 1.17f;
constexpr float kStakeTop = 2.9f;
// Like the truck, the trailer has its origin in the middle of its frame, not on the ground.
constexpr Vector3 kTrailerOrigin{0, 1.0f, 0};

// A box placed in the ground-based model's space.
void Box(GameObject& o, Vector3 centre, Vector3 size) {
  BoxCollider& box = o.AddComponent<BoxCollider>();
  // The deck box, centred 1.37 m over the ground, is stored at 0.37; without the shift it would
  // float 1 m above the model.
  box.center = centre - kTrailerOrigin;
  box.size = size;
}

// Frame and deck under the logs; the stakes as two walls along the sides.
void AddTrailerColliders(GameObject& trailer) {
  Box(trailer, {0, 1.1f, 0}, {1.2f, 0.4f, 12.5f});
  Box(trailer, {0, kDeckTop - 0.15f, -0.2f}, {2.5f, 0.3f, 10.0f});
  Box(trailer, {0, 1.25f, 5.6f}, {2.5f, 0.15f, 1.2f});
  for (float x : {-kStakeX, kStakeX})
    Box(trailer, {x, (kDeckTop + kStakeTop) * 0.5f, -0.2f}, {0.13f, kStakeTop - kDeckTop, 10.0f});
}

GameObject& AddLoadZone(World& world, GameObject& trailer, Vector3 centre) {
  GameObject& zone = world.CreateObject("LoadZone", &trailer.transform());
  zone.SetTag("Trailer");
  zone.transform().SetLocalPosition(centre);
  BoxCollider& trigger = zone.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  // 2.14 m wide, just under the 2.21 m between the inner faces of the stake walls (1.17 less half
  // of 0.13, on each side).
  trigger.size = {2 * kStakeX - 0.2f, 1.6f, 10.0f};
  zone.AddComponent<SetWoodChild>();
  return zone;
}

}  // namespace

TrailerRig SpawnTrailer(World& world, MaterialPalette& palette, GameObject& truck, Vector3 couplingLocal) {
  art::Model model = art::BuildSemiTrailer();
  RebaseModel(model, kTrailerOrigin);
  const Vector3 kingpin = model.attachments.at("kingpin").position;
  const Transform& t = truck.transform();
  // The kingpin offset is turned by the truck's rotation before it is subtracted, so the two
  // points meet whichever way the truck faces.
  const art::Pose pose{t.TransformPoint(couplingLocal) - t.rotation() * kingpin, t.rotation()};
  SpawnedModel spawned = SpawnModel(world, model, palette, "Trailer", pose);
  GameObject& trailer = *spawned.root;
  trailer.SetTag("Trailer");
  AddTrailerColliders(trailer);
  for (const std::string& name : art::WheelNames(model))
    if (GameObject* w = spawned.Part(name))
      w->AddComponent<VehicleWheel>().radius = model.attachments.at(name).radius;
  Rigidbody& body = trailer.AddComponent<Rigidbody>();
  body.mass = kTrailerMass;
  body.angularDrag = 0.4f;
  // Given in ground-based space like the boxes: it comes to (0, 0, -1), level with the frame
  // origin and 1 m behind it.
  body.SetCenterOfMass(Vector3{0, 1.0f, -1.0f} - kTrailerOrigin);
  Trailer& behaviour = trailer.AddComponent<Trailer>();
  behaviour.couplingPoint = kingpin;

  TrailerRig out;
  out.trailer = &trailer;
  out.behaviour = &behaviour;
  out.loadZone = &AddLoadZone(world, trailer, model.attachments.at("loadZone").position);

  // Runs after the load zone is added so that the zone gets the cargo layer too; the coupling, a
  // child of the truck, does not.
  SetLayerRecursively(trailer, kCargoLayer);

  GameObject& coupling = world.CreateObject("Coupling", &truck.transform());
  coupling.transform().SetLocalPosition(couplingLocal);
  TrailerCoupling& hitch = coupling.AddComponent<TrailerCoupling>();
  hitch.trailer = Ref<Trailer>(&behaviour);
  hitch.attachOnStart = true;
  return out;
}

}  // namespace hh::content
