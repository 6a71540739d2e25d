#pragma once
// The excavator arm: four levers (middle arm, upper arm, bucket, tractor mount). It reads and moves
// once per physics step, so its joints turn at the same speed whatever the frame rate, and stand
// still while the game is paused.
#include "platform/core/behaviour.h"
#include "platform/ui/slider.h"

namespace hh {

class Arm_Controller : public Behaviour {
  HH_CLASS(Arm_Controller, Behaviour)

 public:
  Ref<ui::Slider> logortaSlider;
  Ref<ui::Slider> armSlider;
  Ref<ui::Slider> kovaSlider;
  Ref<ui::Slider> tractorSlider;
  Ref<Transform> logOrta;
  Ref<Transform> upperArm;
  Ref<Transform> kova;
  Ref<Transform> tractor;
  float logOrtaSliderValue = 0;
  float upperArmSliderValue = 0;
  float kovaSliderValue = 0;
  float tractorSliderValue = 0;
  float logTurnRate = 1;
  float upperArmTurnRate = 1;
  float kovaTurnRate = 1;
  float tractorRate = 1;
  float logortaXRot = 0;
  float logortaXRotMin = -45;
  float logortaXRotMax = 45;
  float upperArmXRot = 0;
  float upperArmXRotMin = -45;
  float upperArmXRotMax = 45;
  float kovaArmXRot = 0;
  float kovaXRotMin = -45;
  float kovaXRotMax = 45;
  float tractorXRot = 0;
  float tractorXRotMin = -45;
  float tractorXRotMax = 45;

  void Start() override;
  void FixedUpdate() override;
  void CheckInput();
  void ProcessMovement();
  void ResetSliders();
};

}  // namespace hh
