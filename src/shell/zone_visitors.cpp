/*
 * Keeps a count of inside colliders for each vehicle, so that Enter and Exit return true only for
 * the first arrival and the last departure. The counts hold as long as each collider's Enter is
 * matched by one Exit.
 */
#include "shell/zone_visitors.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace hh {

GameObject& ZoneVisitors::VehicleOf(Collider& collider) {
  Rigidbody* body = collider.attachedRigidbody();
  return body ? body->gameObject() : collider.gameObject();
}

bool ZoneVisitors::Enter(Collider& collider) {
  // Vehicles destroyed while inside never report leaving; forget them.
  std::erase_if(inside_, [](const auto& entry) { return !entry.first; });
  GameObject& vehicle = VehicleOf(collider);
  // Three colliders of one truck count 1, 2, 3 and only the first returns true; Exit counts back
  // 2, 1, 0 and only the last does.
  for (auto& [who, count] : inside_)
    if (who.get() == &vehicle) return ++count == 1;
  inside_.emplace_back(Ref<GameObject>(vehicle), 1);
  return true;
}

bool ZoneVisitors::Exit(Collider& collider) {
  GameObject& vehicle = VehicleOf(collider);
  for (size_t i = 0; i < inside_.size(); ++i) {
    if (inside_[i].first.get() != &vehicle) continue;
    if (--inside_[i].second > 0) return false;
    inside_.erase(inside_.begin() + std::ptrdiff_t(i));
    return true;
  }
  return false;  // it entered before the zone was watching
}

// Entries of destroyed vehicles can linger until the next Enter, so they are ignored here.
bool ZoneVisitors::empty() const {
  return std::none_of(inside_.begin(), inside_.end(), [](const auto& e) { return bool(e.first); });
}

}  // namespace hh
