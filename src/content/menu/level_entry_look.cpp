/*
 * Reads the chosen state back from the face's colour and applies it to the frame and number in
 * LateUpdate, after that frame's Update calls.
 */
#include "content/menu/level_entry_look.h"

#include "platform/core/game_object.h"

namespace hh::content::menu {

HH_BIND(LevelEntryLook) {
  b.field("face", &LevelEntryLook::face);
  b.field("number", &LevelEntryLook::number);
  b.field("frame", &LevelEntryLook::frame);
  b.field("chosenNumber", &LevelEntryLook::chosenNumber);
  b.field("otherNumber", &LevelEntryLook::otherNumber);
  b.method("IsChosen", &LevelEntryLook::IsChosen);
}

bool LevelEntryLook::IsChosen() const {
  const ui::Image* f = face.get();
  if (!f) return false;
  const Color c = f->color;
  // All three channels must exceed 0.9: white passes, while {1, 0.85, 0} fails on green.
  return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
}

void LevelEntryLook::LateUpdate() {
  const bool chosen = IsChosen();
  if (GameObject* f = frame.get(); f && f->activeSelf() != chosen) f->SetActive(chosen);
  if (ui::Text* n = number.get()) n->color = chosen ? chosenNumber : otherNumber;
}

}  // namespace hh::content::menu
