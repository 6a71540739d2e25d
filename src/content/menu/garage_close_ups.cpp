/*
 * Moves the viewpoint and target transforms when the menu's current truck changes, converting that
 * truck's shots to world space once per change.
 */
#include "content/menu/garage_close_ups.h"

namespace hh::content::menu {

HH_BIND(GarageCloseUps) {
  b.field("menu", &GarageCloseUps::menu)
      .field("trucks", &GarageCloseUps::trucks)
      .field("views", &GarageCloseUps::views)
      .field("targets", &GarageCloseUps::targets);
}

void GarageCloseUps::Update() {
  const MainMenu* m = menu.get();
  const Transform* space = trucks.get();
  if (!m || !space) return;
  const int truck = m->currentVehicleNumber;
  // A truck number outside the shots leaves placedFor_ alone, so the transforms and the record
  // both stay with the previous truck.
  if (truck == placedFor_ || truck < 0 || truck >= int(shots.size())) return;
  placedFor_ = truck;
  const std::vector<Shot>& set = shots[size_t(truck)];
  for (size_t i = 0; i < set.size() && i < views.size() && i < targets.size(); ++i) {
    if (Transform* v = views[i].get()) v->SetPosition(space->TransformPoint(set[i].from));
    if (Transform* t = targets[i].get()) t->SetPosition(space->TransformPoint(set[i].at));
  }
}

}  // namespace hh::content::menu
