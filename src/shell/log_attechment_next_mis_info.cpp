#include "shell/log_attechment_next_mis_info.h"

#include "platform/core/log.h"
#include "platform/physics/collider.h"

namespace hh {

HH_BIND(LogAttechmentNextMisInfo) {
  b.field("passInfo", &LogAttechmentNextMisInfo::passInfo);
  b.field("openNextLoc", &LogAttechmentNextMisInfo::openNextLoc);
  b.field("blMinimap", &LogAttechmentNextMisInfo::blMinimap);
  b.field("isDOne", &LogAttechmentNextMisInfo::isDOne);
  b.field("count", &LogAttechmentNextMisInfo::count);
  b.method("ChangeInfo", &LogAttechmentNextMisInfo::ChangeInfo);
  b.method("ReduceCount", &LogAttechmentNextMisInfo::ReduceCount);
  b.method("setınfo", &LogAttechmentNextMisInfo::setınfo);
}

HH_BIND(LogProperties) {
  b.field("isenabled", &LogProperties::isenabled);
}

void LogAttechmentNextMisInfo::ChangeInfo() {
  if (++count == kFullLoad) setınfo();
}

// A count below zero would mean a log left that never arrived; keep it at zero.
void LogAttechmentNextMisInfo::ReduceCount() {
  if (count > 0) --count;
}

void LogAttechmentNextMisInfo::setınfo() {
  if (isDOne) return;
  if (PassInfo* info = passInfo.get()) info->NextMission(kLoadedText);
  if (OpenNextLocation* markers = openNextLoc.get()) markers->SetNextPOsition();
  // After the markers have moved: the map draws the items active when it reads them, and read first
  // it would still show the loading place and never the delivery place.
  if (MinimapView* map = blMinimap.get()) map->UpdateItems();
  isDOne = true;
  log().Info(std::string("LOGG NEXT MISSION INFOXXXXXXXXXXXXXXXXXXXXXXXXXXXXX") +
             (isDOne ? "True" : "False"));
}

void LogProperties::OnTriggerEnter(Collider& other) {
  if (!isenabled || !other.gameObject().CompareTag("Trailer")) return;
  auto* zone = other.gameObject().GetComponent<LogAttechmentNextMisInfo>();
  if (!zone) return;  // the trailer's deck, not its counting zone
  // Stop counting before the count runs on, so the fourth log's guidance sees itself counted once.
  isenabled = false;
  countedBy_ = Ref<LogAttechmentNextMisInfo>(zone);
  zone->ChangeInfo();
}

void LogProperties::OnTriggerExit(Collider& other) {
  if (isenabled || !other.gameObject().CompareTag("Trailer")) return;
  LogAttechmentNextMisInfo* zone = countedBy_.get();
  if (zone && &zone->gameObject() != &other.gameObject()) return;  // leaving some other trailer part
  if (zone) zone->ReduceCount();
  countedBy_.reset();
  isenabled = true;
  log().Info("WOOOD NEXT MISSION INFO -------");
}

}  // namespace hh
