#pragma once
// A stand-in scene for the UI animation behaviours: a world with a canvas, sound and a hand-driven clock.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace hh::test {

class AnimFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  AnimFixture() {
    world.AddSystem<AudioSystem>();
    canvas = &ui::CreateCanvas(world, "Canvas").transform();
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Tick(kFrame);
  }
  void RunSeconds(double seconds) { Run(int(seconds / kFrame + 0.5)); }

  // An element at position, inactive when asked so a test can enable it the way a panel opens.
  GameObject& Element(std::string name, Vector2 position, bool active = true, Transform* parent = nullptr) {
    ui::RectTransform& r = ui::CreateUiObject(world, std::move(name), parent ? parent : canvas);
    r.SetAnchoredPosition(position);
    r.gameObject().SetActive(active);
    return r.gameObject();
  }
  // A looping source that does not start by itself.
  AudioSource& Source(GameObject& on) {
    AudioSource& s = on.AddComponent<AudioSource>();
    auto clip = std::make_shared<AudioClip>();
    clip->name = "test_loop";
    clip->samples.assign(4410, 0.1f);
    s.clip = clip;
    s.loop = true;
    s.playOnAwake = false;
    return s;
  }
  static Vector2 At(const GameObject& o) { return o.GetComponent<ui::RectTransform>()->anchoredPosition(); }

  World world{WorldOptions{.echoLog = false, .captureLog = true}};
  Transform* canvas = nullptr;
};

}  // namespace hh::test
