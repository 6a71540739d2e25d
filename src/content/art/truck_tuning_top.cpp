// Tuning parts high on the truck: hood pieces, roof pieces and spoilers.
#include "content/art/truck_tuning_parts.h"

namespace hh::art {

namespace {

constexpr int kRound = 10;

void Lamp(MeshBuilder& b, const TuningSlots& s, int glow, Vector3 centre, float radius) {
  b.SetMaterial(s.trim);
  b.AddCylinder(radius * 1.15f, 0.12f, kRound, Xform::At(centre, Vector3{90, 0, 0}));
  b.SetMaterial(glow);
  b.AddCylinder(radius, 0.04f, kRound, Xform::At(centre + Vector3{0, 0, 0.05f}, Vector3{90, 0, 0}));
}

}  // namespace

// A tinted shield leaning forward over the hood's nose, or under a flat windscreen.
void AddBugDeflector(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a) {
  b.SetMaterial(s.trim);
  if (a.flatFront) {
    const Vector3 at = a.hood + Vector3{0, 0.32f, 0.12f};
    b.AddBox({a.width * 0.85f, 0.3f, 0.03f}, Xform::At(at, Vector3{-35, 0, 0}));
    b.SetMaterial(s.chrome);
    b.AddBox({a.width * 0.85f, 0.03f, 0.05f}, Xform::At(at + Vector3{0, 0.13f, 0.1f}));
    return;
  }
  const Vector3 at = a.hood + Vector3{0, 0.12f, a.hoodLength * 0.38f};
  b.AddBox({1.45f, 0.26f, 0.03f}, Xform::At(at, Vector3{-60, 0, 0}));
  b.SetMaterial(s.chrome);
  b.AddBox({1.45f, 0.03f, 0.05f}, Xform::At(at + Vector3{0, 0.1f, -0.06f}));
}

// A raised intake: on top of a long hood, or across a flat front above the grille.
void AddAirScoop(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a) {
  if (a.flatFront) {
    const Vector3 at = a.hood + Vector3{0, 0.05f, 0.08f};
    b.SetMaterial(s.body);
    b.AddBox({a.width * 0.7f, 0.34f, 0.16f}, Xform::At(at), 0.05f);
    b.SetMaterial(s.trim);
    for (int i = 0; i < 3; ++i)
      b.AddBox({a.width * 0.6f, 0.04f, 0.03f}, Xform::At(at + Vector3{0, -0.1f + 0.1f * i, 0.08f}));
    return;
  }
  const Vector3 at = a.hood + Vector3{0, 0.12f, -a.hoodLength * 0.05f};
  b.SetMaterial(s.body);
  b.AddBox({0.7f, 0.22f, a.hoodLength * 0.55f}, Xform::At(at, Vector3{-2, 0, 0}), 0.06f);
  b.SetMaterial(s.trim);
  b.AddBox({0.56f, 0.14f, 0.04f}, Xform::At(at + Vector3{0, 0.02f, a.hoodLength * 0.28f}));
  b.SetMaterial(s.chrome);
  for (float x : {-0.36f, 0.36f})
    b.AddBox({0.03f, 0.03f, a.hoodLength * 0.5f}, Xform::At(at + Vector3{x, 0.1f, 0}));
}

// Chrome: a mascot and twin strips on a long hood, a frame and emblem on a flat front.
void AddChromeTrim(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a) {
  b.SetMaterial(s.chrome);
  if (a.flatFront) {
    const Vector3 at = a.hood + Vector3{0, -0.15f, 0.03f};
    const float w = a.width * 0.8f, h = 0.7f;
    b.AddBox({w, 0.06f, 0.05f}, Xform::At(at + Vector3{0, h * 0.5f, 0}));
    b.AddBox({w, 0.06f, 0.05f}, Xform::At(at + Vector3{0, -h * 0.5f, 0}));
    for (float x : {-w * 0.5f, w * 0.5f}) b.AddBox({0.06f, h, 0.05f}, Xform::At(at + Vector3{x, 0, 0}));
    b.AddSphere(0.1f, 10, 6, Xform::At(at + Vector3{0, 0.1f, 0.04f}));
    return;
  }
  const Vector3 nose = a.hood + Vector3{0, 0.02f, a.hoodLength * 0.45f};
  b.AddBox({0.05f, 0.2f, 0.14f}, Xform::At(nose + Vector3{0, 0.1f, 0}, Vector3{-20, 0, 0}), 0.01f);
  b.AddSphere(0.06f, 8, 6, Xform::At(nose + Vector3{0, 0.2f, 0.02f}));
  for (float x : {-0.25f, 0.25f})
    b.AddBox({0.05f, 0.03f, a.hoodLength * 0.85f},
             Xform::At(a.hood + Vector3{x, 0.03f, 0}, Vector3{-2, 0, 0}));
}

// Five lamps on a dark bar above the windscreen.
void AddRoofLightBar(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a) {
  const Vector3 at = a.roof + Vector3{0, 0.22f, 0};
  b.SetMaterial(s.metal);
  for (float x : {-0.7f, 0.7f}) b.AddBox({0.06f, 0.22f, 0.06f}, Xform::At(at + Vector3{x, -0.11f, 0}));
  b.SetMaterial(s.trim);
  b.AddBox({a.width * 0.8f, 0.14f, 0.16f}, Xform::At(at), 0.02f);
  for (int i = 0; i < 5; ++i)
    Lamp(b, s, s.lights, at + Vector3{(float(i) - 2) * a.width * 0.16f, 0, 0.05f}, 0.07f);
}

// Three chrome trumpets of rising length on a roof plate.
void AddAirHorns(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a) {
  b.SetMaterial(s.metal);
  b.AddBox({0.8f, 0.05f, 0.35f}, Xform::At(a.roof + Vector3{0, 0.03f, -0.2f}));
  b.SetMaterial(s.chrome);
  for (int i = 0; i < 3; ++i) {
    const float length = 0.55f + 0.2f * float(i);
    const Vector3 c = a.roof + Vector3{(float(i) - 1) * 0.24f, 0.15f, -0.35f};
    b.AddCylinder(0.035f, length, kRound, Xform::At(c + Vector3{0, 0, length * 0.5f}, Vector3{90, 0, 0}));
    b.AddCone(0.09f, 0.18f, kRound, Xform::At(c + Vector3{0, 0, length}, Vector3{90, 0, 0}));
  }
}

// A tube rack with two red beacons and work lamps.
void AddBeaconRack(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a) {
  const float w = a.width * 0.85f;
  const Vector3 at = a.roof + Vector3{0, 0.12f, -0.25f};
  b.SetMaterial(s.metal);
  for (float z : {-0.35f, 0.35f})
    b.AddCylinder(0.03f, w, kRound, Xform::At(at + Vector3{0, 0, z}, Vector3{0, 0, 90}));
  for (float x : {-w * 0.5f, w * 0.5f})
    b.AddCylinder(0.03f, 0.7f, kRound, Xform::At(at + Vector3{x, 0, 0}, Vector3{90, 0, 0}));
  for (float x : {-w * 0.45f, w * 0.45f}) {
    b.SetMaterial(s.tone2);
    b.AddCylinder(0.09f, 0.16f, kRound, Xform::At(at + Vector3{x, 0.1f, -0.2f}));
    b.SetMaterial(s.chrome);
    b.AddCylinder(0.1f, 0.03f, kRound, Xform::At(at + Vector3{x, 0.02f, -0.2f}));
  }
  for (float x : {-0.25f, 0.25f}) Lamp(b, s, s.lights, at + Vector3{x, 0.08f, 0.35f}, 0.08f);
}

// A painted panel rising back from the edge, cutting the wind over the load.
void AddDeflector(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a) {
  b.SetMaterial(s.body);
  const Vector3 at = a.spoiler + Vector3{0, 0.2f, -0.1f};
  b.AddBox({a.width * 0.92f, 0.5f, 0.05f}, Xform::At(at, Vector3{-35, 0, 0}));
  for (float side : {-1.0f, 1.0f})
    b.AddBox({0.05f, 0.4f, 0.35f}, Xform::At(at + Vector3{side * a.width * 0.45f, -0.05f, 0.05f}));
}

// Painted panels hanging from the edge at both sides, closing the gap behind the cab.
void AddExtenders(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a) {
  for (float side : {-1.0f, 1.0f}) {
    b.SetMaterial(s.body);
    b.AddBox({0.05f, 1.5f, 0.45f},
             Xform::At(a.spoiler + Vector3{side * (a.width * 0.5f + 0.01f), -0.85f, -0.22f}));
    b.SetMaterial(s.chrome);
    b.AddBox({0.03f, 1.45f, 0.04f},
             Xform::At(a.spoiler + Vector3{side * (a.width * 0.5f + 0.04f), -0.85f, -0.44f}));
  }
}

// A dark wing on two posts above the edge.
void AddWing(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a) {
  const Vector3 at = a.spoiler + Vector3{0, 0.35f, -0.2f};
  b.SetMaterial(s.metal);
  for (float x : {-0.55f, 0.55f}) b.AddBox({0.06f, 0.35f, 0.12f}, Xform::At(at + Vector3{x, -0.17f, 0}));
  b.SetMaterial(s.trim);
  b.AddBox({a.width * 0.9f, 0.05f, 0.5f}, Xform::At(at, Vector3{8, 0, 0}), 0.02f);
  b.SetMaterial(s.tone2);
  for (float side : {-1.0f, 1.0f})
    b.AddBox({0.04f, 0.22f, 0.55f}, Xform::At(at + Vector3{side * a.width * 0.45f, 0.05f, 0}));
}

}  // namespace hh::art
