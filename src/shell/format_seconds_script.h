#pragma once
// Formats a time in seconds as the level list shows best times ("01:23.45").
#include <string>

#include "platform/core/behaviour.h"

namespace hh {

class FormatSecondsScript : public Behaviour {
  HH_CLASS(FormatSecondsScript, Behaviour)

 public:
  std::string FormatSeconds(float seconds);
};

}  // namespace hh
