#pragma once
// Dresses a display car, when its scene starts, with a random option of every category.
#include "tuning/shown_car.h"

namespace hh {

class RandomTuning : public ShownCar {
  HH_CLASS(RandomTuning, ShownCar)

 public:
  void Start() override;
};

}  // namespace hh
