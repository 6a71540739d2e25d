#pragma once
// The ground around a stationary machine: its lever panel shows while the truck's body or its
// trailer stands inside and hides once the last of them has left.
#include "platform/core/behaviour.h"

namespace hh {

class MachinePanelZone : public Behaviour {
  HH_CLASS(MachinePanelZone, Behaviour)

 public:
  MachinePanelZone() = default;
  // A copy starts empty: it counts what enters it.
  MachinePanelZone(const MachinePanelZone& o) : Behaviour(o), panel(o.panel) {}

  Ref<GameObject> panel;
  int inside = 0;  // colliders of the truck's body and trailer in the zone

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  static bool Counts(const Collider& other);
  void Show();
};

}  // namespace hh
