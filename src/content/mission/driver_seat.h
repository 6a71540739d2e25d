#pragma once
// The HUD's instruments and views follow the vehicle the player drives: the ignition key, the speed and
// fuel gauges, the horn, the chase camera's target and framing and the camera button's cockpit. One
// seat per vehicle the walker can take; that vehicle's changer takes the seat when the player gets in.
// A seat with a home vehicle (a machine parked beside the mission's truck) hands the gauges back to it
// when the player gets out: on foot they show the mission's truck, whose tank the mission keeps.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace hh {

class CameraViewSwitch;
class DriveGauges;
class IgnitionSwitch;
class MobileInputButton;
class TruckCam;
class VehicleController;

class DriverSeat : public Behaviour {
  HH_CLASS(DriverSeat, Behaviour)

 public:
  Ref<VehicleController> vehicle;  // on the vehicle's root, with its Rigidbody, FuelModule, TruckSounds
  Ref<Transform> cockpit;          // the driver's eyes, for the cockpit view
  Ref<GameObject> cabInterior;     // shown in the cockpit view, if the vehicle has one
  Ref<TruckCam> truckCam;
  Ref<CameraViewSwitch> views;
  Ref<IgnitionSwitch> ignition;
  Ref<DriveGauges> gauges;
  Ref<MobileInputButton> horn;  // sounds only the driven vehicle's horn
  Ref<VehicleController> home;  // the gauges' vehicle while on foot; none: they stay on this one
  // How far behind and how high the chase view trails this vehicle, and where it looks.
  float chaseDistance = 12;
  float chaseHeight = 6;
  float chasePitch = 7;
  Vector3 chaseOffset{0, 0, 0.25f};

  // Points the HUD at this vehicle; nothing changes when it already is.
  void Take();
  // Points the gauges back at the home vehicle, if any.
  void Leave();
  // The framing the camera has now, kept for this vehicle.
  void KeepFraming(const TruckCam& cam);
};

}  // namespace hh
