#pragma once
// Switches the showroom camera's bloom as the saved "Bloom" setting says: 0 off, 1 on, anything else
// leaves it as it is.
#include "platform/core/behaviour.h"

namespace hh {

class CameraLoadOptions : public Behaviour {
  HH_CLASS(CameraLoadOptions, Behaviour)

 public:
  Ref<Behaviour> Bloom;

  void Update() override;
};

}  // namespace hh
