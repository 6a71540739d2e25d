#pragma once
// Sits on the player's truck and hands its collisions to the scene's TruckCam, so hard impacts shake
// the chase view.
#include "cameras/truck_cam.h"
#include "platform/core/behaviour.h"

namespace hh {

class CameraImpactRelay : public Behaviour {
  HH_CLASS(CameraImpactRelay, Behaviour)

 public:
  // The rig to shake; when not set it is looked up (first active TruckCam) at the first impact.
  Ref<TruckCam> truckCam;

  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace hh
