/*
 * Instantiates the rig bodies for OrloCamera2Tuning and fills the class table.
 */
#include "cameras/orlo_camera2.h"

#include "cameras/camera_rig_bind.h"
#include "cameras/camera_rig_impl.h"

namespace hh {

template class CameraRig<OrloCamera2Tuning>;

HH_BIND(Orlo_Camera2) {
  BindCameraRig(b);
}

}  // namespace hh
