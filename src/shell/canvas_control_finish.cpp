// The end of a mission: the park button's action.
#include "platform/core/game_object.h"
#include "platform/core/saturate.h"
#include "shell/canvas_control.h"
#include "shell/clsoe_stop_audio.h"
#include "shell/finish_canvas.h"
#include "shell/pref_keys.h"

namespace hh {

void CanvasControl::FillFinishValues() {
  // Once the results are up the mission is over: a trailer rolling back into the zone shows the park
  // button again, and pressing it must not pay a second time.
  if (GameObject* results = FinishPanel.get(); results && results->activeSelf()) return;
  if (auto* audio = GetComponent<ClsoeStopAudio>()) audio->MuteAudio();
  if (FınıshCanvas* filler = finCanvas.get()) filler->fillFinishedValues();
  SetShown(ParkButton, false);
  SetShown(ControlPanel, false);
  SetShown(FinishPanel, true);
  // Replaying an earlier mission never lowers the unlocked index.
  const int mission = prefkeys::Read(prefs(), prefkeys::kSelectedMission);
  if (prefkeys::Read(prefs(), prefkeys::kCurrentLevelUnlocked) <= mission)
    prefkeys::Write(prefs(), prefkeys::kCurrentLevelUnlocked, SaturatingAdd(mission, 1));
}

}  // namespace hh
