#pragma once
// The truck's fuel tank. amount is in litres and may be read and written freely; while the engine
// runs it burns an idle share plus a share that grows with engine load. It is not clamped: the step
// that empties the tank leaves it slightly below zero, and the engine stops there.
#include "platform/core/behaviour.h"

namespace hh {

class FuelModule : public Behaviour {
  HH_CLASS(FuelModule, Behaviour)

 public:
  float amount = 50;            // litres in the tank
  float capacity = 50;          // litres in a full tank
  float idleBurnRate = 0.002f;  // litres per second with the engine running
  float loadBurnRate = 0.05f;   // extra litres per second at full load

  // One step of a running engine at load 0..1; false once the tank is at or below empty.
  bool Burn(float dt, float load);
  bool empty() const { return amount <= 0; }
  float fraction() const { return capacity > 0 ? amount / capacity : 0; }
};

}  // namespace hh
