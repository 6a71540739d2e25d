#pragma once
// The layout check: over what the player can see and touch now (screen_items.h), the faults a finger
// or an eye would run into. Each fault is one line naming the objects by hierarchy path:
//   "leaves the screen: PATH"            a control or badge reaches past the screen's edge
//   "overlap: PATH and PATH"             two controls share pixels (a control and its own parts do not)
//   "badge covers a control: PATH over PATH"   a badge touches a control it does not belong to
//   "badges overlap: PATH and PATH"
//   "surface covers a control: PATH over PATH" a card or backdrop drawn over a control takes its touches
// Run it after setting world.app.screenWidth/Height; it brings the layout up to date itself.
#include <string>
#include <vector>

namespace hh {
class World;
}

namespace hh::ui {

std::vector<std::string> CheckLayout(World& world);

}  // namespace hh::ui
