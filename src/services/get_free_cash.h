#pragma once
// The free-cash panel: shown every frame while it is wanted; its button pays a fixed sum and closes it.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace hh {

class GetFreeCash : public Behaviour {
  HH_CLASS(GetFreeCash, Behaviour)

 public:
  Ref<GameObject> getfreecashPanel;  // the panel
  bool iswached = false;             // while true the panel is shown every frame
  int odulsayı = 0;                  // the sum paid

  void Update() override;
  void GetButton();
  // The menu's button that brings the panel up, and the panel's own that leaves it unpaid.
  void OpenPanel();
  void ClosePanel();
};

}  // namespace hh
