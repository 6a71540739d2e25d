#pragma once
// Shows or hides one object from a button (closing message panels, the paint panel).
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace hh::content::menu {

class ObjectSwitch : public Behaviour {
  HH_CLASS(ObjectSwitch, Behaviour)

 public:
  Ref<GameObject> target;

  void Show();
  void Hide();
};

}  // namespace hh::content::menu
