#pragma once
// The garage's way into the showroom: the truck on show becomes the showroom's chosen car.
#include "platform/core/behaviour.h"
#include "shell/main_menu.h"

namespace hh::content::menu {

class ShowroomLink : public Behaviour {
  HH_CLASS(ShowroomLink, Behaviour)

 public:
  Ref<MainMenu> menu;

  void Open();
};

}  // namespace hh::content::menu
