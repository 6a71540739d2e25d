#pragma once
// The mission set-up, one per mission scene: switches on the root object of the chosen mission and
// leaves the trailer behind for the missions driven without one.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace hh {

class Log;
class PrefsStore;
class World;

class AIControl : public Behaviour {
  HH_CLASS(AIControl, Behaviour)

 public:
  // Class values: the set-up of the running scene, and the vehicle the minimap follows.
  struct Statics {
    Ref<AIControl> manage;
    Ref<GameObject> CurrentVehicle;  // nothing in the game sets it; the minimap follower reads it
  };
  static Statics& statics(World& world);
  // Missions driven by the truck alone.
  static bool IsTrailerless(int mission);
  // A stored choice outside the missions (an old or damaged save) would build an empty mission whose
  // finish unlocks past the end: it falls back to mission 0, stored, with an error line. Returns the
  // mission to play.
  static int MendSelectedMission(PrefsStore& prefs, Log& log, int missionCount);

  std::vector<Ref<GameObject>> Missions;  // one root per mission index, authored inactive
  Ref<GameObject> vagon1;                 // the trailer

  void Awake() override;
  void Start() override;
};

}  // namespace hh
