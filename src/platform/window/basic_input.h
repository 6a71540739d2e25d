#pragma once
// A small SDL-to-World input mapping so the window works on its own: the mouse is touch 0, keys go
// in by SDL's names, typed text goes to the focused input field. The full back end (touch fingers,
// gamepad, rumble) plugs in through WindowOptions::onEvent instead.
#include <SDL.h>

namespace hh {

class World;

// drawableHeight and pixelScale turn window points (y down) into screen pixels (y up).
void ApplyBasicInput(World& world, const SDL_Event& event, int drawableHeight, float pixelScale);

}  // namespace hh
