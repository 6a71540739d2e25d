/*
 * Binds Show and Hide by name so a button can switch the target on or off; without a target both
 * do nothing.
 */
#include "content/menu/object_switch.h"

namespace hh::content::menu {

HH_BIND(ObjectSwitch) {
  b.field("target", &ObjectSwitch::target);
  b.method("Show", &ObjectSwitch::Show);
  b.method("Hide", &ObjectSwitch::Hide);
}

void ObjectSwitch::Show() {
  if (GameObject* t = target.get()) t->SetActive(true);
}

void ObjectSwitch::Hide() {
  if (GameObject* t = target.get()) t->SetActive(false);
}

}  // namespace hh::content::menu
