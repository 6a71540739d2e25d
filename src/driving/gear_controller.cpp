/*
 * Turns a slider into gear -1, 0 or 1 and passes it to the input provider looked up in Start.
 * ManualGear reads the slider into currentGear, and ResetSliders writes currentGear back to the
 * slider, so the last notch reached decides where a released lever goes.
 */
#include "driving/gear_controller.h"

namespace hh {

HH_BIND(GearController) {
  b.field("kovaSlider", &GearController::kovaSlider);
  b.field("currentGear", &GearController::currentGear);
  b.field("mobileVehicleInputProvider", &GearController::mobileVehicleInputProvider);
  b.method("ManualGear", &GearController::ManualGear);
  b.method("ResetSliders", &GearController::ResetSliders);
}

void GearController::Start() {
  if (ui::Slider* s = kovaSlider.get()) {
    s->SetMaxValue(1);
    s->SetMinValue(-1);
  }
  currentGear = 0;
  mobileVehicleInputProvider = GetComponent<MobileVehicleInputProvider>();
}

// Only the exact notch values switch; anything between leaves the gear where it was.
void GearController::ManualGear() {
  if (ui::Slider* s = kovaSlider.get()) {
    // Exact comparison works because -1, 0 and 1 have exact float values; 0.6 matches none of them
    // and keeps the gear.
    const float v = s->value();
    if (v == 1) {
      currentGear = 1;
    } else if (v == 0) {
      currentGear = 0;
    } else if (v == -1) {
      currentGear = -1;
    }
  }
  if (MobileVehicleInputProvider* p = mobileVehicleInputProvider.get()) p->currentGear = currentGear;
}

void GearController::ResetSliders() {
  if (ui::Slider* s = kovaSlider.get()) s->SetValue(float(currentGear));
}

}  // namespace hh
