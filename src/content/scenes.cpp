#include "content/scenes.h"

#include "content/demo_scenes.h"

namespace hh {

std::vector<SceneDef> GameScenes() {
  return {
      {"Menu", content::BuildDemoMenu},
      {"Mission", content::BuildDemoMission},
  };
}

}  // namespace hh
