#pragma once
// The cab interior of the first-person view. The steering wheel follows the truck's steering; while
// the interior shows, the cab's windows draw with clear glass, since the tinted outside glass would
// grey the whole road seen through it.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/material.h"

namespace hh {

class MeshRenderer;
class VehicleController;

class CabSteeringWheel : public Behaviour {
  HH_CLASS(CabSteeringWheel, Behaviour)

 public:
  Ref<VehicleController> vehicle;
  Quaternion restRotation = Quaternion::identity();  // the column's tilt, the wheel straight ahead
  float steeringRatio = 12;                          // wheel degrees per degree of wheel lock

  // How far the wheel is turned, in degrees; positive turns it clockwise as the driver sees it.
  float WheelDegrees() const;

  void LateUpdate() override;
};

class CabWindowGlass : public Behaviour {
  HH_CLASS(CabWindowGlass, Behaviour)

 public:
  Ref<MeshRenderer> cabRenderer;  // the truck body's renderer
  int glassSlot = -1;             // its windows' material slot
  MaterialPtr insideGlass;        // shown while this object is active
  MaterialPtr outsideGlass;       // put back when it is not

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace hh
