#pragma once
// A small scene with the advertising facade and its three managers on one object, the banner manager
// on an inactive child, over the stand-in network; stepped by hand at 60 frames per second.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/ads/mobile_ads.h"
#include "platform/core/world.h"
#include "services/ads_manager.h"

namespace hh::test {

struct AdsSceneTest : ::testing::Test {
  static constexpr double kFrame = 1.0 / 60;

  World world{WorldOptions{.prefsPath = "", .seed = 1, .echoLog = false, .captureLog = true}};
  ads::MobileAds& net = ads::MobileAds::Of(world);
  AdsManager* manager = nullptr;
  AdsGecis* gecis = nullptr;
  odulluReklam* rewarded = nullptr;
  BannerReklam* banner = nullptr;

  AdsSceneTest() {
    net.settings.loadSeconds = 0.5f;
    net.settings.interstitialSeconds = 3;
    net.settings.rewardedSeconds = 5;
  }

  // Builds the scene; without a banner manager when `withBanner` is false. No frame has run yet.
  void Build(bool withBanner = true) {
    GameObject& root = world.CreateObject("Ads");
    gecis = &root.AddComponent<AdsGecis>();
    gecis->id_Android = "test/interstitial";
    rewarded = &root.AddComponent<odulluReklam>();
    rewarded->id = "test/rewarded";
    manager = &root.AddComponent<AdsManager>();
    manager->adsGecis = Ref<AdsGecis>(gecis);
    manager->odulluReklam = Ref<odulluReklam>(rewarded);
    if (!withBanner) return;
    GameObject& child = world.CreateObject("Banner", &root.transform());
    banner = &child.AddComponent<BannerReklam>();
    banner->idAndroid = "test/banner";
    child.SetActive(false);
    manager->bannerReklam = Ref<BannerReklam>(banner);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }
  void Run(double seconds) { Frames(int(seconds / kFrame + 0.5)); }
  // Lets the card up now run out and close.
  void CloseCard() {
    if (net.cardShowing()) net.PressCardButton(0);
    Frames(1);
  }
  int Logged(LogLevel level, std::string_view text) const {
    int n = 0;
    for (const LogEntry& e : world.log.Captured())
      if (e.level == level && e.text.find(text) != std::string::npos) ++n;
    return n;
  }
  bool BannerVisible() const { return banner && banner->banner && banner->banner->visible(); }
};

}  // namespace hh::test
