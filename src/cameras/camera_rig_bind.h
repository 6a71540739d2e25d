/*
 * Registers a rig class's members under string names so that they can be read, set or called by
 * name. One template serves every rig class: each HH_BIND body passes its own builder, and the
 * member pointers come from that class's CameraRig base. Fields go in first, then a read-only
 * listener count, then the operations, where order matters because of the overloads. A field added
 * to CameraRig needs a line here as well, or it cannot be reached by name.
 */
#pragma once
// The class table of a rig class: every field and every operation whose arguments a call by name can
// carry (the drag, collision and multi-transform overloads are code-only).
#include "cameras/camera_rig.h"
#include "platform/core/class_info.h"
#include "platform/core/world.h"

namespace hh {

// T must expose its CameraRig instantiation as Super, since every pointer below is taken from that
// base. Two rig classes with different tunings have unrelated CameraMode types, so the mode type
// is taken from the rig rather than named directly. Binding ChangeCamera(Mode) also relies on the
// ArgTraits specialisation that a rig's header supplies for its CameraMode.
template <class T>
void BindCameraRig(ClassBuilder<T>& b) {
  using Rig = typename T::Super;
  using Mode = typename Rig::CameraMode;
  // Pairs each mode's text name with its value; cameraMode and lastCameraMode share the list, so
  // both accept the same names. A mode added to the enum needs an entry here too.
  const std::vector<std::pair<std::string, Mode>> modes = {{"TPS", Mode::TPS},
                                                           {"FPS", Mode::FPS},
                                                           {"WHEEL", Mode::WHEEL},
                                                           {"FIXED", Mode::FIXED},
                                                           {"CINEMATIC", Mode::CINEMATIC},
                                                           {"TOP", Mode::TOP}};
  // Each string is the lookup key and matches its member's spelling; changing one breaks whatever
  // refers to the field by that name. The runtime state is bound along with the settings, so a
  // value such as playerSpeed can be inspected, although Update overwrites it while a target is
  // tracked.
  b.field("isRendering", &Rig::isRendering)
      .field("playerCar", &Rig::playerCar)
      .field("playerRigid", &Rig::playerRigid)
      .field("playerSpeed", &Rig::playerSpeed)
      .field("playerVelocity", &Rig::playerVelocity)
      .field("thisCam", &Rig::thisCam)
      .field("pivot", &Rig::pivot)
      .enumeration("cameraMode", &Rig::cameraMode, modes)
      .enumeration("lastCameraMode", &Rig::lastCameraMode, modes)
      .field("useOrbitInTPSCameraMode", &Rig::useOrbitInTPSCameraMode)
      .field("useOrbitInHoodCameraMode", &Rig::useOrbitInHoodCameraMode)
      .field("useOrthoForTopCamera", &Rig::useOrthoForTopCamera)
      .field("useOcclusion", &Rig::useOcclusion)
      .field("occlusionLayerMask", &Rig::occlusionLayerMask)
      .field("useAutoChangeCamera", &Rig::useAutoChangeCamera)
      .field("autoChangeCameraTimer", &Rig::autoChangeCameraTimer)
      .field("cameraSwitchCount", &Rig::cameraSwitchCount)
      .field("topCameraAngle", &Rig::topCameraAngle)
      .field("distanceOffset", &Rig::distanceOffset)
      .field("maximumZDistanceOffset", &Rig::maximumZDistanceOffset)
      .field("topCameraDistance", &Rig::topCameraDistance)
      .field("targetPosition", &Rig::targetPosition)
      .field("direction", &Rig::direction)
      .field("TPSDistance", &Rig::TPSDistance)
      .field("TPSHeight", &Rig::TPSHeight)
      .field("TPSRotationDamping", &Rig::TPSRotationDamping)
      .field("TPSTiltMaximum", &Rig::TPSTiltMaximum)
      .field("TPSTiltMultiplier", &Rig::TPSTiltMultiplier)
      .field("TPSTiltAngle", &Rig::TPSTiltAngle)
      .field("TPSYawAngle", &Rig::TPSYawAngle)
      .field("TPSPitchAngle", &Rig::TPSPitchAngle)
      .field("TPSOffsetX", &Rig::TPSOffsetX)
      .field("TPSOffsetY", &Rig::TPSOffsetY)
      .field("TPSAutoFocus", &Rig::TPSAutoFocus)
      .field("TPSAutoReverse", &Rig::TPSAutoReverse)
      .field("TPSCollision", &Rig::TPSCollision)
      .field("TPSOffset", &Rig::TPSOffset)
      .field("TPSStartRotation", &Rig::TPSStartRotation)
      .field("targetFieldOfView", &Rig::targetFieldOfView)
      .field("TPSMinimumFOV", &Rig::TPSMinimumFOV)
      .field("TPSMaximumFOV", &Rig::TPSMaximumFOV)
      .field("minimumOrtSize", &Rig::minimumOrtSize)
      .field("maximumOrtSize", &Rig::maximumOrtSize)
      .field("collisionVector", &Rig::collisionVector)
      .field("collisionPos", &Rig::collisionPos)
      .field("collisionRot", &Rig::collisionRot)
      .field("orbitRotation", &Rig::orbitRotation)
      .field("orbitX", &Rig::orbitX)
      .field("orbitY", &Rig::orbitY)
      .field("minOrbitY", &Rig::minOrbitY)
      .field("maxOrbitY", &Rig::maxOrbitY)
      .field("orbitXSpeed", &Rig::orbitXSpeed)
      .field("orbitYSpeed", &Rig::orbitYSpeed)
      .field("orbitSmooth", &Rig::orbitSmooth)
      .field("orbitReset", &Rig::orbitReset)
      .field("orbitResetTimer", &Rig::orbitResetTimer)
      .field("oldOrbitX", &Rig::oldOrbitX)
      .field("oldOrbitY", &Rig::oldOrbitY)
      .field("currentRotation", &Rig::currentRotation)
      .field("wantedRotation", &Rig::wantedRotation)
      .readonly("OnKivCameraSpawned",
                [](const T& rig) { return int(Rig::OnKivCameraSpawned(rig.world()).listenerCount()); });
  // Overloads share a name; a call by name reaches the first one bound (the argument-free form).
  b.method("SetTarget", &Rig::SetTarget)
      .method("RemoveTarget", &Rig::RemoveTarget)
      .method("ChangeCamera", static_cast<void (Rig::*)()>(&Rig::ChangeCamera))
      .method("ChangeCamera", static_cast<void (Rig::*)(Mode)>(&Rig::ChangeCamera))
      .method("ToggleCamera", &Rig::ToggleCamera)
      .method("AutoFocus", static_cast<Routine (Rig::*)()>(&Rig::AutoFocus))
      .method("AutoFocus", static_cast<Routine (Rig::*)(Transform*)>(&Rig::AutoFocus));
}

}  // namespace hh
