// The showroom round the turntable: a floor, a ring of wall panels with light strips between them
// and a soft pool of light on the truck. The camera orbits the turntable, so the room is closed all
// round.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/art/mesh_builder.h"
#include "content/menu/menu_build.h"
#include "content/menu/menu_garage_room.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"

namespace hh::content::menu {

namespace {

constexpr int kWallPanels = 20;
constexpr float kWallRadius = 19;
constexpr float kWallHeight = 7.5f;

enum RoomSlot { kFloor = 0, kWall = 1, kStrip = 2, kTrim = 3 };

void AddWallRing(art::MeshBuilder& b) {
  const float step = 360.0f / float(kWallPanels);
  const float width = 2 * kWallRadius * std::tan(math::kDeg2Rad * step * 0.5f);
  for (int i = 0; i < kWallPanels; ++i) {
    const float yaw = step * float(i);
    const Quaternion turn = Quaternion::Euler(0, yaw, 0);
    const auto at = [&](float radius, float y) { return turn * Vector3{0, y, radius}; };
    b.SetMaterial(kWall);
    b.AddBox({width, kWallHeight, 0.4f}, art::Xform::At(at(kWallRadius, kWallHeight * 0.5f), turn));
    // A skirting board and a glowing strip where two panels meet, and one along the top.
    b.SetMaterial(kTrim);
    b.AddBox({width, 0.35f, 0.2f}, art::Xform::At(at(kWallRadius - 0.25f, 0.17f), turn));
    b.SetMaterial(kStrip);
    const Quaternion seam = Quaternion::Euler(0, yaw + step * 0.5f, 0);
    b.AddBox({0.16f, kWallHeight - 1.6f, 0.1f},
             art::Xform::At(seam * Vector3{0, kWallHeight * 0.5f + 0.3f, kWallRadius - 0.3f}, seam));
    b.AddBox({width * 0.8f, 0.12f, 0.1f}, art::Xform::At(at(kWallRadius - 0.3f, kWallHeight - 0.5f), turn));
  }
}

MeshPtr MakeRoom() {
  art::MeshBuilder b;
  b.SetMaterial(kFloor);
  b.AddCylinder(kWallRadius + 1, 0.2f, 64, art::Xform::At({0, -0.3f, 0}));
  // A darker ring round the turntable's foot, so the platform stands out from the floor.
  b.SetMaterial(kTrim);
  b.AddCylinder(6.6f, 0.06f, 64, art::Xform::At({0, -0.2f, 0}));
  AddWallRing(b);
  return MakeMesh(b.Build());
}

// One see-through disc a little above the platform, brightest in the middle: its vertex alpha steps
// down ring by ring as five stacked discs of opacity kDiscAlpha would, but it draws in a single
// blended pass (each pass covers much of the screen on a software renderer).
MeshPtr MakeSpotlight() {
  constexpr int kSegments = 64;
  constexpr int kDiscs = 5;
  constexpr float kDiscAlpha = 0.08f;
  constexpr float kStep = 0.002f;  // metres between the two rings of a step
  art::MeshBuilder b;
  b.SetMaterial(0);
  const auto alpha = [&](int discs) { return 1 - std::pow(1 - kDiscAlpha, float(discs)); };
  // Rings from the middle out; each disc's edge is a step from its alpha to the next one out.
  std::vector<std::pair<float, float>> rings = {{0.0f, alpha(kDiscs)}};
  for (int i = kDiscs - 1; i >= 0; --i) {
    const float r = 5.8f - 4.2f * float(i) / float(kDiscs - 1);
    rings.push_back({r - kStep, alpha(i + 1)});
    rings.push_back({r, alpha(i)});
  }
  const Vector3 up = Vector3::up();
  std::vector<uint32_t> previous, current;
  for (const auto& [radius, a] : rings) {
    b.SetColor(Color(1, 1, 1, a));
    current.clear();
    for (int i = 0; i < kSegments; ++i) {
      const float angle = 2 * math::kPi * float(i) / float(kSegments);
      const Vector3 p{radius * std::cos(angle), 0.015f, radius * std::sin(angle)};
      current.push_back(b.Vertex(p, up, {0.5f + p.x / 11.6f, 0.5f + p.z / 11.6f}));
    }
    for (int i = 0; i < kSegments && !previous.empty(); ++i) {
      const size_t j = size_t((i + 1) % kSegments), k = size_t(i);
      b.Triangle(previous[k], current[k], current[j]);
      b.Triangle(previous[k], current[j], previous[j]);
    }
    std::swap(previous, current);
  }
  return MakeMesh(b.Build());
}

MaterialPtr Lit(const char* name, Color color, float gloss) {
  MaterialPtr m = MakeMaterial(std::string(shaders::kStandard), name);
  m->SetColor(color);
  m->SetFloat("_Glossiness", gloss);
  return m;
}

MaterialPtr Glow(const char* name, std::string shader, Color color, Color emission) {
  MaterialPtr m = MakeMaterial(std::move(shader), name);
  m->SetColor(color);
  m->SetColor("_EmissionColor", emission);
  return m;
}

void AddMesh(GameObject& object, const MeshPtr& mesh, std::vector<MaterialPtr> materials) {
  object.AddComponent<MeshFilter>().sharedMesh = mesh;
  object.AddComponent<MeshRenderer>().sharedMaterials = std::move(materials);
}

}  // namespace

MeshPtr MakeGarageRoomMesh() {
  return MakeRoom();
}
MeshPtr MakeGarageSpotlightMesh() {
  return MakeSpotlight();
}

void BuildGarageRoom(MenuBuild& b) {
  BuildGarageRoom(b.world, b.assets);
}

void BuildGarageRoom(World& w, const MenuAssets& assets) {
  GameObject& room = w.CreateObject("GarageRoom");
  AddMesh(w.CreateObject("Walls", &room.transform()), assets.room,
          {Lit("garage_floor", Color(0.2f, 0.21f, 0.24f, 1), 0.75f),
           Lit("garage_wall", Color(0.16f, 0.18f, 0.22f, 1), 0.3f),
           Glow("garage_strip", std::string(shaders::kUnlit), Color(0.55f, 0.8f, 1, 1),
                Color(0.3f, 0.45f, 0.6f, 1)),
           Lit("garage_trim", Color(0.08f, 0.09f, 0.1f, 1), 0.4f)});
  AddMesh(w.CreateObject("Spotlight", &room.transform()), assets.spotlight,
          {Glow("garage_spot", std::string(shaders::kTransparent), Color(1, 0.95f, 0.82f, 1),
                Color(0.03f, 0.028f, 0.022f, 1))});
}

}  // namespace hh::content::menu
