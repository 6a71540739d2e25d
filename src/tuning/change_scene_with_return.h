#pragma once
// Leaves for the named scene when Return is pressed.
#include <string>

#include "platform/core/behaviour.h"

namespace hh {

class ChangeSceneWithReturn : public Behaviour {
  HH_CLASS(ChangeSceneWithReturn, Behaviour)

 public:
  std::string scene;

  void Update() override;
};

}  // namespace hh
