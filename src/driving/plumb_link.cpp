/*
 * The link takes the base's whole rotation, so it hangs plumb only while the base itself is
 * upright.
 */
#include "driving/plumb_link.h"

#include "platform/core/transform.h"

namespace hh {

HH_BIND(PlumbLink) {
  b.field("heading", &PlumbLink::heading);
  b.method("Hang", &PlumbLink::Hang);
}

void PlumbLink::Hang() {
  if (const Transform* base = heading.get()) transform().SetRotation(base->rotation());
}

}  // namespace hh
