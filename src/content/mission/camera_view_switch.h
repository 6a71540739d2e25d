#pragma once
// The HUD's camera button: steps the truck camera through chase, cockpit and top views, and, while a
// machine's lever panel is up, the machine's own view. For the cockpit view the rig rides on the
// truck's cockpit point (the rig's first-person mode only turns it) and the cab interior shows; the
// other views never see it, so it is not drawn for them. The machine view parks the rig, in its fixed
// mode, on the machine's viewpoint; when the panel goes (the truck drove off) the chase view returns.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace hh {

class MachinePanelZone;
class TruckCam;

class CameraViewSwitch : public Behaviour {
  HH_CLASS(CameraViewSwitch, Behaviour)

 public:
  static constexpr int kChase = 0, kCockpit = 1, kTop = 2, kMachine = 3;

  Ref<TruckCam> truckCam;
  Ref<Transform> cockpit;       // where the driver's eyes are, on the truck
  Ref<GameObject> cabInterior;  // active in the cockpit view only
  int view = kChase;            // 0 chase, 1 cockpit, 2 top, 3 machine

  void NextView();
  void ShowView(int index);
  // The viewpoint of the machine whose panel is up, if any.
  Transform* OfferedMachineView() const;

  void Start() override;
  void Update() override;

 private:
  std::vector<Ref<MachinePanelZone>> zones_;  // found once, at the start
};

}  // namespace hh
