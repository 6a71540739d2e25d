#include "app/game_setup.h"

#include "content/scenes.h"
#include "platform/core/world.h"
#include "platform/ui/event_system.h"

namespace hh::app {

void SetUpGameWorld(World& world) {
  world.AddSystem<ui::EventSystem>(world);
  world.SetBuildList(GameScenes());
}

}  // namespace hh::app
