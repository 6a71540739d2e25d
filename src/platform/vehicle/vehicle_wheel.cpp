/*
 * Exposes a wheel's radius and role flags as fields, and what Report last stored as read-only
 * values.
 */
#include "platform/vehicle/vehicle_wheel.h"

namespace hh {

HH_BIND(VehicleWheel) {
  b.field("radius", &VehicleWheel::radius);
  b.field("steered", &VehicleWheel::steered);
  b.field("powered", &VehicleWheel::powered);
  b.field("handbrake", &VehicleWheel::handbrake);
  b.readonly("grounded", [](const VehicleWheel& w) { return w.grounded(); });
  b.readonly("steerAngle", [](const VehicleWheel& w) { return w.steerAngle(); });
}

}  // namespace hh
