#pragma once
// The log semi-trailer behind the player's truck: tag "Trailer", deck and stake colliders that keep
// logs on board, a load zone (tag "Trailer") that carries the logs inside it, and the truck's
// coupling hooked onto its kingpin.
#include "platform/core/math.h"

namespace hh {
class GameObject;
class Trailer;
class World;
}  // namespace hh

namespace hh::content {

class MaterialPalette;

struct TrailerRig {
  GameObject* trailer = nullptr;   // "Trailer"
  GameObject* loadZone = nullptr;  // "Trailer/LoadZone": trigger with SetWoodChild
  Trailer* behaviour = nullptr;
};

// Places the trailer so its kingpin sits on the truck's coupling point (given in the truck's space)
// and adds the coupling to the truck ("Truck/Coupling"), hooked when the scene starts.
TrailerRig SpawnTrailer(World& world, MaterialPalette& palette, GameObject& truck, Vector3 couplingLocal);

}  // namespace hh::content
