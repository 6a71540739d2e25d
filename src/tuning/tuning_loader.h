#pragma once
// Shows on a truck model, when its scene starts, the body parts the player fitted to that truck in the
// garage (the selection keys of its position in the menu's list, CarNumber).
#include "tuning/shown_car.h"

namespace hh {

class TuningLoader : public ShownCar {
  HH_CLASS(TuningLoader, ShownCar)

 public:
  void Start() override;
};

}  // namespace hh
