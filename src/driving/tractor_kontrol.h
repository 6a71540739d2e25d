#pragma once
// The tractor implement: one lever lifts it about its local X. Moves every frame by a step not scaled by
// time.
#include "platform/core/behaviour.h"
#include "platform/ui/slider.h"

namespace hh {

class TractorKontrol : public Behaviour {
  HH_CLASS(TractorKontrol, Behaviour)

 public:
  Ref<ui::Slider> tractorSlider;
  Ref<Transform> tractor;  // the implement
  float tractorSliderValue = 0;
  float tractorRate = 1;
  float tractorXRot = 0;
  float tractorXRotMin = -45;
  float tractorXRotMax = 45;

  void Start() override;
  void Update() override;
  void CheckInput();
  void ProcessMovement();
  void ResetSliders();
};

}  // namespace hh
