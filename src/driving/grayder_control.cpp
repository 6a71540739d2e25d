/*
 * Drives two joints of one machine from two levers, one about X and one about Y. Update copies the
 * levers into fields, then hands each copy to DriveJoint with its stored angle, rate, limits and
 * transform. The angles last between frames, while the lever copies are refreshed every time, so
 * CheckInput has to run before ProcessMovement.
 */
#include "driving/grayder_control.h"

#include "driving/machine_joint.h"

namespace hh {

using machine::Axis;

HH_BIND(GrayderControl) {
  // Spelling matters here: this slider and the angle fields have a small o in orta, while the
  // transform and the lever value have a capital one, and the ı is dotless.
  b.field("grayderyukarıPlatformortaSlider", &GrayderControl::grayderyukarıPlatformortaSlider);
  b.field("grayderdonerPlatformSlider", &GrayderControl::grayderdonerPlatformSlider);
  b.field("grayderyukarıPlatformOrta", &GrayderControl::grayderyukarıPlatformOrta);
  b.field("grayderdonerPlatform", &GrayderControl::grayderdonerPlatform);
  b.field("grayderyukarıPlatformOrtaSliderValue", &GrayderControl::grayderyukarıPlatformOrtaSliderValue);
  b.field("grayderdonerPlatformSliderValue", &GrayderControl::grayderdonerPlatformSliderValue);
  b.field("grayderyukarıPlatformTurnRate", &GrayderControl::grayderyukarıPlatformTurnRate);
  b.field("grayderdonerPlatformTurnRate", &GrayderControl::grayderdonerPlatformTurnRate);
  b.field("grayderyukarıPlatformortaXRot", &GrayderControl::grayderyukarıPlatformortaXRot);
  b.field("grayderyukarıPlatformortaXRotMin", &GrayderControl::grayderyukarıPlatformortaXRotMin);
  b.field("grayderyukarıPlatformortaXRotMax", &GrayderControl::grayderyukarıPlatformortaXRotMax);
  b.field("grayderdonerPlatformArmXRot", &GrayderControl::grayderdonerPlatformArmXRot);
  b.field("grayderdonerPlatformXRotMin", &GrayderControl::grayderdonerPlatformXRotMin);
  b.field("grayderdonerPlatformXRotMax", &GrayderControl::grayderdonerPlatformXRotMax);
  b.method("CheckInput", &GrayderControl::CheckInput);
  b.method("ProcessMovement", &GrayderControl::ProcessMovement);
  b.method("ResetSliders", &GrayderControl::ResetSliders);
}

void GrayderControl::Start() {
  machine::PrepareLever(grayderyukarıPlatformortaSlider);
  machine::PrepareLever(grayderdonerPlatformSlider);
}

void GrayderControl::Update() {
  CheckInput();
  ProcessMovement();
}

void GrayderControl::CheckInput() {
  grayderyukarıPlatformOrtaSliderValue = machine::LeverValue(grayderyukarıPlatformortaSlider);
  grayderdonerPlatformSliderValue = machine::LeverValue(grayderdonerPlatformSlider);
}

void GrayderControl::ProcessMovement() {
  // The result is dropped because nothing here has to be aimed after the joint moves. The two
  // joints are independent: each has its own rate and limits, and neither call takes the other's
  // angle.
  machine::DriveJoint(grayderyukarıPlatformortaXRot, grayderyukarıPlatformOrtaSliderValue,
                      grayderyukarıPlatformTurnRate, grayderyukarıPlatformortaXRotMin,
                      grayderyukarıPlatformortaXRotMax, grayderyukarıPlatformOrta.get(), Axis::X);
  machine::DriveJoint(grayderdonerPlatformArmXRot, grayderdonerPlatformSliderValue,
                      grayderdonerPlatformTurnRate, grayderdonerPlatformXRotMin, grayderdonerPlatformXRotMax,
                      grayderdonerPlatform.get(), Axis::Y);
}

// Only the levers and their copies go in, so both joints keep the angles they have.
void GrayderControl::ResetSliders() {
  machine::ZeroLever(grayderyukarıPlatformortaSlider, grayderyukarıPlatformOrtaSliderValue);
  machine::ZeroLever(grayderdonerPlatformSlider, grayderdonerPlatformSliderValue);
}

}  // namespace hh
