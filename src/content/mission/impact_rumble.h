#pragma once
// Shakes the pad when the truck hits something hard, as strongly as the hit; nothing when the player
// switched vibration off.
#include "platform/core/behaviour.h"

namespace hh::content {

class ImpactRumble : public Behaviour {
  HH_CLASS(ImpactRumble, Behaviour)

 public:
  float threshold = 5;   // m/s of closing speed below which a touch is no impact
  float fullSpeed = 20;  // m/s at which both motors run at full strength
  int milliseconds = 250;

  void OnCollisionEnter(const Collision& collision) override;
  // The motor strength for a closing speed, 0 below the threshold.
  float StrengthFor(float speed) const;
};

}  // namespace hh::content
