/*
 * Counts up the time the truck has stood with an empty tank, frame by frame, and invokes
 * onStranded once when it reaches stillSeconds.
 */
#include "content/mission/stranded_watch.h"

#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/fuel_module.h"

namespace hh {

HH_BIND(StrandedWatch) {
  b.field("fuelModule", &StrandedWatch::fuelModule);
  b.field("truckBody", &StrandedWatch::truckBody);
  b.field("stillSeconds", &StrandedWatch::stillSeconds);
  b.field("stillSpeed", &StrandedWatch::stillSpeed);
  b.field("onStranded", &StrandedWatch::onStranded);
  b.readonly("fired", [](const StrandedWatch& w) { return w.fired(); });
}

void StrandedWatch::Update() {
  const FuelModule* fuel = fuelModule.get();
  const Rigidbody* body = truckBody.get();
  if (!fuel || !body) return;
  if (fired_ && !fuel->empty()) fired_ = false;  // refilled (a reward): a later empty tank counts again
  if (fired_) return;
  const bool standingDry = fuel->empty() && body->velocity().magnitude() < stillSpeed;
  // One frame of movement or with fuel restarts the wait at 0. The refill frame also passes here,
  // so the old count is gone before the next empty tank.
  stillFor_ = standingDry ? stillFor_ + time().deltaTime : 0;
  if (stillFor_ < stillSeconds) return;
  fired_ = true;
  onStranded.Invoke();
}

}  // namespace hh
