/*
 * Polls the key named in esc and asks the app to quit; an empty name is not looked up.
 */
#include "tuning/quit.h"

#include "platform/core/world.h"
#include "platform/input/input.h"

namespace hh {

HH_BIND(Quit) {
  b.field("esc", &Quit::esc);
}

void Quit::Update() {
  if (!esc.empty() && input().GetKeyDown(esc)) world().app.Quit();
}

}  // namespace hh
