#pragma once
// The mission world's ground: rolling hills round a flat basin as a drawn height field with its
// collider, pine and broadleaf trees as terrain instances (each trunk a static capsule), and rocks
// scattered on the slopes (merged into the scene's static batch).
#include <memory>

#include "content/art/terrain.h"

namespace hh {
class GameObject;
class Terrain;
class World;
}  // namespace hh

namespace hh::content {

class MaterialPalette;
class StaticBatch;

struct MissionGround {
  GameObject* terrain = nullptr;  // "Terrain": Terrain + TerrainCollider
  GameObject* trees = nullptr;    // "Trees": one trunk collider per tree
  int treeCount = 0;
  int rockCount = 0;
};

MissionGround BuildMissionGround(World& world, MaterialPalette& palette, StaticBatch& props);

// The hills of the mission world, so other builders can set things on the ground.
art::RollingHills MissionHills();

}  // namespace hh::content
