/*
 * Sets up the work of a mission driven without the trailer and gives the guidance its words and
 * its counter. BuildMachineJob picks one path by mission number: ground work, the quarry or log
 * yard, or the gravel run. Each path makes the "Job" object through JobObject before its places,
 * because the zones and gauges fetch the counter from that object as they are built. In the gravel
 * run the load lies drawn in the truck's body while matching loose stones wait inactive under the
 * job, and the bay's zone counts them by tag. MissionCounterOf later finds the same counter by its
 * path.
 */
#include "content/mission/machine_jobs.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "content/art/prop_models.h"
#include "content/mission/job_gauge_box.h"
#include "content/mission/machine_job_sites.h"
#include "content/mission/machine_rig.h"
#include "content/mission/mission_route.h"
#include "content/mission/road_network.h"
#include "content/mission/work_sites.h"
#include "content/world_kit.h"
#include "driving/dump_truck.h"
#include "driving/grayder_control.h"
#include "driving/job_count_gauge.h"
#include "driving/tip_load.h"
#include "driving/tractor_kontrol.h"
#include "driving/work_spot.h"
#include "platform/core/world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "shell/counting_zone.h"
#include "shell/log_attechment_next_mis_info.h"

namespace hh::content {

namespace {

constexpr float kStoneSize = 0.9f;
constexpr float kStoneMass = 350;
constexpr Vector3 kBaySize{16, 5, 16};
constexpr float kBayLine = 0.3f;  // painted edge of the bay
// Shared by the loose stones and the bay's zone; if the two tags differed, no poured stone would
// count.
constexpr const char* kStoneTag = "rock";

// The name "Job" is part of the path MissionCounterOf looks up, so the two must change together.
GameObject& JobObject(World& world, GameObject& root, PassInfo& guidance, OpenNextLocation& targets) {
  GameObject& job = world.CreateObject("Job", &root.transform());
  LogAttechmentNextMisInfo& counter = job.AddComponent<LogAttechmentNextMisInfo>();
  counter.passInfo = Ref<PassInfo>(&guidance);
  counter.openNextLoc = Ref<OpenNextLocation>(&targets);
  return job;
}

// A square of ground marked by its painted edges; the zone over it counts the stones that land in it.
void BuildGravelBay(World& world, MaterialPalette& palette, GameObject& job, Vector3 at, Quaternion facing) {
  GameObject& bay = world.CreateObject("GravelBay", &job.transform());
  bay.transform().SetPosition(at);
  bay.transform().SetRotation(facing);
  const MaterialPtr paint = palette.Get("yellowPaint");
  // Half the width places both pairs of edges, here at 8 m either side, so the bay's X and Z sizes
  // must stay equal or the edges will not meet at the corners.
  const float h = kBaySize.x * 0.5f;
  for (float side : {-h, h}) {
    SpawnBlock(world, "Edge", {kBayLine, 0.04f, kBaySize.z}, paint, {{side, 0.02f, 0}}, &bay.transform());
    SpawnBlock(world, "Edge", {kBaySize.x, 0.04f, kBayLine}, paint, {{0, 0.02f, side}}, &bay.transform());
  }
  GameObject& zone = world.CreateObject("Zone", &bay.transform());
  // Raised by half its height, so the 5 m box stands on the ground instead of being half buried.
  zone.transform().SetLocalPosition({0, kBaySize.y * 0.5f, 0});
  BoxCollider& box = zone.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = kBaySize;
  CountingZone& count = zone.AddComponent<CountingZone>();
  count.tag = kStoneTag;
  count.counter = Ref<LogAttechmentNextMisInfo>(job.GetComponent<LogAttechmentNextMisInfo>());
}

// The load: stones drawn in the body and, under the job, their loose bodies for when they pour.
void LoadDumpBody(World& world, MaterialPalette& palette, GameObject& job, GameObject& truck,
                  GameObject& body) {
  // TipLoad gets the truck's dump control and rigid body, a spout behind the stones, and two lists
  // of stones.
  TipLoad& load = body.AddComponent<TipLoad>();
  load.dump = Ref<DumpTruck>(truck.GetComponent<DumpTruck>());
  load.carrier = Ref<Rigidbody>(truck.GetComponent<Rigidbody>());
  GameObject& spout = world.CreateObject("Spout", &body.transform());
  spout.transform().SetLocalPosition({0, 0.6f, -1.3f});
  load.spout = Ref<Transform>(&spout.transform());
  // The zone the loading and finish places see: the body's bed, tagged as a trailer is.
  GameObject& bed = world.CreateObject("Load", &body.transform());
  bed.SetTag("Trailer");
  bed.transform().SetLocalPosition({0, 0.9f, 2.75f});
  // In the body's frame this box runs from -0.05 to 5.55 along Z, which takes in the three rows of
  // stones.
  BoxCollider& zone = bed.AddComponent<BoxCollider>();
  zone.isTrigger = true;
  zone.size = {2.2f, 1.5f, 5.6f};
  for (int i = 0; i < kGravelLoad; ++i) {
    // Each stone has its own seed, and one model serves both the drawn and the loose stone, so the
    // shape stays the same when it pours.
    const art::Model stone = art::BuildRock(uint32_t(71 + i), kStoneSize);
    // Two stones to a row, the row coming from whole-number division: i = 3 gives x = 0.5 and z =
    // 1.0 + 1.6 * 1 = 2.6. Six stones fill rows at 1.0, 2.6 and 4.2.
    const Vector3 inBed{(float(i % 2) - 0.5f) * 1.0f, 0.2f, 1.0f + 1.6f * float(i / 2)};
    GameObject& drawn =
        *SpawnModel(world, stone, palette, "Gravel" + std::to_string(i), {inBed}, &body.transform()).root;
    // Set in the body's own frame, so the stone lies in the bed wherever the truck stands and
    // however it is turned.
    drawn.transform().SetLocalPosition(inBed);
    drawn.transform().SetLocalRotation(Quaternion::identity());
    load.inBody.emplace_back(&drawn);
    // Added in step with inBody, so the same index in both lists means the same stone.
    load.poured.emplace_back(&SpawnLooseStone(world, palette, stone, "Stone" + std::to_string(i),
                                              {kStoneSize, kStoneMass, kStoneTag}, job));
  }
}

}  // namespace

// What the loading and finish zones see of a machine: a box round its body, tagged as a trailer is.
void TagMachine(World& world, GameObject& machine) {
  // The tag goes on a child, which leaves the machine its own "Vehicle" tag, the one the builders
  // here find it by.
  GameObject& tagged = world.CreateObject("JobZone", &machine.transform());
  tagged.SetTag("Trailer");
  tagged.transform().SetLocalPosition({0, 1.5f, 0});
  BoxCollider& zone = tagged.AddComponent<BoxCollider>();
  zone.isTrigger = true;
  zone.size = {2.4f, 2, 4};
}

void AddJobCountGauge(World& world, GameObject& job, const char* word) {
  const JobGaugeBox box = BuildJobGaugeBox(world, "JobGauge");
  // Without a gauge box the job still counts, only without this display.
  if (!box.box) return;
  JobCountGauge& gauge = box.box->gameObject().AddComponent<JobCountGauge>();
  gauge.counter = Ref<LogAttechmentNextMisInfo>(job.GetComponent<LogAttechmentNextMisInfo>());
  gauge.text = Ref<ui::Text>(box.text);
  gauge.bar = Ref<ui::Image>(box.bar);
  gauge.word = word;
  gauge.full = LogAttechmentNextMisInfo::kFullLoad;
}

namespace {

// The job's range of the tool's joint, starting raised.
void SetToolRange(GameObject& machine, const WorkSiteSpec& spec) {
  // Down may be the larger or the smaller angle, depending on the machine's joint, so the ends are
  // sorted: down 10 and up -5 give a range of -5 to 10.
  const float lo = std::min(spec.toolDown, spec.toolUp), hi = std::max(spec.toolDown, spec.toolUp);
  if (auto* g = machine.GetComponent<GrayderControl>()) {
    g->grayderyukarıPlatformortaXRotMin = lo;
    g->grayderyukarıPlatformortaXRotMax = hi;
    // The raised angle is one end of the range just set, so the joint starts within its limits.
    g->grayderyukarıPlatformortaXRot = spec.toolUp;
  } else if (auto* t = machine.GetComponent<TractorKontrol>()) {
    t->tractorXRotMin = lo;
    t->tractorXRotMax = hi;
    t->tractorXRot = spec.toolUp;
  }
}

// The job and its site are built even when no vehicle is found; the tag and the tool's range wait
// until BuildWorkSite reports a tool.
void BuildGroundJob(World& world, MaterialPalette& palette, const WorkSiteSpec& spec, GameObject& root,
                    PassInfo& guidance, OpenNextLocation& targets) {
  GameObject& job = JobObject(world, root, guidance, targets);
  GameObject* machine = world.FindWithTag("Vehicle");
  // Only the machine that carries the job's tool takes the job (a truck on its site would finish it).
  if (!BuildWorkSite(world, palette, spec, job, machine).tool || !machine) return;
  TagMachine(world, *machine);
  SetToolRange(*machine, spec);
}

}  // namespace

Rigidbody& SpawnLooseStone(World& world, MaterialPalette& palette, const art::Model& stone, std::string name,
                           const LooseStone& kind, GameObject& parent) {
  GameObject& loose = *SpawnModel(world, stone, palette, std::move(name), {}, &parent.transform()).root;
  loose.SetTag(kind.tag);
  SphereCollider& ball = loose.AddComponent<SphereCollider>();
  // The ball is a little smaller than the stone: a size of 0.9 gives a radius of 0.36, centred
  // 0.18 above the stone's origin.
  ball.radius = kind.size * 0.4f;
  ball.center = {0, kind.size * 0.2f, 0};
  ball.friction = 0.9f;
  Rigidbody& rb = loose.AddComponent<Rigidbody>();
  rb.mass = kind.mass;
  // Damps the spin, as a ball would otherwise roll on far more readily than a rough stone.
  rb.angularDrag = 0.8f;
  // Kept inactive so that it neither falls nor counts before it is poured; the returned body
  // belongs to this sleeping object.
  loose.SetActive(false);
  return rb;
}

art::Pose WorkStanceOf(World& world, int mission) {
  return {LoadingSpotOf(world, mission), FrameOf(RoadNetwork::Of(world), PlanOf(mission).loading).rotation};
}

void BuildMachineJob(World& world, MaterialPalette& palette, int mission, GameObject& root,
                     PassInfo& guidance, OpenNextLocation& targets) {
  if (const std::optional<WorkSiteSpec> site = WorkSiteOf(mission)) {
    // A work site's spec settles the matter first, so the mission numbers below are tested only
    // for missions without one.
    BuildGroundJob(world, palette, *site, root, guidance, targets);
    return;
  }
  if (mission == kQuarryDig || mission == kLogYardLift) {
    // Only the job's own machine takes the job (a truck on its site would finish it).
    GameObject* machine = world.FindWithTag("Vehicle");
    const bool excavator = mission == kQuarryDig;
    // Tested before the job is made, so a wrong vehicle leaves no "Job" object and
    // MissionCounterOf returns null.
    if (!machine || !MachinePart(*machine, excavator ? "bucket" : "grapple")) return;
    GameObject& job = JobObject(world, root, guidance, targets);
    if (excavator)
      BuildQuarryJob(world, palette, job, *machine);
    else
      BuildLogYardJob(world, palette, job, *machine);
    return;
  }
  if (mission != kGravelRun) return;
  GameObject* truck = world.FindByPath("Truck");
  GameObject* body = world.FindByPath("Truck/dumpBody");
  // Both the truck and its body are needed; lacking either, no bay or counter is made.
  if (!truck || !body) return;
  GameObject& job = JobObject(world, root, guidance, targets);
  BuildGravelBay(world, palette, job, LoadingSpotOf(world, mission),
                 FrameOf(RoadNetwork::Of(world), PlanOf(mission).loading).rotation);
  LoadDumpBody(world, palette, job, *truck, *body);
}

const char* WorkWordOf(int mission) {
  // The spec is a local copy, so arrowWord must point at text that outlives it, such as a literal.
  if (const std::optional<WorkSiteSpec> site = WorkSiteOf(mission)) return site->arrowWord;
  if (mission == kQuarryDig) return "DIG";
  if (mission == kLogYardLift) return "LIFT";
  return mission == kGravelRun ? "TIP" : "LOAD";
}

const char* NextWordOf(int mission) {
  // The log loader carries its logs to the deck; the gravel is tipped, the ground worked, the skip full.
  return IsMachineJob(mission) && mission != kLogYardLift ? "PARK" : "DELIVER";
}

// Null when the object is not in the world or holds no counter, so callers must check. Mission 5
// looks under "Missions/Mission5/Job", a transport under the trailer's load zone.
LogAttechmentNextMisInfo* MissionCounterOf(World& world, int mission) {
  const std::string path =
      IsMachineJob(mission) ? "Missions/Mission" + std::to_string(mission) + "/Job" : "Trailer/LoadZone";
  GameObject* o = world.FindByPath(path);
  return o ? o->GetComponent<LogAttechmentNextMisInfo>() : nullptr;
}

}  // namespace hh::content
