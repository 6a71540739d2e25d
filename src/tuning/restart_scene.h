#pragma once
// Loads the named scene (the showroom itself, say) when its key is pressed.
#include <string>

#include "platform/core/behaviour.h"

namespace hh {

class RestartScene : public Behaviour {
  HH_CLASS(RestartScene, Behaviour)

 public:
  std::string RestartKey = "R";
  std::string Scene;

  void Update() override;
};

}  // namespace hh
