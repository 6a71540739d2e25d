#pragma once
// A button that opens a web address in the platform's browser.
#include <string>

#include "platform/core/behaviour.h"

namespace hh {

class OpenURL : public Behaviour {
  HH_CLASS(OpenURL, Behaviour)

 public:
  void OpenTab(std::string address);
};

}  // namespace hh
