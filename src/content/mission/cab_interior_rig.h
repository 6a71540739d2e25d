#pragma once
// Puts the cab interior of a truck style into the spawned truck: the static cab (paint and trim, two
// draws) and the steering wheel (one draw) that follows the truck's steering. It starts hidden; the
// camera button's cockpit view shows it.
#include "content/art/truck_models.h"
#include "platform/core/math.h"
#include "platform/render/material.h"

namespace hh {
class CabSteeringWheel;
class GameObject;
class MeshRenderer;
class VehicleController;
class World;
}  // namespace hh

namespace hh::content {

class MaterialPalette;

struct CabInteriorRig {
  GameObject* root = nullptr;  // "CabInterior" under the truck
  CabSteeringWheel* wheel = nullptr;
  Vector3 eye;  // in the truck's space
};

// Window glass as seen from inside a cab: nearly clear, where the tinted outside glass would grey the view.
MaterialPtr CabInsideGlass();

// `truckOrigin` is the ground point the truck's object sits at; `glassSlot` is the body's window slot.
CabInteriorRig SpawnCabInterior(World& world, MaterialPalette& palette, GameObject& truck,
                                art::TruckStyle style, Vector3 truckOrigin, int glassSlot);

}  // namespace hh::content
