/*
 * Works through two lists by a shared index, hiding the drawn piece and releasing its loose twin
 * at the spout while the body is tipped far enough.
 */
#include "driving/tip_load.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace hh {

HH_BIND(TipLoad) {
  b.field("dump", &TipLoad::dump);
  b.field("spout", &TipLoad::spout);
  b.field("carrier", &TipLoad::carrier);
  b.field("pourAngle", &TipLoad::pourAngle);
  b.field("stepsApart", &TipLoad::stepsApart);
  b.readonly("pouredCount", [](const TipLoad& t) { return t.pouredCount(); });
}

void TipLoad::FixedUpdate() {
  const DumpTruck* body = dump.get();
  if (!body || size_t(next_) >= poured.size() || size_t(next_) >= inBody.size()) return;
  // Lowering the body clears the wait but keeps the index, so the next tip pours at once and goes
  // on with the remaining pieces.
  if (body->dumpXRot < pourAngle) {
    wait_ = 0;
    return;
  }
  // With stepsApart at 8, eight steps return here and the ninth pours.
  if (wait_-- > 0) return;
  Pour(size_t(next_++));
  wait_ = stepsApart;
}

void TipLoad::Pour(size_t piece) {
  if (GameObject* drawn = inBody[piece].get()) drawn->SetActive(false);
  Rigidbody* loose = poured[piece].get();
  const Transform* from = spout.get();
  if (!loose || !from) return;
  // Spread across the tailgate so the pieces do not land on one another.
  const float across = (float(piece % 3) - 1) * 0.6f;
  loose->transform().SetPositionAndRotation(from->TransformPoint({across, 0, 0}), from->rotation());
  loose->gameObject().SetActive(true);
  if (const Rigidbody* truck = carrier.get()) loose->SetVelocity(truck->velocity());
}

}  // namespace hh
