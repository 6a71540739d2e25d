#pragma once
// The HUD's camera button: steps the truck camera through chase, cockpit and top views. For the
// cockpit view the rig rides on the truck's cockpit point (the rig's first-person mode only turns it)
// and the cab interior shows; the other views never see it, so it is not drawn for them.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace hh {

class TruckCam;

class CameraViewSwitch : public Behaviour {
  HH_CLASS(CameraViewSwitch, Behaviour)

 public:
  Ref<TruckCam> truckCam;
  Ref<Transform> cockpit;       // where the driver's eyes are, on the truck
  Ref<GameObject> cabInterior;  // active in the cockpit view only
  int view = 0;                 // 0 chase, 1 cockpit, 2 top

  void NextView();
  void ShowView(int index);

  void Start() override;
};

}  // namespace hh
