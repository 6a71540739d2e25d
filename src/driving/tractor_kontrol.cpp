/*
 * Each frame the lever is read first, then its value times a rate is added to an angle held
 * between two limits, which is written negated to the implement.
 */
#include "driving/tractor_kontrol.h"

#include "driving/machine_joint.h"
#include "platform/core/format.h"
#include "platform/core/log.h"

namespace hh {

HH_BIND(TractorKontrol) {
  b.field("tractorSlider", &TractorKontrol::tractorSlider);
  b.field("tractor", &TractorKontrol::tractor);
  b.field("tractorSliderValue", &TractorKontrol::tractorSliderValue);
  b.field("tractorRate", &TractorKontrol::tractorRate);
  b.field("tractorXRot", &TractorKontrol::tractorXRot);
  b.field("tractorXRotMin", &TractorKontrol::tractorXRotMin);
  b.field("tractorXRotMax", &TractorKontrol::tractorXRotMax);
  b.method("CheckInput", &TractorKontrol::CheckInput);
  b.method("ProcessMovement", &TractorKontrol::ProcessMovement);
  b.method("ResetSliders", &TractorKontrol::ResetSliders);
}

void TractorKontrol::Start() {
  machine::PrepareLever(tractorSlider);
}

void TractorKontrol::Update() {
  CheckInput();
  ProcessMovement();
}

void TractorKontrol::CheckInput() {
  tractorSliderValue = machine::LeverValue(tractorSlider);
}

// The angle is kept and logged even without an implement to move, so the panel still reads true.
void TractorKontrol::ProcessMovement() {
  // The limit applies to the stored angle itself, so holding the lever at the end builds up no
  // surplus: 44.5 plus a step of 1 stays at 45, and the first step back moves it at once.
  tractorXRot =
      machine::Clamp(tractorXRot + tractorSliderValue * tractorRate, tractorXRotMin, tractorXRotMax);
  log().Info("tractorXXX" + FormatFloat(tractorXRot));
  // The rotation is set from the stored angle rather than turned by a step, so an angle of 45 is
  // written as -45.
  if (Transform* implement = tractor.get()) machine::SetLocalAxis(*implement, machine::Axis::X, -tractorXRot);
}

// Only the lever and its cached value are handed over; the angle is not touched.
void TractorKontrol::ResetSliders() {
  machine::ZeroLever(tractorSlider, tractorSliderValue);
}

}  // namespace hh
