#pragma once
// What a player can see and touch on the screen right now, read from every shown canvas in draw order:
// the controls (widgets that take a finger), the badges drawn beside them (key caps, hints, banners),
// the surfaces that catch touches without acting on them (cards, backdrops) and the covers (a surface
// over the whole screen: a modal panel's dimmed backdrop). Whatever a cover hides is left out, so the
// list is what the top-most panel offers. The layout check and the keyboard navigation both read it.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/ui/rect.h"

namespace hh {
class GameObject;
class World;
}  // namespace hh

namespace hh::ui {

// Implemented by widgets that read touches inside their own rectangle instead of taking pointer
// events (on-screen hold buttons, a steering wheel), so the walk counts them as controls.
class ITouchControl {
 public:
  virtual ~ITouchControl() = default;
};

// On an element drawn beside or over a control that is not a control itself (a key cap, a hint, a
// banner): it must stay on the screen and clear of every control but the one it sits in.
class Badge : public Behaviour {
  HH_CLASS(Badge, Behaviour)
};

enum class ScreenRole { Control, Badge, Surface, Cover };

struct ScreenItem {
  GameObject* object = nullptr;
  // Screen pixels, origin bottom-left: the element's bounding box, for a control or badge grown over
  // the visible parts drawn inside it (a slider's handle, a toggle's label).
  Rect rect;
  ScreenRole role = ScreenRole::Surface;
  // Badge: the control it belongs to (the nearest control above it in the hierarchy), or nullptr.
  GameObject* owner = nullptr;
  int sortingOrder = 0;
  int order = 0;  // position in the walk; with sortingOrder, the draw order
};

// Clears out and fills it back to front. Anything catching touches over the whole screen is a cover, a
// control too (a shade that closes its card when tapped, a drag area); only the top-most cover is kept,
// and nothing drawn below it.
// Reusing the vector keeps the walk free of heap allocation.
void CollectScreenItems(World& world, std::vector<ScreenItem>& out);

// Whether the object counts as a control now: an interactable selectable, a touch control or another
// pointer handler, enabled on an active object.
bool IsControl(const GameObject& object);

}  // namespace hh::ui
