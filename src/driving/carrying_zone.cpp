/*
 * Hangs colliders tagged as logs under a zone and later sets them loose; other tags are ignored,
 * and catching the same log again just sets the same parent.
 */
#include "driving/carrying_zone.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace hh {

namespace {
constexpr const char* kLogTag = "wood";
}

void carrying::Catch(Behaviour& zone, Collider& other) {
  if (!other.CompareTag(kLogTag)) return;
  other.transform().SetParent(&zone.transform(), true);
}

void carrying::Release(Collider& other) {
  if (!other.CompareTag(kLogTag)) return;
  other.transform().SetParent(nullptr, true);
}

HH_BIND(SetWoodChild) {}
HH_BIND(SetKepceParent) {}

}  // namespace hh
