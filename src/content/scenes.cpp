#include "content/scenes.h"

#include "content/menu/menu_scene.h"

namespace hh {

std::vector<SceneDef> GameScenes() {
  return {
      {"Menu", content::BuildMenuScene},
      {"Mission", content::BuildMissionPlaceholder},
  };
}

}  // namespace hh
