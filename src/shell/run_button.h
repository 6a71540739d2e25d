#pragma once
// A keyboard shortcut for the button on the same object: the key going down clicks it, once per press.
#include <string>

#include "platform/core/behaviour.h"

namespace hh {

class RunButton : public Behaviour {
  HH_CLASS(RunButton, Behaviour)

 public:
  std::string keyPress;  // key name as the input names it ("Return", "Space", "P")

  void Update() override;
};

}  // namespace hh
