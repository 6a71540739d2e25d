/*
 * Moves the shared HUD and chase camera from one vehicle to another. Take uses the camera's
 * playerCar to tell whether this vehicle already has them, then redirects camera, views, ignition,
 * gauges and horn in one go; Leave returns only the gauges, to the home vehicle.
 */
#include "content/mission/driver_seat.h"

#include <vector>

#include "cameras/truck_cam.h"
#include "content/mission/camera_view_switch.h"
#include "content/mission/drive_gauges.h"
#include "content/mission/truck_sounds.h"
#include "driving/ignition_switch.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/fuel_module.h"
#include "platform/vehicle/mobile_input_button.h"
#include "platform/vehicle/vehicle_controller.h"

namespace hh {

HH_BIND(DriverSeat) {
  b.field("vehicle", &DriverSeat::vehicle);
  b.field("cockpit", &DriverSeat::cockpit);
  b.field("cabInterior", &DriverSeat::cabInterior);
  b.field("truckCam", &DriverSeat::truckCam);
  b.field("views", &DriverSeat::views);
  b.field("ignition", &DriverSeat::ignition);
  b.field("gauges", &DriverSeat::gauges);
  b.field("horn", &DriverSeat::horn);
  b.field("home", &DriverSeat::home);
  b.field("chaseDistance", &DriverSeat::chaseDistance);
  b.field("chaseHeight", &DriverSeat::chaseHeight);
  b.field("chasePitch", &DriverSeat::chasePitch);
  b.field("chaseOffset", &DriverSeat::chaseOffset);
  b.method("Take", &DriverSeat::Take);
  b.method("Leave", &DriverSeat::Leave);
}

namespace {
// The body and tank are looked up on the vehicle's own root object, so they must sit beside its
// controller.
void PointGauges(DriveGauges& g, VehicleController& v) {
  GameObject& root = v.gameObject();
  g.truckBody = Ref<Rigidbody>(root.GetComponent<Rigidbody>());
  g.fuelModule = Ref<FuelModule>(root.GetComponent<FuelModule>());
  g.vehicle = Ref<VehicleController>(&v);
}
}  // namespace

void DriverSeat::KeepFraming(const TruckCam& cam) {
  chaseDistance = cam.TPSDistance;
  chaseHeight = cam.TPSHeight;
  chasePitch = cam.TPSPitchAngle;
  chaseOffset = cam.TPSOffset;
}

void DriverSeat::Take() {
  VehicleController* v = vehicle.get();
  TruckCam* cam = truckCam.get();
  if (!v || !cam || cam->playerCar.get() == &v->gameObject()) return;
  GameObject& root = v->gameObject();
  // The views first leave the cab they were in, then come back on this vehicle as they were.
  CameraViewSwitch* switcher = views.get();
  // Read before the switch to chase below, which would otherwise lose the player's choice of view.
  const int view = switcher ? switcher->view : CameraViewSwitch::kChase;
  // Must happen while the switcher still refers to the old cab, so that the old interior is the
  // one hidden.
  if (switcher) switcher->ShowView(CameraViewSwitch::kChase);
  cam->playerCar = Ref<GameObject>(&root);
  cam->TPSDistance = chaseDistance;
  cam->TPSHeight = chaseHeight;
  cam->TPSPitchAngle = chasePitch;
  cam->TPSOffset = chaseOffset;
  cam->SetTarget(&root);
  if (switcher) {
    switcher->cockpit = cockpit;
    switcher->cabInterior = cabInterior;
    // The machine view belongs to a machine's lever panel, not to the vehicle, so it comes back as
    // chase; cockpit and top return unchanged.
    switcher->ShowView(view == CameraViewSwitch::kMachine ? CameraViewSwitch::kChase : view);
  }
  if (IgnitionSwitch* key = ignition.get()) key->vehicle = Ref<VehicleController>(v);
  if (DriveGauges* g = gauges.get()) PointGauges(*g, *v);
  std::vector<TruckSounds*> sounds;
  world().FindObjectsOfType(sounds, true);
  // Every other vehicle's sounds get an empty horn button, so one press sounds one horn.
  for (TruckSounds* s : sounds) s->hornButton = s->vehicle.get() == v ? horn : Ref<MobileInputButton>();
}

void DriverSeat::Leave() {
  DriveGauges* g = gauges.get();
  // Without a home vehicle or gauges nothing happens; camera, ignition and horn stay on this
  // vehicle until another seat is taken.
  if (VehicleController* h = home.get(); g && h) PointGauges(*g, *h);
}

}  // namespace hh
