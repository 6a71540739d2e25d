/*
 * Each Update polls for the key going down and then loads the scene; an empty key switches this
 * off.
 */
#include "tuning/restart_scene.h"

#include "platform/core/world.h"
#include "platform/input/input.h"

namespace hh {

HH_BIND(RestartScene) {
  b.field("RestartKey", &RestartScene::RestartKey).field("Scene", &RestartScene::Scene);
}

void RestartScene::Update() {
  if (!RestartKey.empty() && input().GetKeyDown(RestartKey)) world().LoadScene(Scene);
}

}  // namespace hh
