#pragma once
// The HUD's camera button: steps the truck camera through chase, cockpit and top views. For the
// cockpit view the rig rides on the truck's cockpit point (the rig's first-person mode only turns it).
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace hh {

class TruckCam;

class CameraViewSwitch : public Behaviour {
  HH_CLASS(CameraViewSwitch, Behaviour)

 public:
  Ref<TruckCam> truckCam;
  Ref<Transform> cockpit;  // where the driver's eyes are, on the truck
  int view = 0;            // 0 chase, 1 cockpit, 2 top

  void NextView();
  void ShowView(int index);
};

}  // namespace hh
