#include "content/scenes.h"

#include "content/menu/menu_scene.h"
#include "content/mission/mission_scene.h"
#include "content/showroom/showroom_scene.h"
#include "content/testdrive/testdrive_scene.h"

namespace hh {

// The build list: the menu is 0, the mission started with StartGame(level) is level + 1, and the
// driving test ground and the showroom follow the missions.
std::vector<SceneDef> GameScenes() {
  return {
      {"Menu", content::BuildMenuScene},
      {"Mission", content::BuildMission},
      {"TestDrive", content::BuildTestDrive},
      {"Showroom", content::BuildShowroom},
  };
}

}  // namespace hh
