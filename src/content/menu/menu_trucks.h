#pragma once
// The garage's trucks in display order: names, prices, bar values, models, paint and the prices of
// their tuning parts.
#include <span>

#include "content/art/truck_models.h"
#include "content/tuned_truck.h"
#include "platform/core/math.h"
#include "shell/vehicle_setting.h"

namespace hh::content::menu {

struct TruckEntry {
  const char* name;
  int price;  // $
  VehiclePower power;
  art::TruckStyle style;
  Color paint;
  const char* tuningName;  // prefix of its part-ownership and stance keys
};

std::span<const TruckEntry> TruckCatalogue();

// What a tuning option of a truck costs, in $: stock parts cost nothing (they are still "bought" once,
// for 0), the rest rise with the truck's class.
int TuningPrice(int truck, int category, int option);

// The paint shop's wheel-tone and soot colours (its scene values: the player does not change them).
inline constexpr Color kWheelTone1{0.82f, 0.84f, 0.88f, 1};
inline constexpr Color kWheelTone2{0.78f, 0.1f, 0.08f, 1};
inline constexpr Color kSootColor{0.2f, 0.2f, 0.22f, 0.35f};  // drawn see-through

// The materials of one garage truck the paint shop works on, and its model.
struct GarageTruck {
  TunedTruck model;
  TunedTruckLook look;
};

}  // namespace hh::content::menu
