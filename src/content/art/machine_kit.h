#pragma once
// Pieces shared by the work machines: beams between two points, operator cabs, hydraulic
// cylinders made of two aimed parts. Parts here have identity rest rotations, so a part's space is
// its parent's space shifted to the part's pivot.
#include <string>

#include "content/art/mesh_builder.h"
#include "content/art/model.h"

namespace hh::art {

struct MachineSlots {
  int paint, metal, glass, trim, lights, tyre, rim, track;
};

MachineSlots AddMachineSlots(Model& model);

// A box of cross-section `section` running from one point to another.
void AddBeam(MeshBuilder& b, Vector3 from, Vector3 to, Vector2 section, float bevel = 0);
// Cab frame with glass on all four sides and a roof, centred at `centre`.
void AddOperatorCab(MeshBuilder& b, const MachineSlots& s, Vector3 centre, Vector3 size);

// Adds part `name` + "Barrel" to `barrelParent` at `barrelPos` and `name` + "Rod" to `rodParent` at
// `rodPos`, each pointing its +Z at the other's mount. `rodParentOrigin` is the rod parent's pivot in
// the barrel parent's space. The aim points are recorded as attachments `name` + "BarrelTarget"
// (on the rod parent) and `name` + "RodTarget" (on the barrel parent).
void AddHydraulicCylinder(Model& m, const MachineSlots& s, const std::string& name,
                          const std::string& barrelParent, Vector3 barrelPos, const std::string& rodParent,
                          Vector3 rodPos, Vector3 rodParentOrigin, float radius);

}  // namespace hh::art
