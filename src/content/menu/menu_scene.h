#pragma once
// The menu scene (build index 0) and the mission world's stand-in (build index 1).
namespace hh {
class World;
}

namespace hh::content {

void BuildMenuScene(World& world);
// An empty mission world until the mission content exists: a camera and a light.
void BuildMissionPlaceholder(World& world);

}  // namespace hh::content
