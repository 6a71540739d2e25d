// Tuning parts low on the truck: front bumpers, rear bumpers and side skirts.
#include "content/art/truck_tuning_parts.h"

namespace hh::art {

namespace {

constexpr int kRound = 10;  // segments of tubes and lamps

void TubeAlongX(MeshBuilder& b, Vector3 centre, float length, float radius) {
  b.AddCylinder(radius, length, kRound, Xform::At(centre, Vector3{0, 0, 90}));
}
void TubeAlongZ(MeshBuilder& b, Vector3 centre, float length, float radius) {
  b.AddCylinder(radius, length, kRound, Xform::At(centre, Vector3{90, 0, 0}));
}
void Lamp(MeshBuilder& b, const TuningSlots& s, Vector3 centre, float radius, float facing) {
  b.SetMaterial(s.trim);
  TubeAlongZ(b, centre, 0.12f, radius * 1.15f);
  b.SetMaterial(s.lights);
  TubeAlongZ(b, centre + Vector3{0, 0, facing * 0.05f}, 0.04f, radius);
}

}  // namespace

// Chrome tubes standing in front of the stock bumper, guarding the grille.
void AddBullBar(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a) {
  b.SetMaterial(s.chrome);
  const Vector3 f = a.front + Vector3{0, 0, 0.18f};
  const float top = 0.85f, r = 0.055f;
  for (float x : {-0.48f, 0.48f})
    b.AddCylinder(r, top + 0.2f, kRound, Xform::At(f + Vector3{x, top * 0.5f - 0.1f, 0}));
  TubeAlongX(b, f + Vector3{0, top, 0}, 0.96f + 2 * r, r);
  TubeAlongX(b, f + Vector3{0, 0.05f, 0.04f}, a.width * 0.98f, r * 1.2f);
  // Corner hoops from the outer end of the low tube up to the uprights.
  for (float side : {-1.0f, 1.0f}) {
    const Vector3 low = f + Vector3{side * a.width * 0.47f, 0.05f, 0.04f};
    const Vector3 high = f + Vector3{side * 0.48f, top * 0.75f, 0};
    const Vector3 mid = (low + high) * 0.5f;
    b.AddCylinder(r, (high - low).magnitude(), kRound,
                  Xform::At(mid, Quaternion::FromToRotation(Vector3::up(), (high - low).normalized())));
  }
}

// A deep steel plate over the whole front with red tow hooks.
void AddSteelPusher(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a) {
  b.SetMaterial(s.metal);
  const Vector3 f = a.front + Vector3{0, 0.02f, 0.12f};
  b.AddBox({a.width + 0.12f, 0.62f, 0.2f}, Xform::At(f), 0.05f);
  b.SetMaterial(s.trim);
  for (float x : {-0.6f, -0.2f, 0.2f, 0.6f})
    b.AddBox({0.22f, 0.1f, 0.04f}, Xform::At(f + Vector3{x, 0.12f, 0.1f}));
  b.SetMaterial(s.tone2);
  for (float x : {-0.85f, 0.85f}) {
    b.AddBox({0.1f, 0.2f, 0.16f}, Xform::At(f + Vector3{x, -0.2f, 0.16f}), 0.02f);
    b.AddBox({0.1f, 0.06f, 0.08f}, Xform::At(f + Vector3{x, -0.28f, 0.26f}));
  }
}

// A painted bumper with four spot lamps along its top.
void AddLampBumper(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a) {
  b.SetMaterial(s.body);
  const Vector3 f = a.front + Vector3{0, -0.02f, 0.1f};
  b.AddBox({a.width + 0.06f, 0.46f, 0.26f}, Xform::At(f), 0.08f);
  b.SetMaterial(s.chrome);
  b.AddBox({a.width * 0.9f, 0.05f, 0.04f}, Xform::At(f + Vector3{0, -0.08f, 0.14f}));
  for (float x : {-0.75f, -0.3f, 0.3f, 0.75f}) Lamp(b, s, f + Vector3{x, 0.36f, 0.06f}, 0.11f, 1);
}

// A chrome step tube across the back, on two brackets.
void AddStepBar(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a) {
  b.SetMaterial(s.chrome);
  const Vector3 r = a.rear + Vector3{0, -0.35f, -0.22f};
  TubeAlongX(b, r, a.width * 0.92f, 0.07f);
  b.SetMaterial(s.metal);
  for (float x : {-0.45f, 0.45f}) b.AddBox({0.08f, 0.36f, 0.24f}, Xform::At(r + Vector3{x, 0.16f, 0.1f}));
  b.SetMaterial(s.trim);
  b.AddBox({a.width * 0.6f, 0.03f, 0.1f}, Xform::At(r + Vector3{0, 0.075f, 0}));  // grip strip
}

// A low steel guard on posts with red reflectors.
void AddUnderrideGuard(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a) {
  b.SetMaterial(s.metal);
  const Vector3 r = a.rear + Vector3{0, -0.42f, -0.12f};
  b.AddBox({a.width * 0.96f, 0.2f, 0.14f}, Xform::At(r), 0.03f);
  for (float x : {-0.5f, 0.5f}) b.AddBox({0.12f, 0.45f, 0.1f}, Xform::At(r + Vector3{x, 0.27f, 0.05f}));
  b.SetMaterial(s.tone2);
  for (float x : {-0.8f, -0.3f, 0.3f, 0.8f})
    b.AddBox({0.24f, 0.08f, 0.02f}, Xform::At(r + Vector3{x, 0, -0.08f}));
}

// A dark bar of six round lamps across the frame end.
void AddTailLightBar(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a) {
  b.SetMaterial(s.trim);
  const Vector3 r = a.rear + Vector3{0, -0.2f, -0.1f};
  b.AddBox({a.width * 0.98f, 0.24f, 0.14f}, Xform::At(r), 0.03f);
  for (int i = 0; i < 6; ++i) {
    const float x = (float(i) - 2.5f) * a.width * 0.16f;
    b.SetMaterial(i == 0 || i == 5 ? s.tone2 : s.lights);
    TubeAlongZ(b, r + Vector3{x, 0, -0.08f}, 0.04f, 0.075f);
  }
}

// Painted panels closing the sides between the axles.
void AddSideFairing(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a) {
  const float length = a.skirtFront - a.skirtRear, z = (a.skirtFront + a.skirtRear) * 0.5f;
  const float height = a.skirtTop - a.skirtBottom, y = (a.skirtTop + a.skirtBottom) * 0.5f;
  for (float side : {-1.0f, 1.0f}) {
    b.SetMaterial(s.body);
    b.AddBox({0.06f, height, length}, Xform::At({side * a.skirtX, y, z}), 0.02f);
    b.SetMaterial(s.chrome);
    b.AddBox({0.03f, 0.05f, length * 0.96f}, Xform::At({side * (a.skirtX + 0.035f), y - height * 0.25f, z}));
  }
}

// Two rows of chrome step plates along each side.
void AddChromeSteps(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a) {
  const float length = a.skirtFront - a.skirtRear, z = (a.skirtFront + a.skirtRear) * 0.5f;
  for (float side : {-1.0f, 1.0f}) {
    b.SetMaterial(s.chrome);
    b.AddBox({0.32f, 0.06f, length * 0.9f}, Xform::At({side * (a.skirtX - 0.08f), a.skirtBottom + 0.05f, z}),
             0.02f);
    b.AddBox({0.22f, 0.06f, length * 0.55f},
             Xform::At({side * (a.skirtX - 0.12f), a.skirtBottom + 0.35f, a.skirtFront - length * 0.3f}),
             0.02f);
    b.SetMaterial(s.metal);
    for (float t : {0.1f, 0.5f, 0.9f})
      b.AddBox({0.06f, 0.42f, 0.06f},
               Xform::At({side * (a.skirtX - 0.2f), a.skirtBottom + 0.22f, a.skirtFront - length * t}));
  }
}

// A steel tube along each side on three feet, for scraping past rocks.
void AddRockSliders(MeshBuilder& b, const TuningSlots& s, const TuningAnchors& a) {
  const float length = a.skirtFront - a.skirtRear, z = (a.skirtFront + a.skirtRear) * 0.5f;
  for (float side : {-1.0f, 1.0f}) {
    b.SetMaterial(s.metal);
    TubeAlongZ(b, {side * a.skirtX, a.skirtBottom + 0.12f, z}, length, 0.08f);
    b.SetMaterial(s.tone2);
    for (float t : {0.12f, 0.5f, 0.88f})
      b.AddBox({0.3f, 0.08f, 0.08f},
               Xform::At({side * (a.skirtX - 0.15f), a.skirtBottom + 0.12f, a.skirtFront - length * t}));
  }
}

}  // namespace hh::art
