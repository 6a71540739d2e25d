#pragma once
// The world every entry point plays in: the game's platform systems and its build list.
namespace hh {
class World;
}

namespace hh::app {

// Adds the systems the game's scenes rely on and sets the build list. The window adds its view on top.
void SetUpGameWorld(World& world);

}  // namespace hh::app
