#pragma once
// The ground around a stationary machine: its lever panel shows while the truck's body or its
// trailer stands inside and hides once the last of them has left. While it shows, the camera button
// offers the machine's own view, seen from `view`.
#include "platform/core/behaviour.h"

namespace hh {

class MachinePanelZone : public Behaviour {
  HH_CLASS(MachinePanelZone, Behaviour)

 public:
  MachinePanelZone() = default;
  // A copy starts empty: it counts what enters it.
  MachinePanelZone(const MachinePanelZone& o) : Behaviour(o), panel(o.panel), view(o.view) {}

  Ref<GameObject> panel;
  Ref<Transform> view;  // where the machine's view stands; none: the machine has no view of its own
  int inside = 0;       // colliders of the truck's body and trailer in the zone

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  // The zone has its panel up (a pause may still hide it with the rest of the controls).
  bool shown() const;

 private:
  static bool Counts(const Collider& other);
  void Show();
};

}  // namespace hh
