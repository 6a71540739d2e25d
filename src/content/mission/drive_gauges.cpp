/*
 * Each update rounds the speed, fuel and gear and compares them with shown_, which remembers the
 * last values so that a text is rewritten only on a change. A source that is not set is skipped
 * and its reading stays as it was.
 */
#include "content/mission/drive_gauges.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "driving/mobile_vehicle_input_provider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/fuel_module.h"
#include "platform/vehicle/vehicle_controller.h"

namespace hh {

HH_BIND(DriveGauges) {
  b.field("truckBody", &DriveGauges::truckBody);
  b.field("fuelModule", &DriveGauges::fuelModule);
  b.field("drivingInput", &DriveGauges::drivingInput);
  b.field("vehicle", &DriveGauges::vehicle);
  b.field("speedText", &DriveGauges::speedText);
  b.field("fuelText", &DriveGauges::fuelText);
  b.field("fuelFill", &DriveGauges::fuelFill);
  b.field("gearText", &DriveGauges::gearText);
  b.readonly("shownSpeed", [](const DriveGauges& g) { return g.shownSpeed(); });
}

namespace {
constexpr int kLeverShown = 100;
// Short texts stay inside the string's own buffer, so a change of value does not allocate.
void Show(ui::Text& text, const char* format, int value) {
  // Longer output is cut to fit; "120 km/h" needs nine bytes with its terminator.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, format, value);
  text.text = buffer;
}
}  // namespace

void DriveGauges::Update() {
  if (Rigidbody* body = truckBody.get()) {
    // The length of the whole velocity, so reversing reads positive and falling counts too; 10 m/s
    // shows as 36.
    const int kmh = int(std::lround(body->velocity().magnitude() * 3.6f));
    if (kmh != shown_.speed && speedText) Show(*speedText, "%d km/h", kmh);
    shown_.speed = kmh;
  }
  if (FuelModule* fuel = fuelModule.get()) {
    // The bar follows the exact fraction every frame, while the litres below wait for a change of
    // the rounded value.
    if (fuelFill) fuelFill->SetFillAmount(fuel->fraction());
    const int litres = int(std::lround(std::max(0.0f, fuel->amount)));
    if (litres != shown_.litres && fuelText) Show(*fuelText, "%d L", litres);
    shown_.litres = litres;
  }
  if (VehicleController* v = vehicle.get()) {
    const int gear = v->gear();
    if (gear != shown_.gear && gearText) {
      if (gear > 0)
        Show(*gearText, "%d", gear);
      else
        gearText->text = gear < 0 ? "R" : "N";
    }
    shown_.gear = gear;
  } else if (MobileVehicleInputProvider* input = drivingInput.get()) {
    const int notch = input->currentGear;
    // Notch 1 is kept as 101, so going from first gear to the lever's F still rewrites the text.
    const int shown = kLeverShown + notch;  // apart from the gearbox's values: F is not 1
    if (shown != shown_.gear && gearText) gearText->text = notch > 0 ? "F" : notch < 0 ? "R" : "N";
    shown_.gear = shown;
  }
}

}  // namespace hh
