#include "shell/gate_control.h"

#include "platform/core/log.h"
#include "platform/physics/collider.h"

namespace hh {

HH_BIND(GateControl) {
  b.field("gate", &GateControl::gate);
}

namespace {

bool IsVehicle(const Collider& c) {
  return c.gameObject().CompareTag("Vehicle") || c.gameObject().CompareTag("Trailer");
}

}  // namespace

// Every arrival turns the gate further: it keeps no memory of having opened. The truck and the
// trailer arrive separately, each once however many colliders it brings.
void GateControl::OnTriggerEnter(Collider& other) {
  if (!IsVehicle(other) || !vehicles_.Enter(other)) return;
  log().Info("Gate");
  if (GameObject* g = gate.get()) g->transform().Rotate(Vector3{0, 0, kSwingDegrees}, Space::Self);
}

void GateControl::OnTriggerExit(Collider& other) {
  if (IsVehicle(other)) vehicles_.Exit(other);
}

}  // namespace hh
