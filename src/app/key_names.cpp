#include "app/key_names.h"

#include <SDL_keyboard.h>

#include <string>

namespace hh::app {

// SDL's own scancode table is the list of names; it needs no SDL_Init.
bool IsKeyName(std::string_view name) {
  if (name.empty()) return false;
  std::string copy(name);
  return SDL_GetScancodeFromName(copy.c_str()) != SDL_SCANCODE_UNKNOWN;
}

}  // namespace hh::app
