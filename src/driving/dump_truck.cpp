/*
 * Adds the lever's value to a stored angle each frame, keeps that angle within its limits and tips
 * the body by its negative. CheckInput must come before ProcessMovement, which reads the copied
 * lever value and not the slider.
 */
#include "driving/dump_truck.h"

#include "driving/machine_joint.h"
#include "platform/core/format.h"
#include "platform/core/log.h"

namespace hh {

HH_BIND(DumpTruck) {
  b.field("dumpSlider", &DumpTruck::dumpSlider);
  b.field("dump", &DumpTruck::dump);
  b.field("dumpSliderValue", &DumpTruck::dumpSliderValue);
  b.field("dumpRate", &DumpTruck::dumpRate);
  b.field("dumpXRot", &DumpTruck::dumpXRot);
  b.field("dumpXRotMin", &DumpTruck::dumpXRotMin);
  b.field("dumpXRotMax", &DumpTruck::dumpXRotMax);
  b.method("CheckInput", &DumpTruck::CheckInput);
  b.method("ProcessMovement", &DumpTruck::ProcessMovement);
  b.method("ResetSliders", &DumpTruck::ResetSliders);
}

void DumpTruck::Start() {
  machine::PrepareLever(dumpSlider);
}

void DumpTruck::Update() {
  CheckInput();
  ProcessMovement();
}

void DumpTruck::CheckInput() {
  dumpSliderValue = machine::LeverValue(dumpSlider);
}

// The angle is kept and logged even without a body to tip, so the panel still reads true.
void DumpTruck::ProcessMovement() {
  // At the default rate of 1, a lever value of 0.5 takes the angle from 0 to 45 in 90 frames,
  // where the body is set to -45; the limits apply before the sign flips.
  dumpXRot = machine::Clamp(dumpXRot + dumpSliderValue * dumpRate, dumpXRotMin, dumpXRotMax);
  log().Info("DUMPXXX" + FormatFloat(dumpXRot));
  if (Transform* body = dump.get()) machine::SetLocalAxis(*body, machine::Axis::X, -dumpXRot);
}

void DumpTruck::ResetSliders() {
  machine::ZeroLever(dumpSlider, dumpSliderValue);
}

}  // namespace hh
