/*
 * Sets a mission scene up from the stored mission choice. Awake switches the trailer off for a
 * truck-only mission and publishes this object in the statics; Start then switches on the one root
 * that the choice indexes. Both read the choice from the prefs for themselves, so
 * MendSelectedMission has to run before them if a bad value is to be replaced.
 */
#include "shell/ai_control.h"

#include <algorithm>
#include <array>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "shell/pref_keys.h"

namespace hh {

HH_BIND(AIControl) {
  b.field("Missions", &AIControl::Missions);
  b.field("vagon1", &AIControl::vagon1);
  b.property(
      "manage", [](const AIControl& a) { return AIControl::statics(a.world()).manage; },
      [](AIControl& a, Ref<AIControl> v) { AIControl::statics(a.world()).manage = v; });
  b.property(
      "CurrentVehicle", [](const AIControl& a) { return AIControl::statics(a.world()).CurrentVehicle; },
      [](AIControl& a, Ref<GameObject> v) { AIControl::statics(a.world()).CurrentVehicle = v; });
}

AIControl::Statics& AIControl::statics(World& world) {
  return world.Statics<Statics>();
}

bool AIControl::IsTrailerless(int mission) {
  static const std::array<int, 5> kTruckOnly = {4, 5, 7, 11, 12};
  return std::find(kTruckOnly.begin(), kTruckOnly.end(), mission) != kTruckOnly.end();
}

int AIControl::MendSelectedMission(PrefsStore& prefs, Log& log, int missionCount) {
  const int mission = prefkeys::Read(prefs, prefkeys::kSelectedMission);
  if (mission >= 0 && mission < missionCount) return mission;
  log.Error("SelectedMission " + std::to_string(mission) + " is not one of the " +
            std::to_string(missionCount) + " missions; mission 0 is played");
  // Storing the 0, not just returning it, makes later readers of the key, such as Awake and Start,
  // agree with the caller.
  prefkeys::Write(prefs, prefkeys::kSelectedMission, 0);
  return 0;
}

void AIControl::Awake() {
  if (IsTrailerless(prefkeys::Read(prefs(), prefkeys::kSelectedMission)))
    if (GameObject* trailer = vagon1.get()) trailer->SetActive(false);
  statics(world()).manage = Ref<AIControl>(this);
}

void AIControl::Start() {
  const int mission = prefkeys::Read(prefs(), prefkeys::kSelectedMission);
  // The range is tested before the cast to size_t, which would turn -1 into a huge index. With 13
  // roots, 0 to 12 pass, while 13 logs an error and switches no root on.
  if (mission < 0 || mission >= int(Missions.size())) {
    log().Error("AIControl: no mission object for mission " + std::to_string(mission));
    return;
  }
  if (GameObject* root = Missions[size_t(mission)].get()) root->SetActive(true);
}

}  // namespace hh
