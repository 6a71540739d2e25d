/*
 * Binds the fields shared by the cars that load or randomise their parts; each category's choice
 * sits in its own int, which ShowAll reads to switch the objects.
 */
#include "tuning/shown_car.h"

namespace hh {

HH_BIND(ShownCar) {
  b.field("TuningCar", &ShownCar::TuningCar)
      .field("CarNumber", &ShownCar::CarNumber)
      .field("FrontBumperSelected", &ShownCar::FrontBumperSelected)
      .field("RearBumperSelected", &ShownCar::RearBumperSelected)
      .field("SideSkirtSelected", &ShownCar::SideSkirtSelected)
      .field("HoodSelected", &ShownCar::HoodSelected)
      .field("RoofSelected", &ShownCar::RoofSelected)
      .field("SpoilerSelected", &ShownCar::SpoilerSelected)
      .field("WheelSelected", &ShownCar::WheelSelected);
}

}  // namespace hh
