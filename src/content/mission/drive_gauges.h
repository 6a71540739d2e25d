#pragma once
// The HUD's instruments: speed in km/h from the truck's body, fuel as a bar and in litres, and the gear
// the gearbox has in (R, N, 1, 2, ...; the lever's notch when no vehicle is set: with the lever on N the
// pedal still drives in first). Texts are rewritten only when the shown value changes.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace hh {

class FuelModule;
class MobileVehicleInputProvider;
class Rigidbody;
class VehicleController;
namespace ui {
class Image;
class Text;
}  // namespace ui

class DriveGauges : public Behaviour {
  HH_CLASS(DriveGauges, Behaviour)

 public:
  Ref<Rigidbody> truckBody;
  Ref<FuelModule> fuelModule;
  Ref<MobileVehicleInputProvider> drivingInput;
  Ref<VehicleController> vehicle;  // whose gearbox the gear shows
  Ref<ui::Text> speedText;
  Ref<ui::Text> fuelText;
  Ref<ui::Image> fuelFill;
  Ref<ui::Text> gearText;

  void Update() override;
  // Speed now shown, km/h (rounded).
  int shownSpeed() const { return shown_.speed; }

 private:
  // What the texts show; a copy shows nothing yet.
  struct Shown {
    int speed = -1;
    int litres = -1;
    int gear = -2;
    Shown() = default;
    Shown(const Shown&) {}
    Shown& operator=(const Shown&) { return *this; }
  };
  Shown shown_;
};

}  // namespace hh
