#pragma once
// The menu scene (build index 0).
namespace hh {
class World;
}

namespace hh::content {

void BuildMenuScene(World& world);

}  // namespace hh::content
