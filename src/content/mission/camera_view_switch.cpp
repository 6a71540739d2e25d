#include "content/mission/camera_view_switch.h"

#include "cameras/truck_cam.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace hh {

HH_BIND(CameraViewSwitch) {
  b.field("truckCam", &CameraViewSwitch::truckCam);
  b.field("cockpit", &CameraViewSwitch::cockpit);
  b.field("cabInterior", &CameraViewSwitch::cabInterior);
  b.field("view", &CameraViewSwitch::view);
  b.method("NextView", &CameraViewSwitch::NextView);
  b.method("ShowView", &CameraViewSwitch::ShowView);
}

namespace {

void ShowInterior(const Ref<GameObject>& interior, bool shown) {
  if (GameObject* o = interior.get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

}  // namespace

void CameraViewSwitch::Start() {
  ShowInterior(cabInterior, view == 1 && cockpit);
}

void CameraViewSwitch::NextView() {
  ShowView((view + 1) % 3);
}

void CameraViewSwitch::ShowView(int index) {
  TruckCam* rig = truckCam.get();
  if (!rig || index < 0 || index > 2) return;
  view = index;
  Transform& t = rig->transform();
  if (index == 1 && cockpit) {
    t.SetParent(cockpit.get(), false);
    t.SetLocalPosition(Vector3::zero());
    t.SetLocalRotation(Quaternion::identity());
    rig->ChangeCamera(TruckCam::CameraMode::FPS);
  } else {
    t.SetParent(nullptr, true);
    rig->ChangeCamera(index == 2 ? TruckCam::CameraMode::TOP : TruckCam::CameraMode::TPS);
  }
  rig->ChangeCamera();
  ShowInterior(cabInterior, index == 1 && cockpit);
}

}  // namespace hh
