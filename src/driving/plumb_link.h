#pragma once
// A link that hangs plumb from a tilting arm, the way a grapple hangs from a crane's jib: after the
// joints have moved in a frame it takes the heading of the slewing base and no tilt, so whatever
// hangs under it (the rotator and its jaws) points straight down however the arms stand.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace hh {

class PlumbLink : public Behaviour {
  HH_CLASS(PlumbLink, Behaviour)

 public:
  Ref<Transform> heading;  // the slewing base: an upright part whose turn the link follows

  void Start() override { Hang(); }
  void LateUpdate() override { Hang(); }
  void Hang();
};

}  // namespace hh
