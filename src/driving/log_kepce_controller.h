#pragma once
// The log loader: levers for the lifting arm and the bucket; the middle part has no lever and holds
// the angle the scene gives it. Moves every frame by a step not scaled by time.
#include "platform/core/behaviour.h"
#include "platform/ui/slider.h"

namespace hh {

class LogKepceController : public Behaviour {
  HH_CLASS(LogKepceController, Behaviour)

 public:
  Ref<ui::Slider> armSlider;
  Ref<ui::Slider> kovaSlider;
  Ref<Transform> logOrta;
  Ref<Transform> upperArm;
  Ref<Transform> kova;
  float upperArmSliderValue = 0;
  float kovaSliderValue = 0;
  float upperArmTurnRate = 1;
  float kovaTurnRate = 1;
  float logortaXRot = 0;
  float logortaXRotMin = -45;
  float logortaXRotMax = 45;
  float upperArmXRot = 0;
  float upperArmXRotMin = -45;
  float upperArmXRotMax = 45;
  float kovaArmXRot = 0;
  float kovaXRotMin = -45;
  float kovaXRotMax = 45;

  void Start() override;
  void Update() override;
  void CheckInput();
  void ProcessMovement();
  void ResetSliders();
};

}  // namespace hh
