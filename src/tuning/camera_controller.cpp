/*
 * Covers a fraction of the remaining distance and turn on each update, so the motion slows as it
 * gets close. Without a player the position holds, but the turning goes on.
 */
#include "tuning/camera_controller.h"

#include "platform/core/time.h"
#include "platform/core/world.h"

namespace hh {

HH_BIND(CameraController) {
  b.field("Target", &CameraController::Target).field("FollowIntensity", &CameraController::FollowIntensity);
}

void CameraController::Update() {
  GameObject* player = world().FindWithTag("Player");
  Target = Ref<Transform>(player ? &player->transform() : nullptr);
  // With an intensity of 3 and a 0.02 s frame this is 0.06; the clamp keeps a long frame from
  // overshooting.
  const float t = math::Clamp01(FollowIntensity * time().deltaTime);
  if (const Transform* target = Target.get())
    transform().SetPosition(Vector3::Lerp(transform().position(), target->position(), t));
  transform().SetRotation(Quaternion::Slerp(transform().rotation(), Quaternion::identity(), t));
}

}  // namespace hh
