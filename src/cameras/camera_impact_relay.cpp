/*
 * Forwards each collision to the TruckCam, searching the scene again on later impacts while none
 * has been found.
 */
#include "cameras/camera_impact_relay.h"

#include "platform/core/world.h"

namespace hh {

HH_BIND(CameraImpactRelay) {
  b.field("truckCam", &CameraImpactRelay::truckCam);
}

void CameraImpactRelay::OnCollisionEnter(const Collision& collision) {
  if (!truckCam) truckCam = world().FindObjectOfType<TruckCam>();
  if (TruckCam* rig = truckCam.get()) rig->Collision(collision);
}

}  // namespace hh
