// Heavy 8x8 off-road truck: sloped armoured cab, canvas-covered cargo bed, four driven axles.
#include <array>

#include "content/art/truck_kit.h"
#include "content/art/truck_models.h"

namespace hh::art {
namespace {

void AddMilitaryCab(MeshBuilder& b, const TruckSlots& s) {
  b.SetMaterial(s.body);
  // The third and fourth points form the windscreen slope. The pane position and the two slope
  // vectors below are worked out from them, so a new outline needs new values there.
  const Vector2 cab[] = {{2.6f, 1.55f}, {4.75f, 1.55f}, {4.75f, 2.3f}, {4.25f, 3.1f}, {2.6f, 3.1f}};
  b.AddExtrusion(cab, 2.5f);
  b.SetMaterial(s.glass);
  // Split windscreen on the slope from (4.75, 2.3) to (4.25, 3.1).
  const Vector3 slopeNormal = Vector3{0, 0.5f, 0.8f}.normalized();
  // The slope runs by (y 0.8, z -0.5), and the normal (y 0.5, z 0.8) is perpendicular to it. Both
  // are normalised since the raw length is about 0.94.
  const Vector3 slopeUp = Vector3{0, 0.8f, -0.5f}.normalized();
  // The centre is the slope's midpoint, moved 0.02 forward to clear the cab skin. Panes 0.95 wide
  // at x 0.55 leave a 0.15 m pillar between them.
  for (float x : {-0.55f, 0.55f}) AddPane(b, {x, 2.7f, 4.5f + 0.02f}, slopeNormal, slopeUp, {0.95f, 0.75f});
  for (float side : {-1.0f, 1.0f})
    AddPane(b, {side * 1.26f, 2.6f, 3.7f}, {side, 0, 0}, Vector3::up(), {0.9f, 0.55f});
  b.SetMaterial(s.trim);
  b.AddBox({1.4f, 0.5f, 0.05f}, Xform::At({0, 1.95f, 4.77f}));  // grille
  AddLampPair(b, s, 0.95f, 1.95f, 4.78f, {0.22f, 0.22f});
}

void AddCargoBed(MeshBuilder& b, const TruckSlots& s, int canvas) {
  b.SetMaterial(s.body);
  b.AddBox({2.5f, 0.15f, 7.0f}, Xform::At({0, 1.62f, -1.15f}));
  for (float x : {-1.22f, 1.22f}) b.AddBox({0.06f, 0.5f, 7.0f}, Xform::At({x, 1.95f, -1.15f}));
  b.SetMaterial(canvas);
  // The canvas starts at y 2.15, slightly below the tops of the side boards at 2.2, so no gap
  // opens between them.
  b.AddBox({2.44f, 1.2f, 6.9f}, Xform::At({0, 2.75f, -1.15f}), 0.3f);
  b.SetMaterial(s.metal);
  for (int hoop = 0; hoop < 4; ++hoop) {
    // Hoops at z 1.9, -0.1, -2.1 and -4.1 stand about 0.035 above the canvas top at 3.35.
    b.AddBox({2.48f, 0.05f, 0.06f}, Xform::At({0, 3.36f, 1.9f - 2.0f * hoop}));
  }
}

// Each z is the midpoint of an axle pair. The 2.9 m length just covers two 0.72 m tyres spaced
// 1.45 apart, which take up 2.89 m, and the underside at 1.48 clears the tyre tops at 1.44.
void AddWheelArches(MeshBuilder& b, const TruckSlots& s, float zFrontPair, float zRearPair) {
  b.SetMaterial(s.body);
  for (float x : {-1.05f, 1.05f}) {
    b.AddBox({0.55f, 0.08f, 2.9f}, Xform::At({x, 1.52f, zFrontPair}));
    b.AddBox({0.55f, 0.08f, 2.9f}, Xform::At({x, 1.52f, zRearPair}));
  }
}

}  // namespace

Model BuildOffroadTruck() {
  Model m;
  m.name = "truck_offroad8x8";
  const TruckSlots s = AddTruckSlots(m);
  const int canvas = m.Slot("canvas");
  MeshBuilder b(m.name);
  AddChassis(b, s, -4.9f, 4.7f, 1.4f);
  AddMilitaryCab(b, s);
  AddCargoBed(b, s, canvas);
  // Midpoints of the axle pairs passed to AddWheels: (3.4 + 1.95) / 2 and (-1.75 - 3.2) / 2. Move
  // an axle and these must follow.
  AddWheelArches(b, s, 2.675f, -2.475f);
  AddBumper(b, s.metal, {0, 1.15f, 4.85f}, {2.5f, 0.35f, 0.3f});
  b.SetMaterial(s.metal);
  // The posts start just inside the bumper's top and end at y 2.0, the centre line of the
  // crossbar, so the three pieces join.
  for (float x : {-0.6f, 0.6f}) b.AddBox({0.08f, 0.7f, 0.08f}, Xform::At({x, 1.65f, 4.98f}));  // bull bar
  b.AddBox({1.3f, 0.08f, 0.08f}, Xform::At({0, 2.0f, 4.98f}));
  b.AddBox({0.5f, 0.6f, 1.4f}, Xform::At({-1.0f, 1.1f, 0.1f}), 0.05f);   // fuel tank
  b.AddBox({0.5f, 0.45f, 0.8f}, Xform::At({1.0f, 1.15f, 0.1f}), 0.04f);  // tool box
  // Raised air intake and snorkel exhaust for fording.
  AddExhaustStack(b, m, s, {1.2f, 1.5f, 2.75f}, 3.45f, "exhaustR");
  for (float side : {-1.0f, 1.0f}) AddMirror(b, s, {side * 1.22f, 2.6f, 4.2f}, side);
  AddRearHitch(b, m, s, -4.9f, 1.05f);
  AddLampPair(b, s, 1.0f, 1.35f, -4.92f, {0.2f, 0.15f});
  AddNeonStrip(b, s, 1.05f, -4.5f, 4.3f);
  m.body = b.Build();
  // Two steered axles here. The front pair comes first in the list, and the 2.0 track keeps the
  // 0.45 wide tyres within the 2.5 m body.
  AddWheels(m, s, {{3.4f, 1.95f, -1.75f, -3.2f}, 0.72f, 0.45f, 2.0f, 2});
  AddDriverPoints(m, {-0.55f, 2.05f, 3.8f});
  AddLightPoints(m, 0.95f, 1.95f, 4.8f, 1.35f, -4.95f);
  return m;
}

}  // namespace hh::art
