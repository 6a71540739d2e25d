/*
 * Moves one camera rig between chase, cockpit, top and machine views by reparenting it and
 * changing its mode. Both NextView and Update go through ShowView, which keeps `view`, the rig's
 * parent and the cab interior in step. The machine view is on offer only while a panel zone is
 * shown.
 */
#include "content/mission/camera_view_switch.h"

#include "cameras/truck_cam.h"
#include "driving/machine_panel_zone.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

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

// Rides on `seat` with no offset of its own.
void Park(Transform& rig, Transform& seat) {
  rig.SetParent(&seat, false);
  rig.SetLocalPosition(Vector3::zero());
  rig.SetLocalRotation(Quaternion::identity());
}

}  // namespace

// Zones are collected once, so one created later is not offered.
void CameraViewSwitch::Start() {
  std::vector<MachinePanelZone*> found;
  world().FindObjectsOfType(found);
  for (MachinePanelZone* z : found) zones_.emplace_back(z);
  ShowInterior(cabInterior, view == kCockpit && cockpit);
}

// The first shown zone that has a view wins.
Transform* CameraViewSwitch::OfferedMachineView() const {
  for (const Ref<MachinePanelZone>& z : zones_)
    if (const MachinePanelZone* zone = z.get(); zone && zone->shown())
      if (Transform* v = zone->view.get()) return v;
  return nullptr;
}

// The machine's panel went: back to the chase view.
void CameraViewSwitch::Update() {
  if (view == kMachine && !OfferedMachineView()) ShowView(kChase);
}

void CameraViewSwitch::NextView() {
  // Without a machine view, view 2 wraps to (2 + 1) % 3 = 0; with one, 3 comes next and then 0.
  const int views = OfferedMachineView() ? 4 : 3;
  ShowView((view + 1) % views);
}

void CameraViewSwitch::ShowView(int index) {
  TruckCam* rig = truckCam.get();
  Transform* machine = index == kMachine ? OfferedMachineView() : nullptr;
  // A refused request returns before `view` changes, so the present view stays.
  if (!rig || index < kChase || index > kMachine || (index == kMachine && !machine)) return;
  view = index;
  Transform& t = rig->transform();
  if (index == kCockpit && cockpit) {
    Park(t, *cockpit);
    rig->ChangeCamera(TruckCam::CameraMode::FPS);
  } else if (machine) {
    Park(t, *machine);
    rig->ChangeCamera(TruckCam::CameraMode::FIXED);
  } else {
    // Detaches the rig from its seat but keeps its world pose, so it starts from where it was.
    t.SetParent(nullptr, true);
    rig->ChangeCamera(index == kTop ? TruckCam::CameraMode::TOP : TruckCam::CameraMode::TPS);
  }
  rig->ChangeCamera();
  ShowInterior(cabInterior, index == kCockpit && cockpit);
}

}  // namespace hh
