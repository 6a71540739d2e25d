/*
 * Fills one mission card from the shared mission table and records that card's mission as the
 * chosen one. Start settles the lock state first and then writes the texts; both depend on index,
 * so it has to be set before Start runs. Choosing is a separate path: SetMissionNumber only writes
 * saved values and leaves the card's looks alone.
 */
#include "shell/set_mission.h"

#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/core/saturate.h"
#include "shell/distance_text.h"
#include "shell/pref_keys.h"

namespace hh {

HH_BIND(SetMission) {
  b.field("index", &SetMission::index);
  b.field("infoSCObject", &SetMission::infoSCObject);
  b.field("kmText", &SetMission::kmText);
  b.field("fiyatText", &SetMission::fiyatText);
  b.field("missionName", &SetMission::missionName);
  b.field("missionAgirlikText", &SetMission::missionAgirlikText);
  b.field("stateImage", &SetMission::stateImage);
  b.field("StartImageButton", &SetMission::StartImageButton);
  b.method("SetMissionNumber", &SetMission::SetMissionNumber);
  b.method("IsLocked", &SetMission::IsLocked);
}

namespace {

void SetText(const Ref<ui::Text>& label, std::string value) {
  if (ui::Text* t = label.get()) t->text = std::move(value);
}

template <class T>
bool Fits(const std::vector<T>& values, int i) {
  return i >= 0 && size_t(i) < values.size();
}

}  // namespace

bool SetMission::IsLocked() const {
  // The addition saturates, so a very large saved level cannot wrap round to a negative limit and
  // lock the cards. With 5 saved the limit is 1005: index 1005 is open, 1006 is locked.
  return index > SaturatingAdd(prefkeys::Read(prefs(), prefkeys::kCurrentLevelUnlocked), kLockMargin);
}

void SetMission::Start() {
  const bool locked = IsLocked();
  if (GameObject* lock = stateImage.get()) lock->SetActive(locked);
  if (GameObject* play = StartImageButton.get()) play->SetActive(!locked);
  ShowData();
}

void SetMission::ShowData() {
  const InfoTextSO* info = infoSCObject.get();
  if (!info) return;
  // These four lists must reach the index before any text is written, so a short list leaves the
  // card as authored instead of half filled. missionMachine is not required here; it has its own
  // check below.
  const bool fits = Fits(info->kmNumber, index) && Fits(info->missionPrice, index) &&
                    Fits(info->missionAgirlikNumber, index) && Fits(info->missionName, index);
  if (!fits) {
    log().Error("SetMission: no mission data for index " + std::to_string(index));
    return;
  }
  const size_t i = size_t(index);
  // The table holds kilometres and the formatter is given metres: 12 goes in as 12000.
  SetText(kmText, DistanceText(info->kmNumber[i] * 1000, kCardDistanceStep));
  SetText(fiyatText, std::to_string(info->missionPrice[i]) + " $");
  // A job without cargo names its machine instead of a load it does not carry.
  const bool machine = Fits(info->missionMachine, index) && !info->missionMachine[i].empty();
  SetText(missionAgirlikText,
          machine ? info->missionMachine[i] : std::to_string(info->missionAgirlikNumber[i]) + " ton");
  SetText(missionName, info->missionName[i]);
}

void SetMission::SetMissionNumber() {
  prefkeys::Write(prefs(), prefkeys::kSelectedMission, index);
  // The mission's info panel opens on this mission's own description.
  prefkeys::Write(prefs(), prefkeys::kSelectedLevelInt, index);
}

}  // namespace hh
