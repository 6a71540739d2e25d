/*
 * Keeps a tally of the matching colliders inside the zone and derives the panel's visibility from
 * it. Enter and exit use the same filter, so the tally balances, and each change ends in Show.
 */
#include "driving/machine_panel_zone.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace hh {

HH_BIND(MachinePanelZone) {
  b.field("panel", &MachinePanelZone::panel);
  b.field("view", &MachinePanelZone::view);
  b.field("inside", &MachinePanelZone::inside);
  b.readonly("shown", [](const MachinePanelZone& z) { return z.shown(); });
}

void MachinePanelZone::Start() {
  Show();
}

bool MachinePanelZone::Counts(const Collider& other) {
  const GameObject& o = other.gameObject();
  return !other.isTrigger && (o.CompareTag("Body") || o.CompareTag("Trailer"));
}

// Colliders are counted, not objects: if two enter, the panel stays up until both have left.
void MachinePanelZone::OnTriggerEnter(Collider& other) {
  if (!Counts(other)) return;
  ++inside;
  Show();
}

// Never below zero: a collider that was already inside when the zone woke leaves uncounted.
void MachinePanelZone::OnTriggerExit(Collider& other) {
  if (!Counts(other) || inside == 0) return;
  --inside;
  Show();
}

bool MachinePanelZone::shown() const {
  const GameObject* p = panel.get();
  return p && p->activeSelf();
}

void MachinePanelZone::Show() {
  // SetActive is called just when the panel's own state differs from the wanted one.
  if (GameObject* p = panel.get(); p && p->activeSelf() != (inside > 0)) p->SetActive(inside > 0);
}

}  // namespace hh
