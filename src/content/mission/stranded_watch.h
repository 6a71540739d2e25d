#pragma once
// Tells the scene when the truck has run dry and come to rest: the tank is empty and the truck has
// stood still for a few seconds. It fires once per empty tank; the scene binds it to the game-over panel.
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace hh {

class FuelModule;
class Rigidbody;

class StrandedWatch : public Behaviour {
  HH_CLASS(StrandedWatch, Behaviour)

 public:
  Ref<FuelModule> fuelModule;
  Ref<Rigidbody> truckBody;
  float stillSeconds = 3;   // how long the dry truck must stand
  float stillSpeed = 0.5f;  // m/s below which it counts as standing
  Event<> onStranded;

  void Update() override;
  bool fired() const { return fired_; }

 private:
  float stillFor_ = 0;
  bool fired_ = false;
};

}  // namespace hh
