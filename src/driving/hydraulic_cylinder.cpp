#include "driving/hydraulic_cylinder.h"

namespace hh {

HH_BIND(HydraulicCylinder) {
  b.field("barrel", &HydraulicCylinder::barrel);
  b.field("barrelTarget", &HydraulicCylinder::barrelTarget);
  b.field("rod", &HydraulicCylinder::rod);
  b.field("rodTarget", &HydraulicCylinder::rodTarget);
}

namespace {

// Forward at the target, up as near the part's parent's up as that allows.
void Aim(Transform* part, const Transform* target) {
  if (!part || !target) return;
  const Transform* parent = part->parent();
  part->LookAt(target->position(), parent ? parent->up() : Vector3::up());
}

}  // namespace

void HydraulicCylinder::LateUpdate() {
  Aim(barrel.get(), barrelTarget.get());
  Aim(rod.get(), rodTarget.get());
}

}  // namespace hh
