#pragma once
// A world with the stand-in ad network and the event system, stepped by hand at 60 frames per second.
#include <gtest/gtest.h>

#include "platform/ads/mobile_ads.h"
#include "platform/core/world.h"
#include "platform/ui/event_system.h"

namespace hh::ads::test {

inline WorldOptions QuietWorld() {
  WorldOptions o;
  o.echoLog = false;
  o.captureLog = true;
  return o;
}

struct AdsTest : ::testing::Test {
  static constexpr double kFrame = 1.0 / 60;

  World world{QuietWorld()};
  ui::EventSystem& events = world.AddSystem<ui::EventSystem>(world);
  MobileAds& net = MobileAds::Of(world);

  AdsTest() {
    world.app.screenWidth = 1920;
    world.app.screenHeight = 1080;
    net.settings.loadSeconds = 0.5f;
    net.settings.interstitialSeconds = 3;
    net.settings.rewardedSeconds = 5;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }
  void Run(double seconds) { Frames(int(seconds / kFrame + 0.5)); }
  bool OverlayShown() {
    GameObject* o = world.FindByPath("AdOverlay");
    return o && o->activeInHierarchy();
  }
  // A finger down and up on the overlay object at that path.
  void Tap(const char* path) {
    GameObject* o = world.FindByPath(path);
    ASSERT_NE(o, nullptr) << path;
    const Vector2 at = ui::EventSystem::ScreenCenterOf(*o);
    world.input.QueueTouchDown(0, at);
    Frames(1);
    world.input.QueueTouchUp(0, at);
    Frames(1);
  }
};

}  // namespace hh::ads::test
