#pragma once
// The garage camera of the main menu: jumps home to viewpoint 0 or flies to one of viewpoints 1..4,
// cycled by a button. While it is away from home the main menu stops turning the camera itself.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace hh {

class SwitchCameraPosition : public Behaviour {
  HH_CLASS(SwitchCameraPosition, Behaviour)

 public:
  std::vector<Ref<Transform>> camtargetPOS;  // 0 is home, 1..4 are cycled
  // The main menu (MainMenu). Its isUpgrade flag is written through its class table, so the garage
  // camera does not depend on the menu's code.
  Ref<Behaviour> mainMenu;
  float sSpeed = 10;                       // follow rate of the flight, per second
  Vector3 dist;                            // added to the viewpoint's position, world axes
  std::vector<Ref<Transform>> lookTarget;  // indexed like camtargetPOS
  int globalnum = 0;
  bool isUpgrade = false;
  int currenttarget = 0;
  Ref<Transform> cameraTarget;

  void SetCameraTarget(int num);
  void SwitchCamera();

  void Start() override;
  void FixedUpdate() override;

 private:
  void SetMenuUpgrade(bool on);
};

}  // namespace hh
