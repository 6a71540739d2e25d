#include "driving/ignition_switch.h"

#include "platform/core/log.h"
#include "platform/vehicle/vehicle_controller.h"

namespace hh {

HH_BIND(IgnitionSwitch) {
  b.field("indicator", &IgnitionSwitch::indicator);
  b.field("vehicle", &IgnitionSwitch::vehicle);
  b.method("Press", &IgnitionSwitch::Press);
  b.readonly("cranking", [](const IgnitionSwitch& s) { return s.cranking(); });
}

namespace {
constexpr float kFull = 100;  // the indicator's counter when its fill is full
}

void IgnitionSwitch::Press() {
  StartAnim* lamp = indicator.get();
  VehicleController* engine = vehicle.get();
  if (!lamp || !engine) return;
  if (engine->engineRunning() || cranking_) {
    engine->StopEngine();
    cranking_ = false;
    if (lamp->isRunning) lamp->Atesle();
    return;
  }
  cranking_ = true;
  if (!lamp->isRunning) lamp->Atesle();
}

// Runs after the indicator's first run, so its reset to "stopped" is already done.
void IgnitionSwitch::Update() {
  StartAnim* lamp = indicator.get();
  VehicleController* engine = vehicle.get();
  if (!lamp || !engine) return;
  if (cranking_) {
    if (lamp->sayı < kFull) return;
    cranking_ = false;
    engine->StartEngine();
    if (!engine->engineRunning()) log().Info("Ignition: the engine does not start with an empty tank");
  }
  // The lamp shows what the engine does: on at the start of a run, off when the tank ran dry.
  if (lamp->isRunning != engine->engineRunning()) lamp->Atesle();
}

}  // namespace hh
