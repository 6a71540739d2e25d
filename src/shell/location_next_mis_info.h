#pragma once
// The zone at a mission's loading place: the trailer arriving shows the first guidance text and hides
// the "drive here" sign; the trailer leaving brings the sign back. The text comes with the first
// arrival only: driving in again (turning on a work site, or back after loading) must not take the
// guidance back to a step already done or reopen a panel the player closed.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "shell/pass_info.h"
#include "shell/zone_visitors.h"

namespace hh {

class LocationNextMisInfo : public Behaviour {
  HH_CLASS(LocationNextMisInfo, Behaviour)

 public:
  static constexpr int kArrivedText = 1;

  Ref<PassInfo> passInfo;
  Ref<GameObject> ok;  // the sign shown while the trailer is elsewhere

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  ZoneVisitors trailers_;
  bool arrived_ = false;
};

}  // namespace hh
