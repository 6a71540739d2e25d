#include <cmath>
#include <string>

#include "content/art/prop_models.h"
#include "content/mission/machine_job_sites.h"
#include "content/mission/machine_rig.h"
#include "content/mission/mission_route.h"
#include "content/mission/road_network.h"
#include "content/world_kit.h"
#include "driving/arm_controller.h"
#include "driving/bucket_load.h"
#include "platform/core/world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "shell/counting_zone.h"
#include "shell/log_attechment_next_mis_info.h"

namespace hh::content {

namespace {

constexpr const char* kGravelTag = "rock";
// In the stance's frame: the heap ahead within the bucket's reach with the boom a little down, the
// skip a quarter slew to the right, as far out as the bucket reaches with the boom up.
constexpr Vector3 kHeapAt{0, 0, 7.0f};
constexpr float kHeapRadius = 3.2f;
constexpr float kHeapHeight = 1.8f;
constexpr Vector3 kSkipAt{6.8f, 0, 0.3f};
constexpr Vector3 kSkipSize{3.4f, 1.4f, 5.6f};  // outside
constexpr float kWall = 0.15f;
constexpr int kPieces = 10;  // loads the heap gives; four in the skip do the job
constexpr float kPieceSize = 0.9f;
constexpr float kPieceMass = 400;

GameObject& BuildHeap(World& world, MaterialPalette& palette, GameObject& job, const art::Pose& at) {
  GameObject& heap = world.CreateObject("GravelHeap", &job.transform());
  heap.transform().SetPositionAndRotation(at.position, at.rotation);
  GameObject& mound =
      *SpawnModel(world, art::BuildRock(91, kHeapRadius * 2.1f), palette, "Mound", {}, &heap.transform())
           .root;
  mound.transform().SetLocalPosition({0, -0.3f, 0});
  mound.transform().SetLocalScale({1, 0.55f, 1});
  for (int i = 0; i < 5; ++i) {
    const float a = float(i) * 1.3f;
    const Vector3 p{std::cos(a) * kHeapRadius * 0.9f, 0, std::sin(a) * kHeapRadius * 0.9f};
    SpawnModel(world, art::BuildRock(uint32_t(95 + i), 0.7f), palette, "Stone", {p}, &heap.transform());
  }
  // Solid enough to stop the machine driving into it; the bucket passes through to dig.
  GameObject& solid = world.CreateObject("Solid", &heap.transform());
  solid.transform().SetLocalPosition({0, 0.5f, 0});
  solid.AddComponent<BoxCollider>().size = {kHeapRadius * 1.3f, 1.0f, kHeapRadius * 1.3f};
  return heap;
}

// An open steel box standing on the ground; the zone inside it counts the loads that land in it.
void BuildSkip(World& world, GameObject& job, const art::Pose& at) {
  GameObject& skip = world.CreateObject("Skip", &job.transform());
  skip.transform().SetPositionAndRotation(at.position, at.rotation);
  const MaterialPtr steel = MakeColourMaterial("skip", Color{0.86f, 0.42f, 0.1f}, 0.35f, 0.2f);
  const Vector3 s = kSkipSize;
  SpawnBlock(world, "Floor", {s.x, kWall, s.z}, steel, {{0, kWall / 2, 0}}, &skip.transform());
  for (float side : {-1.0f, 1.0f}) {
    SpawnBlock(world, "Side", {kWall, s.y, s.z}, steel, {{side * (s.x - kWall) / 2, s.y / 2, 0}},
               &skip.transform());
    SpawnBlock(world, "End", {s.x, s.y, kWall}, steel, {{0, s.y / 2, side * (s.z - kWall) / 2}},
               &skip.transform());
  }
  GameObject& zone = world.CreateObject("Zone", &skip.transform());
  zone.transform().SetLocalPosition({0, s.y / 2 + kWall, 0});
  BoxCollider& box = zone.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = {s.x - 2 * kWall, s.y, s.z - 2 * kWall};
  CountingZone& count = zone.AddComponent<CountingZone>();
  count.tag = kGravelTag;
  count.counter = Ref<LogAttechmentNextMisInfo>(job.GetComponent<LogAttechmentNextMisInfo>());
}

// The bucket's load: drawn in the bucket while full; the loose pieces wait under the job.
void LoadBucket(World& world, MaterialPalette& palette, GameObject& job, GameObject& excavator,
                GameObject& heap) {
  GameObject* bucket = MachinePart(excavator, "bucket");
  Arm_Controller* arm = excavator.GetComponent<Arm_Controller>();
  if (!bucket || !arm) return;
  BucketLoad& load = excavator.AddComponent<BucketLoad>();
  load.arm = Ref<Arm_Controller>(arm);
  load.heap = Ref<Transform>(&heap.transform());
  load.heapRadius = kHeapRadius;
  load.heapHeight = kHeapHeight;
  GameObject& mouth = world.CreateObject("Mouth", &bucket->transform());
  mouth.transform().SetLocalPosition({0, -0.6f, 0.15f});
  load.mouth = Ref<Transform>(&mouth.transform());
  GameObject& drawn =
      *SpawnModel(world, art::BuildRock(88, 0.8f), palette, "Gravel", {}, &mouth.transform()).root;
  drawn.transform().SetLocalPosition({0, -0.15f, 0});
  drawn.SetActive(false);
  load.inBucket = Ref<GameObject>(&drawn);
  for (int i = 0; i < kPieces; ++i) {
    load.pieces.emplace_back(&SpawnLooseStone(world, palette, art::BuildRock(uint32_t(101 + i), kPieceSize),
                                              "Load" + std::to_string(i),
                                              {kPieceSize, kPieceMass, kGravelTag}, job));
  }
}

}  // namespace

void BuildQuarryJob(World& world, MaterialPalette& palette, GameObject& job, GameObject& excavator) {
  const art::Pose stance = WorkStanceOf(world, kQuarryDig);
  TagMachine(world, excavator);
  GameObject& heap = BuildHeap(world, palette, job, {stance.Apply(kHeapAt), stance.rotation});
  BuildSkip(world, job, {stance.Apply(kSkipAt), stance.rotation});
  LoadBucket(world, palette, job, excavator, heap);
  AddJobCountGauge(world, job, "LOADS");
}

}  // namespace hh::content
