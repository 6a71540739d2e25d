#pragma once
// What the loader and the randomiser share: a car's part objects and the option each category shows.
// They differ only in how they choose the options when the car's scene starts.
#include "platform/core/behaviour.h"
#include "tuning/tuning_parts.h"

namespace hh {

class ShownCar : public Behaviour {
  HH_CLASS(ShownCar, Behaviour)

 public:
  using FrontBumperParts = tuning::shown::FrontBumperParts;
  using RearBumperParts = tuning::shown::RearBumperParts;
  using SideSkirtParts = tuning::shown::SideSkirtParts;
  using HoodsParts = tuning::shown::HoodsParts;
  using RoofsParts = tuning::shown::RoofsParts;
  using SpoilersParts = tuning::shown::SpoilersParts;
  using WheelsParts = tuning::shown::WheelsParts;
  using TuningCars = tuning::shown::TuningCars;

  TuningCars TuningCar;
  int CarNumber = 0;  // the car's position in the menu's truck list (read by the loader only)
  int FrontBumperSelected = 0;
  int RearBumperSelected = 0;
  int SideSkirtSelected = 0;
  int HoodSelected = 0;
  int RoofSelected = 0;
  int SpoilerSelected = 0;
  int WheelSelected = 0;

 protected:
  // The selection field of a category.
  int& Selection(int category) { return this->*tuning::SelectionFields<ShownCar>()[size_t(category)]; }
  void ShowAll() { tuning::ShowAll(*this, TuningCar); }
};

}  // namespace hh
