#pragma once
// Options for a test world that keeps its log to itself.
#include "platform/core/world.h"

namespace hh::test {

inline WorldOptions QuietWorld() {
  WorldOptions o;
  o.echoLog = false;
  o.captureLog = true;
  return o;
}

}  // namespace hh::test
