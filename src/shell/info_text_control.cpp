#include "shell/info_text_control.h"

#include "platform/core/log.h"
#include "shell/pref_keys.h"

namespace hh {

HH_BIND(InfoTextControl) {
  b.field("infoText", &InfoTextControl::infoText);
  b.field("info_sc_object", &InfoTextControl::info_sc_object);
  b.field("infoTextImage", &InfoTextControl::infoTextImage);
  b.field("openButton", &InfoTextControl::openButton);
  b.field("closeButton", &InfoTextControl::closeButton);
  b.field("infoNum", &InfoTextControl::infoNum);
  b.method("OpenInfoImage", &InfoTextControl::OpenInfoImage);
  b.method("CloseInfoImage", &InfoTextControl::CloseInfoImage);
}

namespace {}  // namespace

// The description follows the chosen mission, like every other per-mission record: the separate
// description key is never written, so following it would show mission 0's text on every mission.
void InfoTextControl::Start() {
  infoNum = prefkeys::Read(prefs(), prefkeys::kSelectedMission);
  const InfoTextSO* info = info_sc_object.get();
  if (!info || infoNum < 0 || infoNum >= int(info->missionAciklama.size())) {
    log().Error("InfoTextControl: no description for mission " + std::to_string(infoNum));
    return;
  }
  if (ui::Text* t = infoText.get()) t->text = info->missionAciklama[size_t(infoNum)];
}

void InfoTextControl::OpenInfoImage() {
  SetShown(infoTextImage, true);
  SetShown(closeButton, true);
  SetShown(openButton, false);
}

void InfoTextControl::CloseInfoImage() {
  SetShown(infoTextImage, false);
  SetShown(closeButton, false);
  SetShown(openButton, true);
}

}  // namespace hh
