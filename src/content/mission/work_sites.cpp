#include "content/mission/work_sites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/art/mesh_builder.h"
#include "content/mission/job_gauge_box.h"
#include "content/mission/mission_route.h"
#include "content/mission/mission_terrain.h"
#include "content/mission/road_network.h"
#include "content/world_kit.h"
#include "driving/work_gauge.h"
#include "driving/work_spot.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/log_attechment_next_mis_info.h"

namespace hh::content {

namespace {

// How a patch looks: the ground before the work as a height over the patch's plane and a colour at
// each point; worked cells flat in one colour (every second column in the stripe colour, when it has
// one).
struct PatchLook {
  float (*height)(float x, float z);
  Color (*colour)(float x, float z, float h, float noise);
  Color worked, stripe;  // stripe.a == 0: none
  float workedHeight;
};

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// Gravel tipped in two rows of heaps, one row under each pass of the blade, over a thin layer.
float GravelHeight(float x, float z) {
  constexpr float kLayer = 0.1f, kHeap = 0.32f, kApart = 4;
  float h = kLayer;
  for (float lane : {-1.6f, 1.6f}) {
    const float offset = lane > 0 ? kApart * 0.5f : 0;  // the rows' heaps alternate
    const float along = std::fmod(z + 1000 + offset, kApart) - kApart * 0.5f;
    const float d = std::hypot((x - lane) / 1.7f, along / 1.9f);
    if (d < 1) h = std::max(h, kLayer + kHeap * 0.5f * (1 + std::cos(d * math::kPi)));
  }
  return h;
}

Color GravelColour(float, float, float h, float noise) {
  const Color dark{0.42f, 0.39f, 0.35f, 1}, light{0.6f, 0.57f, 0.51f, 1};
  return Mix(dark, light, std::clamp((h - 0.1f) / 0.32f * 0.7f + noise * 0.3f, 0.0f, 1.0f));
}

// Last year's stubble in rows along the field, on low ridges.
float StubbleHeight(float x, float) {
  return 0.06f + 0.035f * (0.5f + 0.5f * std::cos(x * 2 * math::kPi / 0.55f));
}

Color StubbleColour(float x, float, float, float noise) {
  const Color straw{0.74f, 0.67f, 0.38f, 1}, green{0.52f, 0.55f, 0.29f, 1};
  const float row = 0.5f + 0.5f * std::cos(x * 2 * math::kPi / 0.55f);
  return Mix(green, straw, std::clamp(row * 0.6f + noise * 0.4f, 0.0f, 1.0f));
}

const PatchLook kGravel{GravelHeight, GravelColour, {0.6f, 0.57f, 0.5f, 1}, {0, 0, 0, 0}, 0.07f};
const PatchLook kStubble{
    StubbleHeight, StubbleColour, {0.36f, 0.25f, 0.16f, 1}, {0.27f, 0.18f, 0.11f, 1}, 0.05f};

// The grader's blade edge (its "bladeEdge" attachment) and the tractor's implement's lowest edge.
// The blade's lift (+ raises) from 5 cm in the ground to 40 cm over it; the implement's joint is
// written negated (+ lowers), from 35 cm over the ground to 5 cm in it.
// clang-format off
const WorkSiteSpec kSites[] = {
    {kVillageLane, "Strip", "LEVELLED", "LEVEL", {6.4f, 50}, 16, 50, -4, "bladeTurn", {0, -0.82f, 0.28f},
     3.6f, 6, 17},
    {kFarmField, "Field", "WORKED", "WORK", {6.3f, 45}, 14, 45, -4, "implement", {0, -0.66f, -0.86f}, 2.3f,
     0.7f, -23},
};
// clang-format on

constexpr float kStakeEvery = 5;   // metres between the stakes along each side
constexpr float kStakeOut = 0.5f;  // outside the patch's edge

const PatchLook& LookOf(const WorkSiteSpec& spec) {
  return spec.mission == kVillageLane ? kGravel : kStubble;
}

// A repeatable 0..1 value per cell, so a patch looks the same every run.
float Noise(uint32_t a, uint32_t b) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return float(h & 0xFFFFu) / 65535.0f;
}

Vector3 SurfaceNormal(const PatchLook& look, float x, float z) {
  constexpr float e = 0.05f;
  const float dx = (look.height(x + e, z) - look.height(x - e, z)) / (2 * e);
  const float dz = (look.height(x, z + e) - look.height(x, z - e)) / (2 * e);
  return Vector3{-dx, 1, -dz}.normalized();
}

// One quad per cell, four vertices each, cells in rows along +Z (the order WorkSpot recolours). The
// corners follow the ground's shape, so neighbouring cells meet; a worked cell drops flat below them.
MeshData PatchMesh(const WorkSiteSpec& spec, const PatchLook& look) {
  MeshData m;
  m.name = spec.patchName;
  const float cw = spec.size.x / float(spec.cellsAcross), cl = spec.size.y / float(spec.cellsAlong);
  m.vertices.reserve(size_t(spec.cellsAcross * spec.cellsAlong) * 4);
  m.indices.reserve(size_t(spec.cellsAcross * spec.cellsAlong) * 6);
  for (int along = 0; along < spec.cellsAlong; ++along) {
    for (int across = 0; across < spec.cellsAcross; ++across) {
      const float x0 = -spec.size.x * 0.5f + cw * float(across), z0 = -spec.size.y * 0.5f + cl * float(along);
      const float noise = Noise(uint32_t(across), uint32_t(along));
      const uint32_t first = uint32_t(m.vertices.size());
      const Vector2 corners[] = {{x0, z0}, {x0, z0 + cl}, {x0 + cw, z0 + cl}, {x0 + cw, z0}};
      for (const Vector2& c : corners) {
        const float h = look.height(c.x, c.y);
        m.vertices.push_back(
            {{c.x, h, c.y}, SurfaceNormal(look, c.x, c.y), c, look.colour(c.x, c.y, h, noise)});
      }
      for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(first + i);
    }
  }
  m.submeshes.push_back({0, uint32_t(m.indices.size()), 0});
  return m;
}

// Red-topped stakes along both long sides, one mesh.
void Stakes(World& world, const WorkSiteSpec& spec, const PatchPose& pose, GameObject& job) {
  art::MeshBuilder b("stakes");
  const GroundGrid& ground = GroundGrid::Of(world);
  const int count = int(spec.size.y / kStakeEvery) + 1;
  for (float side : {-1.0f, 1.0f}) {
    for (int i = 0; i < count; ++i) {
      const Vector3 local{side * (spec.size.x * 0.5f + kStakeOut), 0,
                          -spec.size.y * 0.5f + kStakeEvery * float(i)};
      const Vector3 world = pose.At(local);
      const float y = ground.HeightAt(world.x, world.z) - pose.centre.y;
      b.SetColor({0.92f, 0.9f, 0.85f, 1});
      b.AddBox({0.09f, 1.1f, 0.09f}, art::Xform::At({local.x, y + 0.55f, local.z}));
      b.SetColor({0.85f, 0.12f, 0.1f, 1});
      b.AddBox({0.11f, 0.25f, 0.11f}, art::Xform::At({local.x, y + 1.2f, local.z}));
    }
  }
  GameObject& stakes = SpawnMesh(world, "Stakes", MakeMesh(b.Build()),
                                 {MakeColourMaterial("stake", Color::white(), 0.3f)}, &job.transform());
  stakes.transform().SetPositionAndRotation(pose.centre, pose.rotation);
}

Transform* FindPart(Transform& under, std::string_view name) {
  for (Transform* child : under.children()) {
    if (child->gameObject().name() == name) return child;
    if (Transform* found = FindPart(*child, name)) return found;
  }
  return nullptr;
}

// Beside the guidance arrow, in its look: the word and percent over a bar.
void BuildGauge(World& world, const WorkSiteSpec& spec, WorkSpot& spot) {
  const JobGaugeBox box = BuildJobGaugeBox(world, "WorkGauge");
  if (!box.box) return;
  WorkGauge& gauge = box.box->gameObject().AddComponent<WorkGauge>();
  gauge.spot = Ref<WorkSpot>(&spot);
  gauge.text = Ref<ui::Text>(box.text);
  gauge.bar = Ref<ui::Image>(box.bar);
  gauge.word = spec.word;
}

}  // namespace

std::optional<WorkSiteSpec> WorkSiteOf(int mission) {
  for (const WorkSiteSpec& s : kSites)
    if (s.mission == mission) return s;
  return std::nullopt;
}

PatchPose PatchPoseOf(World& world, const WorkSiteSpec& spec) {
  const PlaceFrame f = FrameOf(RoadNetwork::Of(world), PlanOf(spec.mission).loading);
  Vector3 centre = f.At({0, 0, f.size.y * 0.5f + spec.startIn + spec.size.y * 0.5f});
  centre.y = GroundGrid::Of(world).HeightAt(centre.x, centre.z);
  return {centre, f.rotation};
}

WorkSpot& BuildWorkSite(World& world, MaterialPalette& palette, const WorkSiteSpec& spec, GameObject& job,
                        GameObject* machine) {
  (void)palette;
  const PatchPose pose = PatchPoseOf(world, spec);
  const PatchLook& look = LookOf(spec);
  GameObject& patch = SpawnMesh(
      world, spec.patchName, MakeMesh(PatchMesh(spec, look)),
      {MakeColourMaterial(std::string(spec.patchName) + "Ground", Color::white(), 0.05f)}, &job.transform());
  patch.transform().SetPositionAndRotation(pose.centre, pose.rotation);
  patch.GetComponent<MeshRenderer>()->shadowCastingMode = ShadowCasting::Off;
  WorkSpot& spot = patch.AddComponent<WorkSpot>();
  spot.size = spec.size;
  spot.cellsAcross = spec.cellsAcross;
  spot.cellsAlong = spec.cellsAlong;
  spot.toolWidth = spec.toolWidth;
  spot.surface = Ref<MeshFilter>(patch.GetComponent<MeshFilter>());
  spot.workedColor = look.worked;
  spot.workedStripe = look.stripe;
  spot.workedHeight = look.workedHeight;
  spot.counter = Ref<LogAttechmentNextMisInfo>(job.GetComponent<LogAttechmentNextMisInfo>());
  if (machine) {
    if (Transform* part = FindPart(machine->transform(), spec.toolPart)) {
      GameObject& edge = world.CreateObject("WorkEdge", part);
      edge.transform().SetLocalPosition(spec.edge);
      edge.transform().SetLocalRotation(Quaternion::identity());
      spot.tool = Ref<Transform>(&edge.transform());
    }
  }
  Stakes(world, spec, pose, job);
  BuildGauge(world, spec, spot);
  return spot;
}

}  // namespace hh::content
