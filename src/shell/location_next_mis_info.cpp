/*
 * Reacts to the trailer entering and leaving the loading place, using ZoneVisitors to turn its
 * collider events into single arrivals and departures.
 */
#include "shell/location_next_mis_info.h"

#include "platform/core/log.h"
#include "platform/physics/collider.h"

namespace hh {

HH_BIND(LocationNextMisInfo) {
  b.field("passInfo", &LocationNextMisInfo::passInfo);
  b.field("ok", &LocationNextMisInfo::ok);
}

void LocationNextMisInfo::OnTriggerEnter(Collider& other) {
  log().Info("LOCATION NEXT MISSION INFO");
  // The tag is tested first, so other objects never enter the trailer count.
  if (!other.gameObject().CompareTag("Trailer") || !trailers_.Enter(other)) return;
  // Only the text depends on arrived_; the sign is hidden on each arrival.
  if (PassInfo* info = passInfo.get(); info && !arrived_) info->NextMission(kArrivedText);
  arrived_ = true;
  SetShown(ok, false);
}

void LocationNextMisInfo::OnTriggerExit(Collider& other) {
  if (!other.gameObject().CompareTag("Trailer") || !trailers_.Exit(other)) return;
  SetShown(ok, true);
}

}  // namespace hh
