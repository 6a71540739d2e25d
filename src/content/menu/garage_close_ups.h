#pragma once
// Keeps the garage camera's close viewpoints on the truck on show: each pair (where the camera
// stands, where it looks) is given per truck in the trucks' space, since a long hood and a flat front
// put their bumpers and wheels in different places.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "shell/main_menu.h"

namespace hh::content::menu {

class GarageCloseUps : public Behaviour {
  HH_CLASS(GarageCloseUps, Behaviour)

 public:
  struct Shot {
    Vector3 from;
    Vector3 at;
  };

  Ref<MainMenu> menu;
  Ref<Transform> trucks;                 // the space the shots are given in
  std::vector<Ref<Transform>> views;     // where the camera stands, one per shot
  std::vector<Ref<Transform>> targets;   // where it looks, one per shot
  std::vector<std::vector<Shot>> shots;  // per truck, then per viewpoint

  void Update() override;

 private:
  int placedFor_ = -1;
};

}  // namespace hh::content::menu
