/*
 * Passes typed text and Backspace to the input field that is both selected in the event system and
 * focused; without one the event has no effect here.
 */
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/sdl/sdl_input.h"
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

void ApplyTextInput(World& world, const SDL_Event& e) {
  if (e.type == SDL_TEXTINPUT) {
    if (ui::InputField* f = FocusedField(world)) f->AppendText(e.text.text);
  } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_BACKSPACE) {
    // The repeat flag is not tested, so holding the key deletes again with each repeated key
    // event.
    if (ui::InputField* f = FocusedField(world)) f->Backspace();
  }
}

}  // namespace hh
