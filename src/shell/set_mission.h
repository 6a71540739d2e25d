#pragma once
// A mission card of the selection panel: shows its mission's distance, pay, load (or, for a job without
// cargo, its machine) and name, and its lock state; its play button stores the choice.
#include <memory>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"
#include "shell/mission_data.h"

namespace hh {

// The mission data asset is shared by every card; by name it shows its size and can only be cleared.
using InfoTextAsset = std::shared_ptr<const InfoTextSO>;

template <>
struct FieldTraits<InfoTextAsset> {
  static constexpr const char* kName = "asset";
  static std::string Print(const InfoTextAsset& v, const PathResolver*) {
    return v ? "InfoTextSO(" + std::to_string(v->missionNumber.size()) + " missions)" : std::string("null");
  }
  static bool Parse(InfoTextAsset& v, std::string_view s, const PathResolver*) {
    if (text::Trim(s) != "null") return false;
    v.reset();
    return true;
  }
};

class SetMission : public Behaviour {
  HH_CLASS(SetMission, Behaviour)

 public:
  // Cards stay open until this many missions beyond the highest unlocked one.
  static constexpr int kLockMargin = 1000;
  // A card's distance is a promise, not a measurement: to 10 m below a kilometre.
  static constexpr float kCardDistanceStep = 10;

  int index = 0;
  InfoTextAsset infoSCObject;
  Ref<ui::Text> kmText;
  Ref<ui::Text> fiyatText;
  Ref<ui::Text> missionName;
  Ref<ui::Text> missionAgirlikText;
  Ref<GameObject> stateImage;        // lock picture
  Ref<GameObject> StartImageButton;  // play button

  void Start() override;
  void SetMissionNumber();
  bool IsLocked() const;

 private:
  void ShowData();
};

}  // namespace hh
