/*
 * Keeps a list of the tagged bodies in the zone and passes each change on to the counter: one
 * ChangeInfo when a body is added, one ReduceCount when it is removed.
 */
#include "shell/counting_zone.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace hh {

HH_BIND(CountingZone) {
  b.field("tag", &CountingZone::tag);
  b.field("counter", &CountingZone::counter);
  b.readonly("inside", [](const CountingZone& z) { return z.inside(); });
}

void CountingZone::OnTriggerEnter(Collider& other) {
  if (other.isTrigger || !other.CompareTag(tag)) return;
  GameObject* body = &other.gameObject();
  const auto already = [body](const Ref<GameObject>& r) { return r.get() == body; };
  // A body can enter with several colliders; without this test, one with three solid colliders
  // would count three times.
  if (std::any_of(inside_.begin(), inside_.end(), already)) return;
  inside_.emplace_back(body);
  if (LogAttechmentNextMisInfo* c = counter.get()) c->ChangeInfo();
}

void CountingZone::OnTriggerExit(Collider& other) {
  GameObject* body = &other.gameObject();
  const auto it = std::find_if(inside_.begin(), inside_.end(),
                               [body](const Ref<GameObject>& r) { return r.get() == body; });
  // The list decides here, not the tag, so a body that was never counted cannot lower the count.
  if (it == inside_.end()) return;
  inside_.erase(it);
  if (LogAttechmentNextMisInfo* c = counter.get()) c->ReduceCount();
}

}  // namespace hh
