/*
 * Polls a shared future every frame and, once its clip is ready, hands it to the source and
 * switches itself off.
 */
#include "content/menu/clip_when_ready.h"

namespace hh::content::menu {

HH_BIND(ClipWhenReady) {
  b.field("source", &ClipWhenReady::source);
  b.readonly("waiting", [](const ClipWhenReady& c) { return c.waiting(); });
}

void ClipWhenReady::Update() {
  // A zero wait only asks for the state, so the frame never blocks.
  if (!pending.valid() || pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  AudioClipPtr clip = pending.get();
  pending = {};
  SetEnabled(false);
  AudioSource* s = source.get();
  if (!s || !clip) return;
  s->clip = clip;
  if (s->playOnAwake && s->isActiveAndEnabled()) s->Play();
}

}  // namespace hh::content::menu
