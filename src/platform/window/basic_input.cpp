/*
 * Translates one SDL event at a time into the world's input queues or into edits of the focused
 * text field. Positions pass through one conversion, so taps, drags and the hover position share
 * the same screen space.
 */
#include "platform/window/basic_input.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"

namespace hh {

namespace {

ui::InputField* FocusedField(World& world) {
  const auto* events = world.GetSystem<ui::EventSystem>();
  GameObject* selected = events ? events->selectedObject() : nullptr;
  ui::InputField* field = selected ? selected->GetComponent<ui::InputField>() : nullptr;
  return field && field->isFocused() ? field : nullptr;
}

}  // namespace

void ApplyBasicInput(World& world, const SDL_Event& e, int drawableHeight, float scale) {
  // SDL's y grows downwards, so it is scaled first and then taken from the drawable height: with
  // height 1440 and scale 2, y 100 becomes 1440 - 200 = 1240.
  auto screen = [&](int x, int y) {
    return Vector2{float(x) * scale, float(drawableHeight) - float(y) * scale};
  };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) world.input.QueueTouchDown(0, screen(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) world.input.QueueTouchUp(0, screen(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      world.input.SetMousePosition(screen(e.motion.x, e.motion.y));
      if (e.motion.state & SDL_BUTTON_LMASK) world.input.QueueTouchMove(0, screen(e.motion.x, e.motion.y));
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Repeats leave before both the backspace edit and the queue, so a held key counts once
      // until it is released.
      if (e.key.repeat) break;
      const bool down = e.type == SDL_KEYDOWN;
      if (down && e.key.keysym.sym == SDLK_BACKSPACE)
        if (ui::InputField* f = FocusedField(world)) f->Backspace();
      world.input.QueueKey(SDL_GetKeyName(e.key.keysym.sym), down);
      break;
    }
    case SDL_TEXTINPUT:
      if (ui::InputField* f = FocusedField(world)) f->AppendText(e.text.text);
      break;
    default:
      break;
  }
}

}  // namespace hh
