/*
 * Saves the current vehicle's number before loading the showroom scene; without a menu the scene
 * still loads, with the preference untouched.
 */
#include "content/menu/showroom_link.h"

#include "platform/core/world.h"
#include "shell/pref_keys.h"

namespace hh::content::menu {

HH_BIND(ShowroomLink) {
  b.field("menu", &ShowroomLink::menu).method("Open", &ShowroomLink::Open);
}

void ShowroomLink::Open() {
  if (const MainMenu* m = menu.get())
    prefkeys::Write(prefs(), prefkeys::kCarSelected, m->currentVehicleNumber);
  world().LoadScene("Showroom");
}

}  // namespace hh::content::menu
