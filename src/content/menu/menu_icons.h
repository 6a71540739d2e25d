#pragma once
// Icons drawn from the renderer's shapes (rounded boxes, circles, turned boxes, text), so the menu
// needs no picture files.
#include "content/menu/menu_widgets.h"

namespace hh::content::menu {

// A gold coin with a "$" on it; the root image is the coin's rim.
ui::Image& CoinIcon(World& world, Transform& parent, std::string name, Place place);
// A red fuel can with its handle, spout and embossed cross.
ui::RectTransform& FuelCanIcon(World& world, Transform& parent, std::string name, Place place);
// A padlock filling `place` of its parent; `behind` is the colour it stands on (the shackle's
// opening is painted in it, so it must be opaque).
void PadlockIcon(World& world, Transform& parent, Place place, Color behind);

}  // namespace hh::content::menu
