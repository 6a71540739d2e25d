/*
 * Each LateUpdate polls the console's active state, so the guard needs no call when the console
 * opens or closes.
 */
#include "content/showroom/console_guard.h"

namespace hh::content::showroom {

HH_BIND(ConsoleGuard) {
  b.field("console", &ConsoleGuard::console)
      .field("field", &ConsoleGuard::field)
      .field("keys", &ConsoleGuard::keys);
}

void ConsoleGuard::LateUpdate() {
  const GameObject* c = console.get();
  const bool typing = c && c->activeSelf();
  for (const Ref<Behaviour>& key : keys)
    if (Behaviour* b = key.get(); b && b->enabled() == typing) b->SetEnabled(!typing);
  // Only the change from closed to open focuses the field, not each frame it stays open.
  if (typing && !wasOpen_)
    if (ui::InputField* f = field.get()) f->ActivateInputField();
  wasOpen_ = typing;
}

}  // namespace hh::content::showroom
