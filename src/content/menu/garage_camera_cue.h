#pragma once
// Sends the garage camera to a viewpoint while its panel is open and home when it closes. With a
// tuning garage set, the viewpoint follows the open category: its close view of the part.
#include "cameras/switch_camera_position.h"
#include "platform/core/behaviour.h"
#include "tuning/tuning_controller.h"

namespace hh::content::menu {

class GarageCameraCue : public Behaviour {
  HH_CLASS(GarageCameraCue, Behaviour)

 public:
  Ref<SwitchCameraPosition> camera;
  int view = 0;  // 0: stay where the camera is until the panel closes
  Ref<TuningController> tuning;
  int firstCloseUp = 0;  // viewpoint of category 0; the others follow in category order

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  int shownCategory_ = -1;
};

}  // namespace hh::content::menu
