#pragma once
// The garage's arrow buttons: step the truck on show forward or back through the list.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "shell/main_menu.h"

namespace hh::content::menu {

class TruckArrow : public Behaviour {
  HH_CLASS(TruckArrow, Behaviour)

 public:
  Ref<MainMenu> menu;
  int step = 1;

  void Step();
};

}  // namespace hh::content::menu
