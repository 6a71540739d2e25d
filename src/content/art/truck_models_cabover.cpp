// Flat-front European tractor unit and the dump truck.
#include <array>

#include "content/art/truck_kit.h"
#include "content/art/truck_models.h"

namespace hh::art {
namespace {

// The tipping body, built around its rear hinge: the mesh origin is the pivot.
MeshData DumpBody(const TruckSlots& s, int paint) {
  // Takes the truck's own slot numbers, so this separate mesh shares the materials of the model it
  // is attached to.
  MeshBuilder b("dumpBody");
  b.SetMaterial(paint);
  // The floor runs from z -0.2 to 5.7, so 0.2 m lies behind the hinge and swings down as the front
  // lifts.
  const float length = 5.9f, zFront = length - 0.2f, zMid = zFront - length * 0.5f;
  b.AddBox({2.3f, 0.12f, length}, Xform::At({0, 0.12f, zMid}));
  // Side walls flare outward so loads slide free.
  for (float side : {-1.0f, 1.0f}) {
    // The 6 degree tilt changes sign with the side so that both tops lean outward, by 1.5 * sin(6)
    // = 0.16 m over the wall's height.
    b.AddBox({0.07f, 1.5f, length}, Xform::At({side * 1.2f, 0.9f, zMid}, Vector3{0, 0, side * -6.0f}));
    b.SetMaterial(s.metal);
    for (int rib = 0; rib < 4; ++rib) {
      b.AddBox({0.06f, 1.4f, 0.1f},
               Xform::At({side * 1.29f, 0.9f, zFront - 0.6f - 1.5f * rib}, Vector3{0, 0, side * -6.0f}));
    }
    // The ribs switched to metal; go back to paint for the next wall and, after the loop, the end
    // panels and canopy.
    b.SetMaterial(paint);
  }
  b.AddBox({2.5f, 1.7f, 0.08f}, Xform::At({0, 1.0f, zFront}));
  b.AddBox({2.5f, 1.5f, 0.08f}, Xform::At({0, 0.9f, -0.18f}));  // tailgate
  // Canopy over the cab roof protects it while loading.
  b.AddBox({2.45f, 0.08f, 1.3f}, Xform::At({0, 1.95f, zFront + 0.6f}));
  return b.Build();
}

}  // namespace

Model BuildCabOverTruck() {
  Model m;
  m.name = "truck_cabOver";
  const TruckSlots s = AddTruckSlots(m);
  MeshBuilder b(m.name);
  AddChassis(b, s, -3.0f, 2.9f, 1.0f);
  AddFlatFrontCab(b, s, {1.2f, 3.05f, 0.95f, 3.4f, 2.45f});
  b.SetMaterial(s.body);
  // The lower edge is at 3.38, sunk 0.02 into the roof at 3.4 so no gap shows.
  b.AddExtrusion(std::array<Vector2, 4>{Vector2{1.25f, 3.38f}, Vector2{2.7f, 3.38f}, Vector2{1.6f, 3.85f},
                                        Vector2{1.25f, 3.88f}},
                 2.3f);  // roof spoiler
  AddBumper(b, s.body, {0, 0.75f, 3.0f}, {2.45f, 0.45f, 0.3f});
  b.SetMaterial(s.metal);
  b.AddBox({0.5f, 0.6f, 1.3f}, Xform::At({-1.0f, 0.75f, 0.3f}), 0.06f);  // fuel tank
  b.AddBox({0.5f, 0.5f, 0.7f}, Xform::At({1.0f, 0.8f, 0.3f}), 0.04f);    // battery box
  // The stack stands behind the cab on the right only. This truck records no "exhaustL", so code
  // reading the attachments can't assume a pair.
  AddExhaustStack(b, m, s, {0.95f, 1.0f, 1.0f}, 3.6f, "exhaustR");
  for (float side : {-1.0f, 1.0f}) AddMirror(b, s, {side * 1.23f, 2.6f, 2.85f}, side);
  b.SetMaterial(s.metal);
  b.AddBox({0.95f, 0.12f, 0.85f}, Xform::At({0, 1.1f, -1.85f}), 0.03f);
  // The top of the coupling plate, 1.1 + 0.06, midway between the rear axles at -1.2 and -2.5.
  m.attachments["coupling"] = {{0, 1.16f, -1.85f}};
  b.SetMaterial(s.trim);
  // The 2.4 m fenders run from -3.05 to -0.65, which covers both rear tyres with 0.05 to spare at
  // each end.
  for (float x : {-1.05f, 1.05f}) b.AddBox({0.42f, 0.06f, 2.4f}, Xform::At({x, 1.15f, -1.85f}));
  AddLampPair(b, s, 1.0f, 0.85f, -3.02f, {0.25f, 0.12f});
  AddNeonStrip(b, s, 0.68f, -2.7f, 2.6f);
  m.body = b.Build();
  AddWheels(m, s, {{2.2f, -1.2f, -2.5f}, 0.5f, 0.34f, 2.06f, 1});
  AddDriverPoints(m, {-0.55f, 1.9f, 2.4f});
  // x and y follow the lamps that AddFlatFrontCab placed: half the width less 0.3, and 0.2 above
  // the cab floor.
  AddLightPoints(m, 0.92f, 1.15f, 3.1f, 0.85f, -3.05f);
  return m;
}

Model BuildDumpTruck() {
  Model m;
  m.name = "truck_dump";
  const TruckSlots s = AddTruckSlots(m);
  const int paint = m.Slot("yellowPaint");
  MeshBuilder b(m.name);
  AddChassis(b, s, -3.95f, 3.9f, 1.1f);
  AddFlatFrontCab(b, s, {2.25f, 3.9f, 1.05f, 3.1f, 2.45f});
  AddBumper(b, s.metal, {0, 0.8f, 4.02f}, {2.5f, 0.5f, 0.3f});
  b.SetMaterial(s.metal);
  b.AddBox({0.5f, 0.6f, 1.0f}, Xform::At({1.0f, 0.8f, 1.2f}), 0.05f);
  // The ram belongs to the fixed body mesh, in the gap between the tipping body and the cab, so
  // turning "dumpBody" doesn't move it.
  b.AddCylinder(0.14f, 1.1f, 10, Xform::At({0, 1.7f, 1.95f}));  // tipping ram
  AddExhaustStack(b, m, s, {-1.0f, 1.1f, 2.1f}, 3.5f, "exhaustL");
  for (float side : {-1.0f, 1.0f}) AddMirror(b, s, {side * 1.23f, 2.4f, 3.75f}, side);
  b.SetMaterial(s.trim);
  for (float x : {-1.05f, 1.05f}) b.AddBox({0.42f, 0.06f, 2.6f}, Xform::At({x, 1.2f, -2.0f}));
  AddRearHitch(b, m, s, -3.95f, 0.85f);
  AddLampPair(b, s, 1.0f, 0.9f, -3.97f, {0.25f, 0.12f});
  AddNeonStrip(b, s, 0.75f, -3.5f, 3.5f);
  m.body = b.Build();
  // The tipping body is a part of its own so it can turn about this pivot. DumpBody's coordinates
  // are relative to it, and "dumpHinge" below repeats the position, so change both together.
  m.parts.push_back({"dumpBody", "", DumpBody(s, paint), {0, 1.2f, -3.85f}});
  m.attachments["dumpHinge"] = {{0, 1.2f, -3.85f}};
  // The 0.55 wheels put the tyre tops at 1.1, below the fenders at 1.2 and the body floor, which
  // starts at 1.26.
  AddWheels(m, s, {{2.9f, -1.3f, -2.7f}, 0.55f, 0.38f, 2.04f, 1});
  AddDriverPoints(m, {-0.55f, 1.9f, 3.2f});
  AddLightPoints(m, 0.92f, 1.25f, 3.95f, 0.9f, -4.0f);
  return m;
}

}  // namespace hh::art
