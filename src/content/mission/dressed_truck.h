#pragma once
// The player's truck as the garage left it: the body parts and wheels fitted to it (shown by
// TuningLoader), the paint, glass and neon confirmed in the paint shop, and its stance (camber and
// offset on the wheels' looks, ride height on the suspension).
#include "content/art/model.h"
#include "content/art/truck_models.h"

namespace hh {
class World;
}

namespace hh::content {

class MaterialPalette;
struct SpawnedModel;

struct DressOptions {
  art::TruckStyle style;
  int truck = 0;           // position in the garage's list
  Vector3 origin;          // where the spawned model's origin sits in the ground-based model
  bool savedPaint = true;  // false when the scene gives the truck a paint of its own
};

// Call after the wheels and the vehicle are on the truck and before anything copies its materials.
void DressTruck(World& world, MaterialPalette& palette, const SpawnedModel& truck, const art::Model& model,
                const DressOptions& options);

}  // namespace hh::content
