#pragma once
// The loader bucket of the driving test ground: a kinematic steel scoop open towards its +Z side, with
// a carrying zone inside that holds the logs resting in it.
#include <string>

#include "content/art/model.h"

namespace hh {
class GameObject;
class World;
}  // namespace hh

namespace hh::content {

class MaterialPalette;

struct LoaderBucketSize {
  float innerWidth = 5.0f;  // along X: a 4 m log fits lying crosswise
  float innerDepth = 2.6f;  // along Z, the open side at +Z
  float wallHeight = 1.2f;
  float wall = 0.15f;
};

// Root at the middle of the floor's top face; children "Floor", "Back", "Left", "Right" (solid) and
// "Zone" (trigger with SetKepceParent). Move or tip the root to work the bucket.
GameObject& SpawnLoaderBucket(World& world, MaterialPalette& palette, const std::string& name,
                              const art::Pose& pose, const LoaderBucketSize& size = {});

}  // namespace hh::content
