/*
 * Copies the guidance text picked by index into the info panel, then opens the panel; the index
 * arrives from the caller by way of the bound NextMission.
 */
#include "shell/pass_info.h"

#include "platform/core/log.h"

namespace hh {

HH_BIND(PassInfo) {
  b.field("missionSCO", &PassInfo::missionSCO);
  b.field("infoTextControl", &PassInfo::infoTextControl);
  b.method("NextMission", &PassInfo::NextMission);
}

void PassInfo::NextMission(int index) {
  InfoTextControl* panel = infoTextControl.get();
  const MissionSCO* texts = missionSCO.get();
  // With three texts, indices 0 to 2 pass; index 3 is logged and the panel stays as it was.
  if (!panel || !texts || index < 0 || index >= int(texts->missionInsfoString.size())) {
    log().Error("PassInfo: no guidance text " + std::to_string(index) + " to show");
    return;
  }
  // A panel with no text widget is still opened.
  if (ui::Text* t = panel->infoText.get()) t->text = texts->missionInsfoString[size_t(index)];
  panel->OpenInfoImage();
}

}  // namespace hh
