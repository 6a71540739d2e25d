#pragma once
// A truck for show that dresses itself when its scene starts: random parts, one random paint over its
// body and every painted part, and a neon light of a random colour under it.
#include <string>

#include "content/art/truck_models.h"
#include "content/tuned_truck.h"

namespace hh {
class World;
}

namespace hh::content::showroom {

struct DisplayLook {
  const std::map<std::string, MaterialPtr>* shared = nullptr;
  const std::vector<TexturePtr>* liveries = nullptr;
  TexturePtr neonGlow;
};

TunedTruck BuildDisplayTruck(World& world, Transform* parent, std::string name,
                             const TunedTruckMeshes& meshes, const DisplayLook& look);

}  // namespace hh::content::showroom
