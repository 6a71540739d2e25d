#pragma once
// A place the minimap marks: while its object is active it is drawn as a round icon of its colour on
// the map, once the map has read its items.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace hh {

class MinimapItem : public Behaviour {
  HH_CLASS(MinimapItem, Behaviour)

 public:
  Color color = Color::white();
  float size = 1;         // icon size relative to the map's own
  bool pinToEdge = true;  // beyond the view it stays on the map's edge, in its direction
};

}  // namespace hh
