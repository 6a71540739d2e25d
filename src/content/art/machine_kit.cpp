/*
 * Builds shared machine geometry in two ways. Beams and cabs go into a caller's MeshBuilder, while
 * a hydraulic cylinder is pushed into the Model as two parts, plus an aim attachment for each. The
 * slot indices from AddMachineSlots must come from the same Model that receives the meshes.
 */
#include "content/art/machine_kit.h"

#include <cmath>

namespace hh::art {
namespace {

Quaternion Along(Vector3 dir) {
  // Within about 18 degrees of vertical, world up is nearly parallel to `dir` and would leave the
  // roll undefined, so forward takes over.
  const Vector3 up = std::fabs(dir.normalized().y) > 0.95f ? Vector3::forward() : Vector3::up();
  return Quaternion::LookRotation(dir, up);
}

MeshData CylinderPiece(const std::string& name, int slot, float radius, float length) {
  MeshBuilder b(name);
  b.SetMaterial(slot);
  const Quaternion alongZ = Quaternion::FromToRotation(Vector3::up(), Vector3::forward());
  // The shift by half the length puts one end at the origin, so the piece swings about its mount
  // when aimed.
  b.AddCylinder(radius, length, 10, Xform::At({0, 0, length * 0.5f}, alongZ));
  b.AddCylinder(radius * 0.6f, radius * 2.2f, 8,
                Xform::At(Vector3::zero(), Quaternion::FromToRotation(Vector3::up(), Vector3::right())));
  return b.Build();
}

}  // namespace

MachineSlots AddMachineSlots(Model& m) {
  // Braced initialisers run left to right and fill fields by position, so this order must match
  // MachineSlots.
  return {m.Slot("yellowPaint"), m.Slot("metal"), m.Slot("glass"), m.Slot("trim"),
          m.Slot("lights"),      m.Slot("tyre"),  m.Slot("rim"),   m.Slot("track")};
}

void AddBeam(MeshBuilder& b, Vector3 from, Vector3 to, Vector2 section, float bevel) {
  const Vector3 d = to - from;
  b.AddBox({section.x, section.y, d.magnitude()}, Xform::At((from + to) * 0.5f, Along(d)), bevel);
}

void AddOperatorCab(MeshBuilder& b, const MachineSlots& s, Vector3 c, Vector3 size) {
  const Vector3 h = size * 0.5f;
  b.SetMaterial(s.paint);
  b.AddBox({size.x, 0.12f, size.z}, Xform::At(c + Vector3{0, h.y - 0.06f, 0}), 0.03f);  // roof
  b.AddBox({size.x, 0.35f, size.z}, Xform::At(c + Vector3{0, -h.y + 0.175f, 0}));       // floor and dash
  for (float x : {-h.x + 0.04f, h.x - 0.04f}) {
    // Posts end at the roof's underside, h.y - 0.12, and start 0.17 inside the base.
    for (float z : {-h.z + 0.04f, h.z - 0.04f})
      b.AddBox({0.08f, size.y - 0.3f, 0.08f}, Xform::At(c + Vector3{x, 0.03f, z}));
  }
  b.SetMaterial(s.glass);
  // `size.y` has to exceed 0.55, or the panes get a negative height.
  const float gy = 0.1f, gh = size.y - 0.55f;
  b.AddBox({size.x - 0.1f, gh, 0.02f}, Xform::At(c + Vector3{0, gy, h.z - 0.04f}));
  b.AddBox({size.x - 0.1f, gh, 0.02f}, Xform::At(c + Vector3{0, gy, -h.z + 0.04f}));
  for (float x : {-h.x + 0.04f, h.x - 0.04f})
    b.AddBox({0.02f, gh, size.z - 0.1f}, Xform::At(c + Vector3{x, gy, 0}));
}

void AddHydraulicCylinder(Model& m, const MachineSlots& s, const std::string& name,
                          const std::string& barrelParent, Vector3 barrelPos, const std::string& rodParent,
                          Vector3 rodPos, Vector3 rodParentOrigin, float radius) {
  const Vector3 rodInBarrelSpace = rodParentOrigin + rodPos;
  const Vector3 span = rodInBarrelSpace - barrelPos;
  // At rest the two pieces overlap: a 1 m span gives two 0.62 m pieces sharing 0.24 m. They stay
  // overlapped until the mounts are 1.24 m apart.
  const float length = span.magnitude() * 0.62f;
  m.parts.push_back({name + "Barrel", barrelParent, CylinderPiece(name + "Barrel", s.paint, radius, length),
                     barrelPos, Along(span)});
  m.parts.push_back({name + "Rod", rodParent, CylinderPiece(name + "Rod", s.metal, radius * 0.55f, length),
                     rodPos, Along(-span)});
  // Each target is stored in the opposite part's space, so it follows that part as the joints
  // turn.
  m.attachments[name + "BarrelTarget"] = {rodPos, Quaternion::identity(), 0, rodParent};
  m.attachments[name + "RodTarget"] = {barrelPos, Quaternion::identity(), 0, barrelParent};
}

}  // namespace hh::art
