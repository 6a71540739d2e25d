/*
 * Turns the truck body's entry into and exit from a trigger zone into showing and hiding the HUD's
 * fuel button, through the CanvasControl that Start looks up; while none is held, both events are
 * ignored.
 */
#include "shell/bidon_control.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace hh {

HH_BIND(BidonControl) {
  b.field("CsControl", &BidonControl::CsControl);
}

namespace {
bool IsBody(Collider& c) {
  return c.gameObject().tag() == BidonControl::kBodyTag;
}
}  // namespace

void BidonControl::Start() {
  CsControl = Ref<CanvasControl>(world().FindObjectOfType<CanvasControl>());
}

void BidonControl::OnTriggerEnter(Collider& other) {
  if (IsBody(other) && CsControl) CsControl->fuelPanelButton();
}

void BidonControl::OnTriggerExit(Collider& other) {
  if (IsBody(other) && CsControl) CsControl->fuelPanelButtonClose();
}

}  // namespace hh
