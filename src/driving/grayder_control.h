#pragma once
// The grader blade: one lever lifts the middle platform about X, one turns the blade's platform about
// Y. Moves every frame by a step not scaled by time.
#include "platform/core/behaviour.h"
#include "platform/ui/slider.h"

namespace hh {

class GrayderControl : public Behaviour {
  HH_CLASS(GrayderControl, Behaviour)

 public:
  Ref<ui::Slider> grayderyukarıPlatformortaSlider;
  Ref<ui::Slider> grayderdonerPlatformSlider;
  Ref<Transform> grayderyukarıPlatformOrta;
  Ref<Transform> grayderdonerPlatform;
  float grayderyukarıPlatformOrtaSliderValue = 0;
  float grayderdonerPlatformSliderValue = 0;
  float grayderyukarıPlatformTurnRate = 1;
  float grayderdonerPlatformTurnRate = 1;
  float grayderyukarıPlatformortaXRot = 0;
  float grayderyukarıPlatformortaXRotMin = -45;
  float grayderyukarıPlatformortaXRotMax = 45;
  float grayderdonerPlatformArmXRot = 0;
  float grayderdonerPlatformXRotMin = -45;
  float grayderdonerPlatformXRotMax = 45;

  void Start() override;
  void Update() override;
  void CheckInput();
  void ProcessMovement();
  void ResetSliders();
};

}  // namespace hh
