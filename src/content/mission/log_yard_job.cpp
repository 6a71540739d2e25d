#include <string>

#include "content/art/trailer_models.h"
#include "content/mission/machine_job_sites.h"
#include "content/mission/machine_rig.h"
#include "content/mission/mission_route.h"
#include "content/world_kit.h"
#include "driving/carrying_zone.h"
#include "driving/grab_hold.h"
#include "driving/log_kepce_controller.h"
#include "platform/core/world.h"
#include "platform/physics/primitive_colliders.h"
#include "shell/log_attechment_next_mis_info.h"

namespace hh::content {

namespace {

// Over the forks of a loader stopped on the stance's marker, give or take a metre; the stakes stop a
// loader that runs on before its frame reaches the logs.
constexpr Vector3 kRackAt{0, 0, kLogRackAhead};
constexpr float kBunkX = 1.3f;    // the two bunks under the logs, either side of the grapple's path
constexpr float kBunkTop = 0.6f;  // the grapple at rest rides level with the lower logs
constexpr float kRackDepth = 2.4f;
constexpr int kLogSize = 0;  // 4 m logs, lying across the loader's path
constexpr int kLowerRow = 4;
constexpr float kLogPitch = 0.5f;
// The grapple's hold: over its tines and back to the arm's towers, up to the clamp arms.
constexpr Vector3 kGripAt{0, 0.35f, 0.4f};
constexpr Vector3 kGripSize{2.2f, 1.2f, 2.4f};
constexpr float kHoldFrom = -15;  // grapple tilted back this far holds

void Bunks(World& world, GameObject& parent, const MaterialPtr& wood, float top, float depth) {
  for (float side : {-kBunkX, kBunkX}) {
    SpawnBlock(world, "Bunk", {0.3f, top, depth}, wood, {{side, top / 2, 0}}, &parent.transform());
    for (float end : {-1.0f, 1.0f})
      SpawnBlock(world, "Stake", {0.14f, top + 0.9f, 0.14f}, wood,
                 {{side, (top + 0.9f) / 2, end * (depth / 2 + 0.07f)}}, &parent.transform());
  }
}

// Seven logs on two bunks, four below and three in their hollows, lying across the way the loader comes.
void BuildRack(World& world, MaterialPalette& palette, GameObject& job, const art::Pose& at) {
  GameObject& rack = world.CreateObject("LogRack", &job.transform());
  rack.transform().SetPositionAndRotation(at.position, at.rotation);
  Bunks(world, rack, palette.Get("bark"), kBunkTop, kRackDepth);
  const float r = art::kLogSizes[kLogSize].radius;
  const Quaternion across = at.rotation * Quaternion::Euler(0, 90, 0);
  int n = 0;
  for (int row = 0; row < 2; ++row) {
    const int count = kLowerRow - row;
    for (int i = 0; i < count; ++i) {
      const float z = (float(i) - float(count - 1) * 0.5f) * kLogPitch;
      const float y = kBunkTop + r + float(row) * r * 1.7f + 0.02f;
      SpawnLog(world, palette, "RackLog", kLogSize, uint32_t(211 + n++), {at.Apply({0, y, z}), across},
               &job.transform());
    }
  }
}

// The log deck by the yard's entrance, where the loads go.
void BuildDeck(World& world, MaterialPalette& palette, GameObject& job, const art::Pose& at) {
  GameObject& deck = world.CreateObject("LogDeck", &job.transform());
  deck.transform().SetPositionAndRotation(at.position, at.rotation);
  Bunks(world, deck, palette.Get("bark"), 0.5f, 3.0f);
}

// The grapple's hold: a zone that takes the logs over the tines while the grapple is tilted back and
// counts them on the job's counter.
void AddGrip(World& world, GameObject& job, GameObject& loader) {
  GameObject* grapple = MachinePart(loader, "grapple");
  LogKepceController* levers = loader.GetComponent<LogKepceController>();
  if (!grapple || !levers) return;
  GameObject& grip = world.CreateObject("Grip", &grapple->transform());
  grip.transform().SetLocalPosition(kGripAt);
  BoxCollider& box = grip.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = kGripSize;
  grip.AddComponent<SetKepceParent>();
  GrabHold& hold = grip.AddComponent<GrabHold>();
  hold.loader = Ref<LogKepceController>(levers);
  hold.holdFrom = kHoldFrom;
  hold.counter = Ref<LogAttechmentNextMisInfo>(job.GetComponent<LogAttechmentNextMisInfo>());
}

}  // namespace

void BuildLogYardJob(World& world, MaterialPalette& palette, GameObject& job, GameObject& loader) {
  const art::Pose stance = WorkStanceOf(world, kLogYardLift);
  BuildRack(world, palette, job, {stance.Apply(kRackAt), stance.rotation});
  BuildDeck(world, palette, job, {FinishSpotOf(world, kLogYardLift), stance.rotation});
  AddGrip(world, job, loader);
  TagMachine(world, loader);
  AddJobCountGauge(world, job, "LOGS HELD");
}

}  // namespace hh::content
