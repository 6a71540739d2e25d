#include "app/key_names.h"

#include <SDL_keyboard.h>

#include <string>

#include "platform/input/sdl/sdl_event_translator.h"

namespace hh::app {

// SDL's own scancode table is the list of keyboard names (it needs no SDL_Init); a pad's buttons,
// sticks and triggers press keys of their own names.
bool IsKeyName(std::string_view name) {
  if (name.empty()) return false;
  if (IsPadKeyName(name)) return true;
  std::string copy(name);
  return SDL_GetScancodeFromName(copy.c_str()) != SDL_SCANCODE_UNKNOWN;
}

}  // namespace hh::app
