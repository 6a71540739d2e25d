/*
 * Shows one of a mission's two markers and hides the other. Start and SetNextPOsition are mirror
 * images that go through Current, so a missing entry is logged and changes nothing. The saved
 * mission number is read again on each call rather than cached.
 */
#include "shell/open_next_location.h"

#include "platform/core/log.h"
#include "shell/pref_keys.h"

namespace hh {

HH_BIND(OpenNextLocation) {
  b.field("nextPosition", &OpenNextLocation::nextPosition);
  b.method("SetNextPOsition", &OpenNextLocation::SetNextPOsition);
}

const NextPosition* OpenNextLocation::CurrentEntry() const {
  const int mission = prefkeys::Read(prefs(), prefkeys::kSelectedMission);
  // The size is cast to int to keep both comparisons signed; with two entries, mission 2 gives
  // null.
  if (mission >= 0 && mission < int(nextPosition.size())) return &nextPosition[size_t(mission)];
  return nullptr;
}

const NextPosition* OpenNextLocation::Current() {
  if (const NextPosition* e = CurrentEntry()) return e;
  log().Error("OpenNextLocation: no markers for mission " +
              std::to_string(prefkeys::Read(prefs(), prefkeys::kSelectedMission)));
  return nullptr;
}

void OpenNextLocation::Start() {
  if (const NextPosition* e = Current()) {
    SetShown(e->nextPos, false);
    SetShown(e->previousPos, true);
  }
}

void OpenNextLocation::SetNextPOsition() {
  if (const NextPosition* e = Current()) {
    SetShown(e->nextPos, true);
    SetShown(e->previousPos, false);
  }
}

}  // namespace hh
