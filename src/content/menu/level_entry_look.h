#pragma once
// Dresses a level-list entry after the menu has coloured its face: the chosen entry (white face)
// gets an accent frame and a dark number, the others a light number on their dark face.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hh::content::menu {

class LevelEntryLook : public Behaviour {
  HH_CLASS(LevelEntryLook, Behaviour)

 public:
  Ref<ui::Image> face;
  Ref<ui::Text> number;
  Ref<GameObject> frame;  // shown round the chosen entry
  Color chosenNumber{0.08f, 0.09f, 0.11f, 1};
  Color otherNumber{1, 1, 1, 1};

  // True when the face shows the chosen entry's white.
  bool IsChosen() const;
  void LateUpdate() override;
};

}  // namespace hh::content::menu
