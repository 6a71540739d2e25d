/*
 * Shows the park button when trailers_ accepts an entering "Trailer" collider and hides it when
 * trailers_ accepts an exit. Control looks the CanvasControl up on first need and keeps it, so a
 * trigger event that comes before Start can still reach the HUD.
 */
#include "shell/finish.h"

#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace hh {

HH_BIND(Finish) {
  b.field("CsControl", &Finish::CsControl);
}

CanvasControl* Finish::Control() {
  if (!CsControl) CsControl = Ref<CanvasControl>(world().FindObjectOfType<CanvasControl>());
  return CsControl.get();
}

void Finish::Start() {
  Control();
}

void Finish::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Trailer") || !trailers_.Enter(other)) return;
  if (CanvasControl* run = Control()) run->ParkEtsinMi();
}

void Finish::OnTriggerExit(Collider& other) {
  if (!other.gameObject().CompareTag("Trailer") || !trailers_.Exit(other)) return;
  if (CanvasControl* run = Control()) run->ParkEtmeDursun();
}

}  // namespace hh
