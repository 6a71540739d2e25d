/*
 * Binds the minimap's two transforms by name and moves its camera with the current vehicle on each
 * update.
 */
#include "shell/mini_map.h"

#include "platform/core/game_object.h"
#include "shell/ai_control.h"

namespace hh {

HH_BIND(MiniMap) {
  b.field("mapPlane", &MiniMap::mapPlane);
  b.field("miniMapCamera", &MiniMap::miniMapCamera);
}

void MiniMap::Update() {
  GameObject* vehicle = AIControl::statics(world()).CurrentVehicle.get();
  Transform* camera = miniMapCamera.get();
  Transform* plane = mapPlane.get();
  if (!vehicle || !camera || !plane) return;
  const Transform& v = vehicle->transform();
  const Vector3 p = v.position();
  // Height is measured from the plane, not the vehicle: a plane at 10 puts the camera at 35.
  camera->SetPosition({p.x, plane->position().y + kHeightAbovePlane, p.z});
  camera->SetEulerAngles({90, v.eulerAngles().y, 0});
}

}  // namespace hh
