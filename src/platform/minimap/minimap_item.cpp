/*
 * Registers the item's colour, size and edge pinning under their field names.
 */
#include "platform/minimap/minimap_item.h"

namespace hh {

HH_BIND(MinimapItem) {
  b.field("color", &MinimapItem::color);
  b.field("size", &MinimapItem::size);
  b.field("pinToEdge", &MinimapItem::pinToEdge);
}

}  // namespace hh
