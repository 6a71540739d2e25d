#pragma once
// The garage's trucks in display order: names, prices, bar values, models and paint.
#include <span>

#include "content/art/truck_models.h"
#include "platform/core/math.h"
#include "shell/vehicle_setting.h"

namespace hh::content::menu {

struct TruckEntry {
  const char* name;
  int price;  // $
  VehiclePower power;
  art::TruckStyle style;
  Color paint;
};

std::span<const TruckEntry> TruckCatalogue();

}  // namespace hh::content::menu
