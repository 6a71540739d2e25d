#include <memory>
#include <optional>
#include <string>

#include "platform/ads/banner_view.h"
#include "platform/ads/full_screen_ad.h"
#include "services/ads_fixture.h"

namespace hh::ads::test {
namespace {

// What a load callback delivered. The tests expect either an ad or an error, and answers reveals a
// callback that came twice or not at all.
struct Loaded {
  std::shared_ptr<InterstitialAd> ad;
  std::optional<AdError> error;
  int answers = 0;
};

// The callback keeps a reference to out, so out has to live until the load has answered. The
// keyword is there to be found again in the ad's response info.
void LoadInto(MobileAds& net, Loaded& out, std::string id = "unit/i") {
  InterstitialAd::Load(net, std::move(id), AdRequest{}.AddKeyword("trucks"),
                       [&out](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
                         out.ad = std::move(ad);
                         out.error = std::move(error);
                         ++out.answers;
                       });
}

TEST_F(AdsTest, InterstitialAnswersAfterTheLatencyAndShowsOnce) {
  Loaded got;
  LoadInto(net, got);
  // 0.4 s is short of the 0.5 s latency and the next 0.2 s passes it, which pins the answer
  // between the two.
  Run(0.4);
  EXPECT_EQ(got.answers, 0);
  Run(0.2);
  ASSERT_EQ(got.answers, 1);
  ASSERT_TRUE(got.ad);
  EXPECT_FALSE(got.error);
  EXPECT_NE(got.ad->GetResponseInfo().find("trucks"), std::string::npos);
  EXPECT_TRUE(got.ad->CanShowAd());

  int opened = 0, closed = 0;
  got.ad->OnAdFullScreenContentOpened = [&] { ++opened; };
  got.ad->OnAdFullScreenContentClosed = [&] { ++closed; };
  got.ad->Show();
  // Opening is reported inside Show, and the ad is used up at once; the overlay objects are looked
  // for only a frame later.
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(got.ad->CanShowAd());
  Frames(1);
  EXPECT_TRUE(OverlayShown());
  // With the frame above this makes about 2.92 s, just under the interstitial's 3 s; the next 0.2
  // s goes past it.
  Run(2.9);
  EXPECT_EQ(closed, 0);
  Run(0.2);
  EXPECT_EQ(closed, 1);
  Frames(1);
  EXPECT_FALSE(OverlayShown());
  EXPECT_FALSE(net.cardShowing());
}

TEST_F(AdsTest, FailingNetworkAnswersWithItsError) {
  net.settings.failLoads = true;
  net.settings.failMessage = "No fill (test).";
  Loaded got;
  LoadInto(net, got);
  Run(0.6);
  ASSERT_EQ(got.answers, 1);
  EXPECT_FALSE(got.ad);
  ASSERT_TRUE(got.error);
  EXPECT_EQ(got.error->ToString(), "No fill (test).");
}

TEST_F(AdsTest, EmptyAdUnitIdIsAnError) {
  Loaded got;
  LoadInto(net, got, "");
  Run(0.6);
  EXPECT_FALSE(got.ad);
  EXPECT_TRUE(got.error);
}

TEST_F(AdsTest, ATapOnTheInterstitialClosesIt) {
  Loaded got;
  LoadInto(net, got);
  Run(0.6);
  int closed = 0;
  got.ad->OnAdFullScreenContentClosed = [&] { ++closed; };
  got.ad->Show();
  Frames(1);
  // A tap takes two frames, so the 3 s are far from over and only the tap can have closed the
  // card.
  Tap("AdOverlay/Shade/Card/Button0");
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(net.cardShowing());
}

TEST_F(AdsTest, ASecondCardCannotOpenOverTheFirst) {
  Loaded a, b;
  LoadInto(net, a);
  LoadInto(net, b);
  Run(0.6);
  std::optional<AdError> failed;
  b.ad->OnAdFullScreenContentFailed = [&](AdError e) { failed = e; };
  a.ad->Show();
  b.ad->Show();
  EXPECT_TRUE(failed);
  // The refused Show is reported as a failure but does not use the ad up, so b can be shown later.
  EXPECT_TRUE(b.ad->CanShowAd());
}

struct RewardCase {
  const char* name;
  double watched;  // seconds before the player skips; < 0: to the end
  int rewards;
};

class RewardedWatch : public AdsTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedWatch, PaysOnlyWhenWatchedToTheEnd) {
  std::shared_ptr<RewardedAd> ad;
  RewardedAd::Load(net, "unit/r", {}, [&](std::shared_ptr<RewardedAd> a, std::optional<AdError>) { ad = a; });
  Run(0.6);
  ASSERT_TRUE(ad);
  int rewards = 0, closed = 0;
  ad->OnAdFullScreenContentClosed = [&] { ++closed; };
  ad->Show([&](Reward r) {
    EXPECT_GT(r.amount, 0);
    ++rewards;
  });
  // Gives the overlay a frame to be built, because Tap finds its button by path.
  Frames(1);
  if (GetParam().watched >= 0) {
    Run(GetParam().watched);
    // Even the late skip comes in time: one frame, 4.5 s and the two frames of the tap make 4.55
    // s, under the 5 s needed for the reward.
    Tap("AdOverlay/Shade/Card/Button0");  // SKIP
  } else {
    Run(5.1);
  }
  EXPECT_EQ(rewards, GetParam().rewards);
  EXPECT_EQ(closed, 1);
  // Runs past the ad's full length once more, so a reward paid after the card has closed, or a
  // second one, would be counted.
  Run(6);
  EXPECT_EQ(rewards, GetParam().rewards);
}

INSTANTIATE_TEST_SUITE_P(Ads, RewardedWatch,
                         ::testing::Values(RewardCase{"ToTheEnd", -1, 1}, RewardCase{"SkippedAtOnce", 0, 0},
                                           RewardCase{"SkippedLate", 4.5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, AShowingCardIsRebuiltInTheNextScene) {
  world.SetBuildList({SceneDef{"A", [](World&) {}}, SceneDef{"B", [](World&) {}}});
  world.LoadSceneNow(0);
  Loaded got;
  LoadInto(net, got);
  Run(0.6);
  got.ad->Show();
  Frames(2);
  ASSERT_TRUE(OverlayShown());
  world.LoadScene(1);
  Frames(2);
  EXPECT_EQ(world.activeScene().buildIndex(), 1);
  EXPECT_TRUE(OverlayShown());
  // Longer than the whole 3 s, so the card must be gone whether or not its time started again in
  // the new scene.
  Run(3.1);
  EXPECT_FALSE(OverlayShown());
}

TEST_F(AdsTest, BannerStripFollowsShowAndHide) {
  auto banner = std::make_unique<BannerView>(net, "unit/b", AdSize::Banner(), AdPosition::Top);
  int loaded = 0;
  banner->OnBannerAdLoaded = [&] { ++loaded; };
  banner->LoadAd({});
  Frames(1);
  // LoadAd alone puts nothing on screen; the strip appears only after the load has answered.
  EXPECT_EQ(world.FindByPath("AdBanner"), nullptr);
  Run(0.6);
  EXPECT_EQ(loaded, 1);
  ASSERT_NE(world.FindByPath("AdBanner"), nullptr);
  EXPECT_TRUE(banner->visible());
  banner->Hide();
  // Hide only deactivates the strip, so it can still be found by path. Destroy below removes it
  // and also takes the banner off the network's count.
  EXPECT_FALSE(world.FindByPath("AdBanner")->activeSelf());
  banner->Show();
  EXPECT_TRUE(world.FindByPath("AdBanner")->activeSelf());
  banner->Destroy();
  Frames(1);
  EXPECT_EQ(world.FindByPath("AdBanner"), nullptr);
  EXPECT_EQ(net.bannerCount(), 0u);
}

// A banner whose view is let go (its scene ended) stays up, in the next scene too, until another banner
// has loaded at its place; one at another place or a hidden one does not linger.
TEST_F(AdsTest, ALetGoBannerStaysUpUntilTheNextOneAtItsPlaceHasLoaded) {
  world.SetBuildList({SceneDef{"A", [](World&) {}}, SceneDef{"B", [](World&) {}}});
  world.LoadSceneNow(0);
  auto first = std::make_unique<BannerView>(net, "unit/b", AdSize::Banner(), AdPosition::Top);
  first->LoadAd({});
  auto hidden = std::make_unique<BannerView>(net, "unit/b", AdSize::Banner(), AdPosition::Bottom);
  hidden->LoadAd({});
  Run(0.6);
  // Hidden before its view is let go, which is why just one of the two banners is still counted
  // after both resets.
  hidden->Hide();
  first.reset();
  hidden.reset();
  EXPECT_EQ(net.bannerCount(), 1u);
  world.LoadScene(1);
  Frames(1);
  ASSERT_NE(world.FindByPath("AdBanner"), nullptr) << "rebuilt in the new scene";
  EXPECT_TRUE(world.FindByPath("AdBanner")->activeInHierarchy());
  BannerView next(net, "unit/b", AdSize::Banner(), AdPosition::Top);
  next.LoadAd({});
  // Two frames are far below the 0.5 s latency, so the new banner is counted but not loaded yet.
  Frames(2);
  EXPECT_EQ(net.bannerCount(), 2u) << "the old one stays until the new one has loaded";
  Run(0.6);
  EXPECT_EQ(net.bannerCount(), 1u);
  EXPECT_TRUE(next.visible());
  EXPECT_NE(world.FindByPath("AdBanner"), nullptr);
  EXPECT_EQ(world.FindByPath("AdBanner#2"), nullptr);
}

TEST_F(AdsTest, BannerLoadFailureReachesItsEvent) {
  net.settings.failLoads = true;
  BannerView banner(net, "unit/b", AdSize::Banner(), AdPosition::Bottom);
  std::optional<AdError> failed;
  // Set before LoadAd so that the handler is in place whenever the failure arrives.
  banner.OnBannerAdLoadFailed = [&](AdError e) { failed = e; };
  banner.LoadAd({});
  Run(0.6);
  EXPECT_TRUE(failed);
  EXPECT_FALSE(banner.visible());
  EXPECT_EQ(world.FindByPath("AdBanner"), nullptr);
}

TEST_F(AdsTest, AnIdleNetworkKeepsNoCallbacks) {
  net.Initialize({});
  Frames(2);
  EXPECT_TRUE(net.initialized());
  // Once initialisation is over the queue has to be empty, or finished callbacks would pile up in
  // an idle network.
  EXPECT_EQ(net.pendingCallbacks(), 0u);
}

}  // namespace
}  // namespace hh::ads::test
