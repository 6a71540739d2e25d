#pragma once
// The world every entry point plays in: the game's platform systems and its build list.
#include <ostream>

#include "app/app_options.h"
#include "platform/core/world.h"

namespace hh {
class World;
}

namespace hh::app {

// Adds the systems the game's scenes rely on and sets the build list. The window adds its view on top.
void SetUpGameWorld(World& world);

// The world's options from the command line: the saved state and the seed (`seed` when none is given).
WorldOptions GameWorldOptions(const AppOptions& options, uint64_t seed);

// The exit status 2 when the game cannot run on its saved state (another running copy holds it, or the
// file named with --prefs is not a file, cannot be created or is not a saved state of this game), with
// the reason written to err; 0 when the game may start.
int CheckSavedState(World& world, std::ostream& err);

// The services' run settings from the command line: the ad stand-in's region, the push client's
// notification server (by default the build's in the window, none headless). In a debug build's window this
// machine is the build's consent test device, so the consent form shows on a fresh saved state.
void ApplyServiceOptions(World& world, const AppOptions& options, bool window);

}  // namespace hh::app
