#pragma once
// The gear lever: a slider with notches at reverse (-1), neutral (0) and forward (+1). The notch reached
// is handed to the driving input, where it decides whether the pedal accelerates or brakes; a lever let
// go between notches springs back to the last one.
#include "driving/mobile_vehicle_input_provider.h"
#include "platform/core/behaviour.h"
#include "platform/ui/slider.h"

namespace hh {

class GearController : public Behaviour {
  HH_CLASS(GearController, Behaviour)

 public:
  Ref<ui::Slider> kovaSlider;
  int currentGear = 0;
  Ref<MobileVehicleInputProvider> mobileVehicleInputProvider;  // on this lever's own object

  void Start() override;
  void ManualGear();    // the slider's value changed
  void ResetSliders();  // the slider was let go
};

}  // namespace hh
