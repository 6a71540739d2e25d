#include "content/mission/cab_interior.h"

#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/vehicle_controller.h"

namespace hh {

HH_BIND(CabSteeringWheel) {
  b.field("vehicle", &CabSteeringWheel::vehicle);
  b.field("restRotation", &CabSteeringWheel::restRotation);
  b.field("steeringRatio", &CabSteeringWheel::steeringRatio);
  b.readonly("WheelDegrees", [](const CabSteeringWheel& w) { return w.WheelDegrees(); });
}

HH_BIND(CabWindowGlass) {
  b.field("cabRenderer", &CabWindowGlass::cabRenderer);
  b.field("glassSlot", &CabWindowGlass::glassSlot);
  b.field("insideGlass", &CabWindowGlass::insideGlass);
  b.field("outsideGlass", &CabWindowGlass::outsideGlass);
}

float CabSteeringWheel::WheelDegrees() const {
  const VehicleController* v = vehicle.get();
  return v ? v->steerAngle() * steeringRatio : 0.0f;
}

void CabSteeringWheel::LateUpdate() {
  // A turn about the column's own axis. A positive angle about +Z turns anticlockwise seen from the
  // seat, so steering right (positive) turns the wheel by its negative.
  transform().SetLocalRotation(restRotation * Quaternion::AngleAxis(-WheelDegrees(), Vector3::forward()));
}

void CabWindowGlass::OnEnable() {
  if (MeshRenderer* r = cabRenderer.get(); r && glassSlot >= 0 && insideGlass)
    r->SetMaterialAt(glassSlot, insideGlass);
}

void CabWindowGlass::OnDisable() {
  if (MeshRenderer* r = cabRenderer.get(); r && glassSlot >= 0 && outsideGlass)
    r->SetMaterialAt(glassSlot, outsideGlass);
}

}  // namespace hh
