/*
 * Drains the tank by step length and engine load, and reports whether fuel is left.
 */
#include "platform/vehicle/fuel_module.h"

#include "platform/core/math.h"

namespace hh {

HH_BIND(FuelModule) {
  b.field("amount", &FuelModule::amount);
  b.field("capacity", &FuelModule::capacity);
  b.field("idleBurnRate", &FuelModule::idleBurnRate);
  b.field("loadBurnRate", &FuelModule::loadBurnRate);
  b.readonly("empty", [](const FuelModule& f) { return f.empty(); });
}

bool FuelModule::Burn(float dt, float load) {
  // At the defaults, half load burns 0.002 + 0.5 * 0.05 = 0.027 litres a second.
  if (dt > 0) amount -= (idleBurnRate + math::Clamp01(load) * loadBurnRate) * dt;
  return amount > 0;
}

}  // namespace hh
