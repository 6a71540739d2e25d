#pragma once
// The mission camera rig: follows the player's truck in the chase view (default), first-person or top
// view, orbits on screen drags, pulls in past scenery and shakes on hard impacts. The field of view is
// held at 45 degrees while it follows a truck.
#include "cameras/camera_rig.h"

namespace hh {

struct TruckCamTuning {
  static constexpr float kTPSDistance = 12;
  static constexpr float kTPSHeight = 6;
  static constexpr float kPointerDragDivisor = 3500;  // 1/7 degree per pixel with the default gains
  static constexpr bool kHoldFieldOfView = true;
};

extern template class CameraRig<TruckCamTuning>;

class TruckCam : public CameraRig<TruckCamTuning> {
  HH_CLASS(TruckCam, CameraRig<TruckCamTuning>)
};

template <>
struct ArgTraits<TruckCam::CameraMode> : RigModeArgTraits<TruckCam::CameraMode> {};

}  // namespace hh
