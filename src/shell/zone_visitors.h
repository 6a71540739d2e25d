#pragma once
// Who stands in a trigger zone, counted per vehicle rather than per collider: a truck or trailer
// brings several colliders (frame, deck, stakes, its own load zone), and the zone should react once
// when the vehicle arrives and once when the last of it has left.
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace hh {

class Collider;

class ZoneVisitors {
 public:
  ZoneVisitors() = default;
  // A copied zone starts empty: what stands in the original is not in the copy.
  ZoneVisitors(const ZoneVisitors&) {}
  ZoneVisitors& operator=(const ZoneVisitors&) { return *this; }

  // The object a collider belongs to as a vehicle: its body's object, or its own without one.
  static GameObject& VehicleOf(Collider& collider);

  // True when this collider brings its vehicle into the zone (no other collider of it was inside).
  bool Enter(Collider& collider);
  // True when this collider was the last one of its vehicle inside the zone.
  bool Exit(Collider& collider);
  bool empty() const;

 private:
  std::vector<std::pair<Ref<GameObject>, int>> inside_;
};

}  // namespace hh
