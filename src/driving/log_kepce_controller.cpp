/*
 * Runs three joints through the shared lever rule, all about the local X axis. Each update copies
 * the two levers into cached values, then steps the stored angles by those values and writes them
 * to the parts. The stored angles, not the parts' rotations, are the state that carries over
 * between frames.
 */
#include "driving/log_kepce_controller.h"

#include "driving/machine_joint.h"

namespace hh {

using machine::Axis;

HH_BIND(LogKepceController) {
  b.field("armSlider", &LogKepceController::armSlider);
  b.field("kovaSlider", &LogKepceController::kovaSlider);
  b.field("logOrta", &LogKepceController::logOrta);
  b.field("upperArm", &LogKepceController::upperArm);
  b.field("kova", &LogKepceController::kova);
  b.field("upperArmSliderValue", &LogKepceController::upperArmSliderValue);
  b.field("kovaSliderValue", &LogKepceController::kovaSliderValue);
  b.field("upperArmTurnRate", &LogKepceController::upperArmTurnRate);
  b.field("kovaTurnRate", &LogKepceController::kovaTurnRate);
  b.field("logortaXRot", &LogKepceController::logortaXRot);
  b.field("logortaXRotMin", &LogKepceController::logortaXRotMin);
  b.field("logortaXRotMax", &LogKepceController::logortaXRotMax);
  b.field("upperArmXRot", &LogKepceController::upperArmXRot);
  b.field("upperArmXRotMin", &LogKepceController::upperArmXRotMin);
  b.field("upperArmXRotMax", &LogKepceController::upperArmXRotMax);
  b.field("kovaArmXRot", &LogKepceController::kovaArmXRot);
  b.field("kovaXRotMin", &LogKepceController::kovaXRotMin);
  b.field("kovaXRotMax", &LogKepceController::kovaXRotMax);
  b.method("CheckInput", &LogKepceController::CheckInput);
  b.method("ProcessMovement", &LogKepceController::ProcessMovement);
  b.method("ResetSliders", &LogKepceController::ResetSliders);
}

// The -1 to +1 range gives the levers a rest position in the middle, so a joint can be driven both
// ways.
void LogKepceController::Start() {
  machine::PrepareLever(armSlider);
  machine::PrepareLever(kovaSlider);
}

// The levers are read first, so the joints move by this frame's deflection and not the last one's.
void LogKepceController::Update() {
  CheckInput();
  ProcessMovement();
}

void LogKepceController::CheckInput() {
  upperArmSliderValue = machine::LeverValue(armSlider);
  kovaSliderValue = machine::LeverValue(kovaSlider);
}

void LogKepceController::ProcessMovement() {
  // A lever and rate of 0 add nothing, but the stored angle is still clamped and written again.
  machine::DriveJoint(logortaXRot, 0, 0, logortaXRotMin, logortaXRotMax, logOrta.get(), Axis::X);
  // With the lever at 0.5 and a rate of 1 the angle grows by 0.5 a frame; from 44.8 it stops at
  // the limit of 45.
  machine::DriveJoint(upperArmXRot, upperArmSliderValue, upperArmTurnRate, upperArmXRotMin, upperArmXRotMax,
                      upperArm.get(), Axis::X);
  machine::DriveJoint(kovaArmXRot, kovaSliderValue, kovaTurnRate, kovaXRotMin, kovaXRotMax, kova.get(),
                      Axis::X);
}

// Stops the motion without moving the arms back: the stored angles stay as they are.
void LogKepceController::ResetSliders() {
  machine::ZeroLever(armSlider, upperArmSliderValue);
  machine::ZeroLever(kovaSlider, kovaSliderValue);
}

}  // namespace hh
