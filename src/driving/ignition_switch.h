#pragma once
// The ignition button's behaviour: a press with the engine off turns the key, the indicator fills while
// the starter cranks, and the engine catches when it is full; a press with the engine running (or while
// cranking) stops it and empties the indicator. The indicator also follows the engine when it stops by
// itself (an empty tank) and shows it running when the mission begins with the engine on.
#include "driving/start_anim.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace hh {

class VehicleController;

class IgnitionSwitch : public Behaviour {
  HH_CLASS(IgnitionSwitch, Behaviour)

 public:
  Ref<StartAnim> indicator;
  Ref<VehicleController> vehicle;

  void Update() override;
  void Press();  // the ignition button
  bool cranking() const { return cranking_; }

 private:
  bool cranking_ = false;
};

}  // namespace hh
