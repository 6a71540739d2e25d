#pragma once
// Keeps the showroom's keys (driving, zoom, restart, leave, quit) off while the cheat console is open,
// so typing a phrase does not drive the car or leave the scene, and puts the typing in its field.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/ui/input_field.h"

namespace hh::content::showroom {

class ConsoleGuard : public Behaviour {
  HH_CLASS(ConsoleGuard, Behaviour)

 public:
  Ref<GameObject> console;
  Ref<ui::InputField> field;  // takes the typing as soon as the console opens
  std::vector<Ref<Behaviour>> keys;

  void LateUpdate() override;

 private:
  bool wasOpen_ = false;
};

}  // namespace hh::content::showroom
