#pragma once
// Switches its neon off and on again once, when it first runs, so the light starts afresh with the
// paint the car was given.
#include "platform/core/behaviour.h"

namespace hh {

class Neon : public Behaviour {
  HH_CLASS(Neon, Behaviour)

 public:
  Ref<GameObject> neon;

  void Start() override;
};

}  // namespace hh
