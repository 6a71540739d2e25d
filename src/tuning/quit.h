#pragma once
// Quits the game when its key is pressed (no key unless the scene gives one).
#include <string>

#include "platform/core/behaviour.h"

namespace hh {

class Quit : public Behaviour {
  HH_CLASS(Quit, Behaviour)

 public:
  std::string esc;

  void Update() override;
};

}  // namespace hh
