/*
 * Polls Return every frame and hands the bound scene name to the world when the key goes down.
 */
#include "tuning/change_scene_with_return.h"

#include "platform/core/world.h"
#include "platform/input/input.h"

namespace hh {

HH_BIND(ChangeSceneWithReturn) {
  b.field("scene", &ChangeSceneWithReturn::scene);
}

void ChangeSceneWithReturn::Update() {
  if (input().GetKeyDown("Return")) world().LoadScene(scene);
}

}  // namespace hh
