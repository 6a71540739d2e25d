// Motor grader: rear engine and tandem, cab mid-frame, arched beam to the front axle, and the blade
// hung from a lifting drawbar on a turning circle.
#include <array>

#include "content/art/machine_kit.h"
#include "content/art/machine_models.h"
#include "content/art/truck_kit.h"

namespace hh::art {
namespace {

MeshData Frame(const MachineSlots& s) {
  MeshBuilder b("grader");
  b.SetMaterial(s.paint);
  b.AddBox({2.2f, 1.2f, 2.4f}, Xform::At({0, 1.75f, -2.3f}), 0.1f);  // engine housing
  b.AddBox({1.2f, 0.5f, 4.0f}, Xform::At({0, 1.05f, -1.8f}));        // rear frame over the tandem
  AddBeam(b, {0, 1.5f, -0.4f}, {0, 2.1f, 1.6f}, {0.5f, 0.45f}, 0.05f);
  AddBeam(b, {0, 2.1f, 1.6f}, {0, 1.35f, 4.0f}, {0.5f, 0.45f}, 0.05f);
  b.SetMaterial(s.metal);
  b.AddBox({2.2f, 0.2f, 0.3f}, Xform::At({0, 0.7f, 3.9f}));    // front axle beam
  b.AddBox({2.4f, 0.2f, 0.25f}, Xform::At({0, 0.9f, 4.35f}));  // front push plate
  b.SetMaterial(s.trim);
  b.AddCylinder(0.07f, 0.8f, 8, Xform::At({0.6f, 2.7f, -2.6f}));
  AddOperatorCab(b, s, {0, 2.3f, -0.3f}, {1.8f, 1.7f, 1.6f});
  return b.Build();
}

MeshData BladeLift(const MachineSlots& s) {
  MeshBuilder b("bladeLift");
  b.SetMaterial(s.paint);
  for (float x : {-0.5f, 0.5f}) AddBeam(b, {0, 0, 0.1f}, {x, -0.95f, -2.3f}, {0.16f, 0.2f});
  return b.Build();
}

MeshData BladeTurn(const MachineSlots& s) {
  MeshBuilder b("bladeTurn");
  b.SetMaterial(s.metal);
  b.AddCylinder(0.9f, 0.1f, 16, Xform::At({0, 0, 0}));
  for (float x : {-0.7f, 0.7f}) b.AddBox({0.12f, 0.45f, 0.15f}, Xform::At({x, -0.25f, 0.15f}));
  // Curved moldboard seen from the side, and its cutting edge.
  const Vector2 board[] = {{0.25f, -0.2f}, {0.1f, -0.25f},  {0.0f, -0.45f}, {0.05f, -0.7f}, {0.22f, -0.8f},
                           {0.3f, -0.78f}, {0.14f, -0.68f}, {0.1f, -0.45f}, {0.18f, -0.3f}, {0.3f, -0.26f}};
  b.SetMaterial(s.paint);
  b.AddExtrusion(board, 3.6f);
  b.SetMaterial(s.metal);
  b.AddBox({3.6f, 0.08f, 0.06f}, Xform::At({0, -0.82f, 0.28f}));
  return b.Build();
}

}  // namespace

Model BuildGrader() {
  Model m;
  m.name = "grader";
  const MachineSlots s = AddMachineSlots(m);
  m.body = Frame(s);
  m.parts.push_back({"bladeLift", "", BladeLift(s), {0, 1.55f, 3.4f}});
  m.parts.push_back({"bladeTurn", "bladeLift", BladeTurn(s), {0, -0.95f, -2.3f}});
  TruckSlots ts{};
  ts.tyre = s.tyre;
  ts.rim = s.rim;
  AddWheels(m, ts, {{3.9f, -1.45f, -2.95f}, 0.65f, 0.42f, 2.15f, 1});
  m.attachments["seat"] = {{0, 1.9f, -0.3f}};
  m.attachments["cockpitCamera"] = {{0, 2.6f, -0.1f}};
  m.attachments["bladeEdge"] = {{0, -0.82f, 0.28f}, Quaternion::identity(), 0, "bladeTurn"};
  return m;
}

}  // namespace hh::art
