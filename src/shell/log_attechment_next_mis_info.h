#pragma once
// On the trailer's load zone: counts the logs lying in it. The fourth log advances the mission's
// guidance and moves the markers to the delivery place, once per run.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/minimap/minimap_view.h"
#include "shell/open_next_location.h"
#include "shell/pass_info.h"

namespace hh {

class LogAttechmentNextMisInfo : public Behaviour {
  HH_CLASS(LogAttechmentNextMisInfo, Behaviour)

 public:
  static constexpr int kFullLoad = 4;
  static constexpr int kLoadedText = 2;

  Ref<PassInfo> passInfo;
  Ref<OpenNextLocation> openNextLoc;
  Ref<MinimapView> blMinimap;  // redrawn with the markers of the delivery place
  bool isDOne = false;         // the guidance has advanced
  int count = 0;               // logs in the zone

  void ChangeInfo();
  void ReduceCount();
  void setınfo();
};

// On each log: whether it is outside a trailer's load zone, so a log counts once however it moves
// about inside.
class LogProperties : public Behaviour {
  HH_CLASS(LogProperties, Behaviour)

 public:
  bool isenabled = true;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  Ref<LogAttechmentNextMisInfo> countedBy_;  // the zone this log was counted in
};

}  // namespace hh
