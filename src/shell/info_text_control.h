#pragma once
// The mission's info panel on the HUD: a text box showing the mission's description at the start and
// each guidance text as it comes, with buttons to fold it away and to bring it back.
#include <memory>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"
#include "shell/set_mission.h"

namespace hh {

class InfoTextControl : public Behaviour {
  HH_CLASS(InfoTextControl, Behaviour)

 public:
  Ref<ui::Text> infoText;
  InfoTextAsset info_sc_object;
  Ref<GameObject> infoTextImage;  // the text box
  Ref<GameObject> openButton;     // shown while the box is folded away
  Ref<GameObject> closeButton;
  int infoNum = 0;  // index of the description shown at the start

  void Start() override;
  void OpenInfoImage();
  void CloseInfoImage();
};

}  // namespace hh
