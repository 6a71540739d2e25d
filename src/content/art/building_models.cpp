// Simple buildings: walls as boxes, gable roofs as extruded triangles, panes for doors and windows.
#include <array>

#include "content/art/mesh_builder.h"
#include "content/art/noise.h"
#include "content/art/prop_models.h"

namespace hh::art {
namespace {

struct BuildingSlots {
  int wall, roof, glass, door;
};

// Braced initialisers run left to right, so the slots are requested in this order for each
// building.
BuildingSlots AddBuildingSlots(Model& m) {
  return {m.Slot("wall"), m.Slot("roof"), m.Slot("glass"), m.Slot("door")};
}

// Gable roof along X over a footprint of `width` (x) by `depth` (z), eaves at `eaves`.
void AddGableRoof(MeshBuilder& b, float width, float depth, float eaves, float rise, float overhang) {
  // Profile points are (z, y). The overhang widens the roof on all four sides, while the ridge
  // stays above z = 0.
  const float hz = depth * 0.5f + overhang;
  const std::array<Vector2, 3> gable{Vector2{-hz, eaves}, Vector2{hz, eaves}, Vector2{0, eaves + rise}};
  b.AddExtrusion(gable, width + overhang * 2);
}

// Leaves the glass material selected, so the caller must set its own before adding another part.
void AddWindowRow(MeshBuilder& b, int glass, float z, float y, float width, int count, float facing) {
  b.SetMaterial(glass);
  for (int i = 0; i < count; ++i) {
    // Each window sits in the middle of an equal share of the wall: width 9 with 3 windows gives x
    // = -3, 0 and 3.
    const float x = -width * 0.5f + width * (i + 0.5f) / count;
    b.AddBox({0.9f, 1.0f, 0.04f}, Xform::At({x, y, z + facing * 0.02f}));
  }
}

}  // namespace

Model BuildHouse(uint32_t seed) {
  Model m;
  m.name = "house";
  const BuildingSlots s = AddBuildingSlots(m);
  Rng rng(seed);
  // The order of the draws is part of what a seed means: adding or swapping one changes the houses
  // that existing seeds give.
  const float w = rng.Range(7.0f, 10.0f), d = rng.Range(6.0f, 8.0f), h = rng.Range(2.8f, 5.6f);
  MeshBuilder b(m.name);
  b.SetMaterial(s.wall);
  b.SetColor(Color::Lerp({0.95f, 0.85f, 0.7f}, {0.8f, 0.85f, 0.95f}, rng.Unit()));
  b.AddBox({w, h, d}, Xform::At({0, h * 0.5f, 0}));
  // Ends the wall tint, which would otherwise colour the roof, panes and door.
  b.SetColor(Color::white());
  b.SetMaterial(s.roof);
  AddGableRoof(b, w, d, h, d * 0.4f, 0.4f);
  // With d = 8 it runs from 2.05 to 3.55 above the eaves, through the slope and past the ridge at
  // 3.2.
  b.AddBox({0.6f, 1.5f, 0.6f}, Xform::At({w * 0.25f, h + d * 0.35f, 0.8f}));  // chimney
  for (float facing : {-1.0f, 1.0f}) AddWindowRow(b, s.glass, facing * d * 0.5f, h * 0.55f, w, 3, facing);
  b.SetMaterial(s.door);
  b.AddBox({1.0f, 2.1f, 0.06f}, Xform::At({0, 1.05f, d * 0.5f + 0.03f}));
  m.body = b.Build();
  m.attachments["door"] = {{0, 0, d * 0.5f + 0.5f}};
  return m;
}

Model BuildWarehouse() {
  Model m;
  m.name = "warehouse";
  const BuildingSlots s = AddBuildingSlots(m);
  const float w = 24, d = 16, h = 7;
  MeshBuilder b(m.name);
  b.SetMaterial(s.wall);
  b.AddBox({w, h, d}, Xform::At({0, h * 0.5f, 0}));
  b.SetMaterial(s.roof);
  AddGableRoof(b, w, d, h, 2.5f, 0.5f);
  b.SetMaterial(s.door);
  for (float x : {-6.0f, 6.0f}) b.AddBox({5.0f, 5.0f, 0.08f}, Xform::At({x, 2.5f, d * 0.5f + 0.04f}));
  AddWindowRow(b, s.glass, -d * 0.5f, 5.0f, w, 6, -1);
  m.body = b.Build();
  // Four metres out from the door at x = -6.
  m.attachments["loadingBay"] = {{-6.0f, 0, d * 0.5f + 4.0f}};
  return m;
}

Model BuildSawmillShed() {
  Model m;
  m.name = "sawmillShed";
  const BuildingSlots s = AddBuildingSlots(m);
  const int wood = m.Slot("wood");
  const int metal = m.Slot("metal");
  const float w = 18, d = 10, h = 5;
  MeshBuilder b(m.name);
  b.SetMaterial(wood);
  // Five posts a side, both ends included: x = -9, -4.5, 0, 4.5 and 9.
  for (int i = 0; i <= 4; ++i) {
    for (float z : {-d * 0.5f, d * 0.5f})
      b.AddBox({0.3f, h, 0.3f}, Xform::At({-w * 0.5f + w * i / 4, h * 0.5f, z}));
  }
  // Spans heights 2 to 5.
  b.AddBox({w, 3.0f, 0.15f}, Xform::At({0, h - 1.5f, -d * 0.5f}));  // back wall, open below
  b.SetMaterial(s.roof);
  AddGableRoof(b, w, d, h, 2.0f, 0.6f);
  b.SetMaterial(metal);
  b.AddBox({10.0f, 0.9f, 1.4f}, Xform::At({0, 0.45f, 0}));                     // saw carriage bed
  // Turned so its axis lies along X; the lower edge at 0.5 is sunk into the bed, whose top is at
  // 0.9.
  b.AddCylinder(0.6f, 0.05f, 16, Xform::At({0, 1.1f, 0}, Vector3{0, 0, 90}));  // blade
  b.SetMaterial(wood);
  // Beams alternate between resting on the ground and 0.3 above it, stepping 0.35 along z.
  for (int i = 0; i < 4; ++i)
    b.AddBox({6.0f, 0.3f, 0.3f}, Xform::At({0, 0.15f + 0.3f * (i % 2), 3.0f + 0.35f * i}));
  m.body = b.Build();
  m.attachments["logDrop"] = {{0, 0, 3.5f}};
  return m;
}

}  // namespace hh::art
