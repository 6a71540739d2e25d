/*
 * Instantiates the camera rig for the truck's tuning and binds it.
 */
#include "cameras/truck_cam.h"

#include "cameras/camera_rig_bind.h"
#include "cameras/camera_rig_impl.h"

namespace hh {

template class CameraRig<TruckCamTuning>;

HH_BIND(TruckCam) {
  BindCameraRig(b);
}

}  // namespace hh
