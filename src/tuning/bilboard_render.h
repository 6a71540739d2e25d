#pragma once
// Keeps a sign turned the way the main camera looks, so it always faces the viewer.
#include "platform/core/behaviour.h"

namespace hh {

class BilboardRender : public Behaviour {
  HH_CLASS(BilboardRender, Behaviour)

 public:
  void Update() override;
};

}  // namespace hh
