/*
 * Moves the object between a list of viewpoints. SetCameraTarget chooses one and either copies its
 * pose at once or raises isUpgrade; FixedUpdate reads that flag and the chosen target and does the
 * flying. SwitchCamera advances the index and hands it to SetCameraTarget.
 */
#include "cameras/switch_camera_position.h"

#include "platform/core/world.h"

namespace hh {

HH_BIND(SwitchCameraPosition) {
  b.field("camtargetPOS", &SwitchCameraPosition::camtargetPOS)
      .field("mainMenu", &SwitchCameraPosition::mainMenu)
      .field("sSpeed", &SwitchCameraPosition::sSpeed)
      .field("dist", &SwitchCameraPosition::dist)
      .field("lookTarget", &SwitchCameraPosition::lookTarget)
      .field("globalnum", &SwitchCameraPosition::globalnum)
      .field("isUpgrade", &SwitchCameraPosition::isUpgrade)
      .field("currenttarget", &SwitchCameraPosition::currenttarget)
      .field("cameraTarget", &SwitchCameraPosition::cameraTarget)
      .method("SetCameraTarget", &SwitchCameraPosition::SetCameraTarget)
      .method("SwitchCamera", &SwitchCameraPosition::SwitchCamera);
}

void SwitchCameraPosition::Start() {
  currenttarget = 0;
  SetCameraTarget(0);
}

void SwitchCameraPosition::SetCameraTarget(int num) {
  if (num < 0 || num >= int(camtargetPOS.size())) return;
  cameraTarget = camtargetPOS[size_t(num)];
  // Index 0 passes through here too; its block below lowers both flags again.
  SetMenuUpgrade(true);
  isUpgrade = true;
  if (num == 0) {
    // Home is a jump, not a flight; the menu turns the camera from there.
    if (Transform* home = cameraTarget.get()) {
      transform().SetEulerAngles(home->eulerAngles());
      transform().SetPosition(home->position());
    }
    SetMenuUpgrade(false);
    isUpgrade = false;
  }
  globalnum = num;
}

void SwitchCameraPosition::SwitchCamera() {
  // From 0 the presses give 1, 2, 3, 4, 1, so cycling does not come back to home.
  currenttarget = currenttarget >= 4 ? 1 : currenttarget + 1;
  SetCameraTarget(currenttarget);
}

void SwitchCameraPosition::FixedUpdate() {
  if (!isUpgrade) return;
  // With sSpeed 10 and a 0.02 s step, each step closes a fifth of the remaining gap.
  Transform& cam = transform();
  // Keeps following: a moving viewpoint is tracked until the camera is sent home.
  if (Transform* target = cameraTarget.get())
    cam.SetPosition(Vector3::Lerp(cam.position(), target->position() + dist, sSpeed * time().deltaTime));
  // Aiming comes after the move, so the direction is taken from the new position. Without a look
  // target the rotation stays as it is.
  if (globalnum < int(lookTarget.size()))
    if (Transform* look = lookTarget[size_t(globalnum)].get()) cam.LookAt(look->position(), Vector3::up());
}

void SwitchCameraPosition::SetMenuUpgrade(bool on) {
  Behaviour* menu = mainMenu.get();
  if (!menu) return;
  if (const FieldInfo* flag = menu->GetClass().FindField("isUpgrade"); flag && flag->set)
    flag->set(*menu, on ? "true" : "false", nullptr);
}

}  // namespace hh
