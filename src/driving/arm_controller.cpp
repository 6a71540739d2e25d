/*
 * Moves four joints of a machine from four on-screen levers. Each fixed step first copies the
 * lever positions into the slider value fields, then hands every value to machine::DriveJoint with
 * that joint's stored angle, turn rate and limits. The fields are the only link between the two
 * halves, so the reading has to come first.
 */
#include "driving/arm_controller.h"

#include "driving/machine_joint.h"

namespace hh {

using machine::Axis;

// The bound names repeat the fields' spelling exactly, including the mix of logorta and logOrta.
HH_BIND(Arm_Controller) {
  b.field("logortaSlider", &Arm_Controller::logortaSlider);
  b.field("armSlider", &Arm_Controller::armSlider);
  b.field("kovaSlider", &Arm_Controller::kovaSlider);
  b.field("tractorSlider", &Arm_Controller::tractorSlider);
  b.field("logOrta", &Arm_Controller::logOrta);
  b.field("upperArm", &Arm_Controller::upperArm);
  b.field("kova", &Arm_Controller::kova);
  b.field("tractor", &Arm_Controller::tractor);
  b.field("logOrtaSliderValue", &Arm_Controller::logOrtaSliderValue);
  b.field("upperArmSliderValue", &Arm_Controller::upperArmSliderValue);
  b.field("kovaSliderValue", &Arm_Controller::kovaSliderValue);
  b.field("tractorSliderValue", &Arm_Controller::tractorSliderValue);
  b.field("logTurnRate", &Arm_Controller::logTurnRate);
  b.field("upperArmTurnRate", &Arm_Controller::upperArmTurnRate);
  b.field("kovaTurnRate", &Arm_Controller::kovaTurnRate);
  b.field("tractorRate", &Arm_Controller::tractorRate);
  b.field("logortaXRot", &Arm_Controller::logortaXRot);
  b.field("logortaXRotMin", &Arm_Controller::logortaXRotMin);
  b.field("logortaXRotMax", &Arm_Controller::logortaXRotMax);
  b.field("upperArmXRot", &Arm_Controller::upperArmXRot);
  b.field("upperArmXRotMin", &Arm_Controller::upperArmXRotMin);
  b.field("upperArmXRotMax", &Arm_Controller::upperArmXRotMax);
  b.field("kovaArmXRot", &Arm_Controller::kovaArmXRot);
  b.field("kovaXRotMin", &Arm_Controller::kovaXRotMin);
  b.field("kovaXRotMax", &Arm_Controller::kovaXRotMax);
  b.field("tractorXRot", &Arm_Controller::tractorXRot);
  b.field("tractorXRotMin", &Arm_Controller::tractorXRotMin);
  b.field("tractorXRotMax", &Arm_Controller::tractorXRotMax);
  b.method("CheckInput", &Arm_Controller::CheckInput);
  b.method("ProcessMovement", &Arm_Controller::ProcessMovement);
  b.method("ResetSliders", &Arm_Controller::ResetSliders);
}

void Arm_Controller::Start() {
  for (const Ref<ui::Slider>* lever : {&logortaSlider, &armSlider, &kovaSlider, &tractorSlider})
    machine::PrepareLever(*lever);
}

// Reading before moving lets the joints follow the levers' current positions; the other way round
// they would lag one step behind.
void Arm_Controller::FixedUpdate() {
  CheckInput();
  ProcessMovement();
}

// Overwrites all four value fields, so a value written to them from elsewhere is lost at the next
// fixed step. To move a joint from code, move its lever.
void Arm_Controller::CheckInput() {
  logOrtaSliderValue = machine::LeverValue(logortaSlider);
  upperArmSliderValue = machine::LeverValue(armSlider);
  kovaSliderValue = machine::LeverValue(kovaSlider);
  tractorSliderValue = machine::LeverValue(tractorSlider);
}

void Arm_Controller::ProcessMovement() {
  machine::DriveJoint(logortaXRot, logOrtaSliderValue, logTurnRate, logortaXRotMin, logortaXRotMax,
                      logOrta.get(), Axis::X);
  machine::DriveJoint(upperArmXRot, upperArmSliderValue, upperArmTurnRate, upperArmXRotMin, upperArmXRotMax,
                      upperArm.get(), Axis::X);
  machine::DriveJoint(kovaArmXRot, kovaSliderValue, kovaTurnRate, kovaXRotMin, kovaXRotMax, kova.get(),
                      Axis::X);
  // This joint alone passes a final true; the other three leave that argument at its default.
  machine::DriveJoint(tractorXRot, tractorSliderValue, tractorRate, tractorXRotMin, tractorXRotMax,
                      tractor.get(), Axis::X, true);
}

// Passes each lever together with its copied value, so a ProcessMovement call before the next
// CheckInput doesn't use the old reading. The stored angles are not touched, so the joints are not
// sent back to a rest pose.
void Arm_Controller::ResetSliders() {
  machine::ZeroLever(logortaSlider, logOrtaSliderValue);
  machine::ZeroLever(armSlider, upperArmSliderValue);
  machine::ZeroLever(kovaSlider, kovaSliderValue);
  machine::ZeroLever(tractorSlider, tractorSliderValue);
}

}  // namespace hh
