#pragma once
// The dump body: one lever tips it about its local X. Moves every frame by a step not scaled by time.
#include "platform/core/behaviour.h"
#include "platform/ui/slider.h"

namespace hh {

class DumpTruck : public Behaviour {
  HH_CLASS(DumpTruck, Behaviour)

 public:
  Ref<ui::Slider> dumpSlider;
  Ref<Transform> dump;
  float dumpSliderValue = 0;
  float dumpRate = 1;
  float dumpXRot = 0;
  float dumpXRotMin = -45;
  float dumpXRotMax = 45;

  void Start() override;
  void Update() override;
  void CheckInput();
  void ProcessMovement();
  void ResetSliders();
};

}  // namespace hh
