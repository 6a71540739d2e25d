#pragma once
// Shows one of the mission's guidance texts in the info panel and opens the panel.
#include <memory>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "shell/info_text_control.h"
#include "shell/mission_data.h"

namespace hh {

// A mission's guidance texts, shared with the data they were read from; by name it shows its size and
// can only be cleared.
using MissionSCOAsset = std::shared_ptr<const MissionSCO>;

template <>
struct FieldTraits<MissionSCOAsset> {
  static constexpr const char* kName = "asset";
  static std::string Print(const MissionSCOAsset& v, const PathResolver*) {
    return v ? "MissionSCO(" + std::to_string(v->missionInsfoString.size()) + " texts)" : std::string("null");
  }
  static bool Parse(MissionSCOAsset& v, std::string_view s, const PathResolver*) {
    if (text::Trim(s) != "null") return false;
    v.reset();
    return true;
  }
};

class PassInfo : public Behaviour {
  HH_CLASS(PassInfo, Behaviour)

 public:
  MissionSCOAsset missionSCO;
  Ref<InfoTextControl> infoTextControl;

  void NextMission(int index);
};

}  // namespace hh
