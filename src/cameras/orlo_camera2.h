#pragma once
// A closer, wider chase rig: same modes and steps as TruckCam, but its field of view breathes with
// speed (50 at rest to 70) and a screen drag turns the orbit 14 times faster.
#include "cameras/camera_rig.h"

namespace hh {

struct OrloCamera2Tuning {
  static constexpr float kTPSDistance = 6;
  static constexpr float kTPSHeight = 2;
  static constexpr float kPointerDragDivisor = 250;  // 2 degrees per pixel with the default gains
  static constexpr bool kHoldFieldOfView = false;
};

extern template class CameraRig<OrloCamera2Tuning>;

class Orlo_Camera2 : public CameraRig<OrloCamera2Tuning> {
  HH_CLASS(Orlo_Camera2, CameraRig<OrloCamera2Tuning>)
};

template <>
struct ArgTraits<Orlo_Camera2::CameraMode> : RigModeArgTraits<Orlo_Camera2::CameraMode> {};

}  // namespace hh
