/*
 * Fills a loading bar frame by frame and hides its panel at 100. The count and the running flag
 * live in Statics, reached through the world, so they are not tied to one Loading object; the
 * bound properties read and write those same shared values.
 */
#include "shell/loading.h"

#include "platform/core/world.h"

namespace hh {

HH_BIND(Loading) {
  b.field("LoadingBar", &Loading::LoadingBar);
  b.field("LoadingPanel", &Loading::LoadingPanel);
  b.field("katsayi", &Loading::katsayi);
  b.property(
      "fillCount", [](const Loading& l) { return Loading::statics(l.world()).fillCount; },
      [](Loading& l, float v) { Loading::statics(l.world()).fillCount = v; });
  b.property(
      "isloading", [](const Loading& l) { return Loading::statics(l.world()).isloading; },
      [](Loading& l, bool v) { Loading::statics(l.world()).isloading = v; });
}

Loading::Statics& Loading::statics(World& world) {
  return world.Statics<Statics>();
}

void Loading::Update() {
  Statics& s = statics(world());
  if (!s.isloading) return;
  // At the default katsayi of 40 the count reaches 100 after 2.5 seconds.
  s.fillCount += time().deltaTime * float(katsayi);
  if (ui::Image* bar = LoadingBar.get()) bar->SetFillAmount(s.fillCount / 100.0f);
  if (s.fillCount >= 100.0f) {
    // Back to zero, so setting isloading again would start from an empty bar.
    s.fillCount = 0;
    if (GameObject* panel = LoadingPanel.get()) panel->SetActive(false);
    s.isloading = false;
  }
}

}  // namespace hh
