#pragma once
// The zone at a mission's loading place: the trailer arriving shows the first guidance text and hides
// the "drive here" sign; the trailer leaving brings the sign back.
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
};

}  // namespace hh
