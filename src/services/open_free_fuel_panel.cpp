#include "services/open_free_fuel_panel.h"

#include "platform/core/world.h"

namespace hh {

HH_BIND(OpenFreeFuelPanel) {
  b.field("cvControl", &OpenFreeFuelPanel::cvControl);
  b.field("freeFuelButton", &OpenFreeFuelPanel::freeFuelButton);
}

void OpenFreeFuelPanel::Start() {
  SetShown(freeFuelButton, false);
}

// Before the run has bound the tank there is no amount to read, and nothing is done.
void OpenFreeFuelPanel::Update() {
  CanvasControl* run = cvControl.get();
  FuelModule* tank = run ? run->fuelModule.get() : nullptr;
  GameObject* button = freeFuelButton.get();
  if (tank && button && tank->amount > 0 && button->activeSelf()) button->SetActive(false);
}

}  // namespace hh
