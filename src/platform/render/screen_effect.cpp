/*
 * Exposes the effect's settings by name and keeps the behaviour in the render scene's registry
 * while it is enabled; the effect itself is not drawn here.
 */
#include "platform/render/screen_effect.h"

#include "platform/core/world.h"
#include "platform/render/render_scene.h"

namespace hh {

HH_BIND(ScreenEffect) {
  b.enumeration("kind", &ScreenEffect::kind,
                {{"Blur", ScreenEffectKind::Blur}, {"Bloom", ScreenEffectKind::Bloom}});
  b.field("strength", &ScreenEffect::strength);
  b.field("threshold", &ScreenEffect::threshold);
}

// Without a RenderScene in the world, enabling does nothing.
void ScreenEffect::OnEnable() {
  if (auto* scene = world().GetSystem<RenderScene>()) scene->screenEffects.Add(this);
}

void ScreenEffect::OnDisable() {
  if (auto* scene = world().GetSystem<RenderScene>()) scene->screenEffects.Remove(this);
}

}  // namespace hh
