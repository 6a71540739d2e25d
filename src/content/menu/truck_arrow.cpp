/*
 * Asks the menu for the vehicle `step` places from the current one, leaving the list's ends to
 * NextVehicle.
 */
#include "content/menu/truck_arrow.h"

namespace hh::content::menu {

HH_BIND(TruckArrow) {
  b.field("menu", &TruckArrow::menu);
  b.field("step", &TruckArrow::step);
  b.method("Step", &TruckArrow::Step);
}

void TruckArrow::Step() {
  if (MainMenu* m = menu.get()) m->NextVehicle(m->currentVehicleNumber + step);
}

}  // namespace hh::content::menu
