/*
 * Start hides neon and shows it again at once, so it ends up shown.
 */
#include "tuning/neon.h"

namespace hh {

HH_BIND(Neon) {
  b.field("neon", &Neon::neon);
}

void Neon::Start() {
  SetShown(neon, false);
  SetShown(neon, true);
}

}  // namespace hh
