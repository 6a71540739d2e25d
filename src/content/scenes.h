#pragma once
// The game's build list, in build-index order. Entry points set it on the world; scripts load scenes by
// these indices and names.
#include <vector>

#include "platform/core/scene.h"

namespace hh {

std::vector<SceneDef> GameScenes();

}  // namespace hh
