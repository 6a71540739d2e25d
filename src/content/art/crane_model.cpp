// Knuckle-boom log crane on an outrigger base.
#include <cmath>

#include "content/art/machine_kit.h"
#include "content/art/machine_models.h"

namespace hh::art {
namespace {

// At rest the boom stands steep and the jib reaches out over the trailer beside the crane; the long
// arms reach a trailer standing anywhere along the loading place.
const Vector3 kBoomDir = Vector3{0, std::sin(70 * math::kDeg2Rad), std::cos(70 * math::kDeg2Rad)};
const Vector3 kJibDir = Vector3{0, -std::sin(20 * math::kDeg2Rad), std::cos(20 * math::kDeg2Rad)};
// The jib's back, where its cylinder pushes: above and behind the steep boom.
const Vector3 kBoomBack = Vector3{0, std::cos(70 * math::kDeg2Rad), -std::sin(70 * math::kDeg2Rad)};
constexpr float kBoomLength = 5.5f;
constexpr float kJibLength = 5.4f;
constexpr float kJibTip = 0.4f;  // the telescopic extension beyond the jib's end

MeshData Base(const MachineSlots& s) {
  MeshBuilder b("craneBase");
  b.SetMaterial(s.paint);
  b.AddBox({2.4f, 0.9f, 5.0f}, Xform::At({0, 0.9f, 0}), 0.08f);
  b.SetMaterial(s.metal);
  b.AddCylinder(0.45f, 0.7f, 14, Xform::At({0, 1.65f, 1.0f}));
  b.AddBox({2.6f, 0.25f, 0.4f}, Xform::At({0, 1.1f, -2.0f}));  // rear leg beam
  return b.Build();
}

MeshData Turret(const MachineSlots& s) {
  MeshBuilder b("turret");
  b.SetMaterial(s.paint);
  b.AddCylinder(0.6f, 0.3f, 14, Xform::At({0, 0.15f, 0}));
  b.AddBox({1.1f, 0.8f, 1.3f}, Xform::At({0, 0.65f, -0.2f}), 0.06f);
  b.SetMaterial(s.metal);
  for (float x : {-0.3f, 0.3f}) b.AddBox({0.08f, 0.5f, 0.5f}, Xform::At({x, 0.9f, 0.3f}));  // boom lugs
  AddOperatorCab(b, s, {-0.95f, 0.9f, -0.1f}, {0.8f, 1.3f, 0.9f});
  return b.Build();
}

MeshData Boom(const MachineSlots& s) {
  MeshBuilder b("boom");
  b.SetMaterial(s.paint);
  AddBeam(b, kBoomDir * -0.2f, kBoomDir * (kBoomLength + 0.2f), {0.42f, 0.5f}, 0.05f);
  return b.Build();
}

MeshData Jib(const MachineSlots& s) {
  MeshBuilder b("jib");
  b.SetMaterial(s.paint);
  AddBeam(b, kJibDir * -0.25f, kJibDir * (kJibLength + 0.1f), {0.34f, 0.4f}, 0.04f);
  b.SetMaterial(s.metal);
  AddBeam(b, kJibDir * 1.6f, kJibDir * (kJibLength + kJibTip), {0.24f, 0.3f});  // telescopic extension
  return b.Build();
}

// Hangs from the jib's tip by its clevis; the scene keeps it plumb while the jib tilts.
MeshData Rotator(const MachineSlots& s) {
  MeshBuilder b("rotator");
  b.SetMaterial(s.metal);
  b.AddBox({0.3f, 0.16f, 0.22f}, Xform::At({0, 0.08f, 0}), 0.03f);
  b.AddCylinder(0.08f, 0.5f, 8, Xform::At({0, -0.25f, 0}));
  b.AddCylinder(0.16f, 0.22f, 10, Xform::At({0, -0.6f, 0}));
  b.AddBox({0.7f, 0.12f, 0.2f}, Xform::At({0, -0.75f, 0}));
  return b.Build();
}

MeshData Jaw(const MachineSlots& s, bool right) {
  MeshBuilder b(right ? "jawR" : "jawL");
  b.SetMaterial(s.paint);
  const JawShape shape = CraneJaw(right);
  for (size_t i = 0; i + 1 < shape.arc.size(); ++i)
    for (float z : {-0.2f, 0.2f})
      AddBeam(b, shape.arc[i] + Vector3{0, 0, z}, shape.arc[i + 1] + Vector3{0, 0, z}, {0.1f, 0.14f});
  return b.Build();
}

void AddLegs(Model& m, const MachineSlots& s) {
  for (float side : {-1.0f, 1.0f}) {
    MeshBuilder b(side < 0 ? "legL" : "legR");
    b.SetMaterial(s.paint);
    AddBeam(b, {0, 0, 0}, {side * 0.35f, -1.15f, 0}, {0.22f, 0.22f});
    b.SetMaterial(s.metal);
    b.AddBox({0.45f, 0.06f, 0.45f}, Xform::At({side * 0.35f, -1.15f, 0}));
    m.parts.push_back({side < 0 ? "legL" : "legR", "", b.Build(), {side * 1.3f, 1.15f, -2.0f}});
  }
  MeshBuilder front("frontPlatform");
  front.SetMaterial(s.paint);
  front.AddBox({2.8f, 0.3f, 0.4f}, Xform::At({0, 0, 0.2f}));
  front.SetMaterial(s.metal);
  for (float x : {-1.25f, 1.25f}) {
    front.AddBox({0.2f, 0.9f, 0.2f}, Xform::At({x, -0.55f, 0.25f}));
    front.AddBox({0.45f, 0.06f, 0.45f}, Xform::At({x, -1.0f, 0.25f}));
  }
  m.parts.push_back({"frontPlatform", "", front.Build(), {0, 1.03f, 2.5f}});
}

}  // namespace

// The shut jaw on the -X side hangs down and curls in under the middle; the jaw on +X is its mirror.
// Each is modelled standing open, turned out from shut by the turn its controller closes it with:
// the +X jaw (written as -angle) shuts at angle 60, the -X jaw (written as +angle on a half-turned
// mount) at 240.
JawShape CraneJaw(bool right) {
  const Vector3 shutArc[] = {{0, 0, 0}, {-0.45f, -0.4f, 0}, {-0.55f, -0.9f, 0}, {-0.2f, -1.25f, 0}};
  const Vector3 shutPlate{-0.05f, -1.28f, 0};
  const float side = right ? -1.0f : 1.0f;  // mirror in X for the right jaw
  const Quaternion open = Quaternion::Euler(0, 0, right ? 60.0f : 120.0f);
  JawShape shape;
  for (size_t i = 0; i < shape.arc.size(); ++i)
    shape.arc[i] = open * Vector3::Scale(shutArc[i], {side, 1, 1});
  shape.plate = open * Vector3::Scale(shutPlate, {side, 1, 1});
  shape.plateRotation = open;
  return shape;
}

Model BuildCrane() {
  Model m;
  m.name = "crane";
  const MachineSlots s = AddMachineSlots(m);
  m.body = Base(s);
  AddLegs(m, s);
  const Vector3 turretAt{0, 2.0f, 1.0f}, boomAt{0, 0.9f, 0.3f};
  m.parts.push_back({"turret", "", Turret(s), turretAt});
  m.parts.push_back({"boom", "turret", Boom(s), boomAt});
  m.parts.push_back({"jib", "boom", Jib(s), kBoomDir * kBoomLength});
  m.parts.push_back({"rotator", "jib", Rotator(s), kJibDir * (kJibLength + kJibTip) + Vector3{0, -0.1f, 0}});
  m.parts.push_back({"jawL", "rotator", Jaw(s, false), {-0.2f, -0.78f, 0}, Quaternion::Euler(0, 0, 180)});
  m.parts.push_back({"jawR", "rotator", Jaw(s, true), {0.2f, -0.78f, 0}});
  for (float side : {-1.0f, 1.0f}) {
    AddHydraulicCylinder(m, s, side < 0 ? "boomCylL" : "boomCylR", "turret", {side * 0.32f, 0.2f, 1.0f},
                         "boom", kBoomDir * 2.2f + Vector3{side * 0.32f, 0, 0}, boomAt, 0.1f);
  }
  AddHydraulicCylinder(m, s, "jibCyl", "boom", kBoomDir * 3.4f + kBoomBack * 0.4f, "jib",
                       kJibDir * 1.2f + Vector3{0, 0.3f, 0}, kBoomDir * kBoomLength, 0.08f);
  m.attachments["hook"] = {{0, -1.9f, 0}, Quaternion::identity(), 0, "rotator"};
  m.attachments["seat"] = {{-0.95f, 0.7f, -0.1f}, Quaternion::identity(), 0, "turret"};
  m.attachments["cockpitCamera"] = {{-0.95f, 1.3f, 0}, Quaternion::identity(), 0, "turret"};
  return m;
}

}  // namespace hh::art
