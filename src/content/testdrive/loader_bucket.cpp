/*
 * Assembles the scoop from blocks placed in the space of one kinematic root, then adds a trigger
 * box between the walls.
 */
#include "content/testdrive/loader_bucket.h"

#include "content/world_kit.h"
#include "driving/carrying_zone.h"
#include "platform/core/world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"

namespace hh::content {

GameObject& SpawnLoaderBucket(World& world, MaterialPalette& palette, const std::string& name,
                              const art::Pose& pose, const LoaderBucketSize& size) {
  GameObject& root = world.CreateObject(name);
  root.transform().SetPositionAndRotation(pose.position, pose.rotation);
  Rigidbody& body = root.AddComponent<Rigidbody>();
  body.isKinematic = true;
  body.mass = 900;
  Transform* t = &root.transform();
  const MaterialPtr steel = palette.Get("yellowPaint");
  const float w = size.wall, halfW = size.innerWidth * 0.5f, halfD = size.innerDepth * 0.5f;
  const float h = size.wallHeight;
  // Reaches one wall thickness past the inner space at the back and both sides, so the walls stand
  // over it. The default size gives 5.3 by 2.75, with the centre 0.075 behind the root.
  SpawnBlock(world, "Floor", {size.innerWidth + 2 * w, w, size.innerDepth + w}, steel,
             {{0, -w * 0.5f, -w * 0.5f}}, t);
  SpawnBlock(world, "Back", {size.innerWidth + 2 * w, h, w}, steel, {{0, h * 0.5f, -halfD - w * 0.5f}}, t);
  SpawnBlock(world, "Left", {w, h, size.innerDepth + w}, steel, {{-halfW - w * 0.5f, h * 0.5f, -w * 0.5f}},
             t);
  SpawnBlock(world, "Right", {w, h, size.innerDepth + w}, steel, {{halfW + w * 0.5f, h * 0.5f, -w * 0.5f}},
             t);
  GameObject& zone = world.CreateObject("Zone", t);
  zone.transform().SetLocalPosition({0, h * 0.45f, 0});
  BoxCollider& trigger = zone.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  // Being 0.9 h tall around a centre at 0.45 h, the zone runs from the floor's top to just below
  // the rim, 0 to 1.08 by default. It stays 0.05 inside the inner space on each side.
  trigger.size = {size.innerWidth - 0.1f, h * 0.9f, size.innerDepth - 0.1f};
  zone.AddComponent<SetKepceParent>();
  return root;
}

}  // namespace hh::content
