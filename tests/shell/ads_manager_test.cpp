/*
 * Drives the advertising facade the way game code calls it and judges the outcome by log lines,
 * the card on the simulated network, the banner's state and the saved prefs. Each test builds the
 * scene first and only then steps frames, because building runs none and an ad takes half a second
 * to load. Interstitial and passenger requests have separate counters, and a slot without a loaded
 * ad logs an error and starts a load. Rewards are read back from the store once the card's five
 * seconds have passed.
 */
#include <functional>
#include <string>
#include <vector>

#include "shell/ads_scene_fixture.h"
#include "shell/pref_keys.h"

namespace hh::test {
namespace {

// A slot is a request that reached the interstitial manager's Show(): it shows or reports not ready.
int Slots(const AdsSceneTest& t) {
  // Both messages are summed so that a slot counts whether or not an ad was ready; a request
  // between slots logs neither.
  return t.Logged(LogLevel::Info, "Showing interstitial ad.") +
         t.Logged(LogLevel::Error, "Interstitial ad is not ready yet.");
}

struct CounterCase {
  const char* name;
  bool passenger;  // showPassengerAd, else ShowInterstitial
  // Distance between slots: 4 puts them at requests 1, 5 and 9.
  int every;
};

class CountedRequests : public AdsSceneTest, public ::testing::WithParamInterface<CounterCase> {};

// The loop ends exactly on the third slot: with every = 9 it makes 19 requests and expects 1, 10
// and 19.
TEST_P(CountedRequests, FirstRequestAndEveryNthAfterReachTheInterstitial) {
  Build();
  Run(1);
  const CounterCase& c = GetParam();
  std::vector<int> slotRequests;
  for (int request = 1; request <= 2 * c.every + 1; ++request) {
    // The log is never cleared here, so a slot shows only as a rise over the count before the
    // request.
    const int before = Slots(*this);
    if (c.passenger)
      manager->showPassengerAd();
    else
      manager->ShowInterstitial();
    if (Slots(*this) > before) slotRequests.push_back(request);
    // Closes any card before the next request and steps one frame even when none is up.
    CloseCard();
  }
  EXPECT_EQ(slotRequests, (std::vector<int>{1, 1 + c.every, 1 + 2 * c.every}));
}

INSTANTIATE_TEST_SUITE_P(Ads, CountedRequests,
                         ::testing::Values(CounterCase{"Interstitial", false, 9},
                                           CounterCase{"Passenger", true, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsSceneTest, ShownInterstitialIsReloadedAtTheNextSlotAndShownAtTheOneAfter) {
  Build();
  Run(1);
  manager->ShowInterstitial();  // request 1 shows
  EXPECT_TRUE(net.cardShowing());
  CloseCard();
  // Requests 2 to 9 fall between slots, so the missing ad is not noticed yet.
  for (int i = 0; i < 8; ++i) manager->ShowInterstitial();
  EXPECT_EQ(Logged(LogLevel::Error, "Interstitial ad is not ready yet."), 0);
  manager->ShowInterstitial();  // request 10: the held ad was shown already
  EXPECT_EQ(Logged(LogLevel::Error, "Interstitial ad is not ready yet."), 1);
  EXPECT_FALSE(net.cardShowing());
  EXPECT_EQ(Logged(LogLevel::Info, "Loading the interstitial ad."), 2);
  // Longer than the half-second load, so the ad started by request 10 is ready for request 19.
  Run(1);
  for (int i = 0; i < 9; ++i) manager->ShowInterstitial();  // request 19 shows the new ad
  EXPECT_TRUE(net.cardShowing());
  EXPECT_EQ(Logged(LogLevel::Info, "Showing interstitial ad."), 2);
}

TEST_F(AdsSceneTest, BannerObjectWakesEightSecondsAfterTheFacadeStarts) {
  Build();
  // The wait is this value plus three seconds: 5 gives 8 s here, and 1 gives 4 s in the next test.
  manager->time = 5;
  Run(7.9);
  EXPECT_FALSE(banner->gameObject().activeSelf());
  EXPECT_FALSE(banner->isShowed);
  Run(0.2);
  EXPECT_TRUE(banner->gameObject().activeSelf());
  // The woken banner needs a frame to start and request its ad; it becomes visible only after the
  // half-second load.
  Frames(1);
  EXPECT_TRUE(banner->isShowed);  // a requested banner counts as showing
  EXPECT_FALSE(BannerVisible());
  Run(0.6);
  EXPECT_TRUE(BannerVisible());
}

TEST_F(AdsSceneTest, BannerDelayFollowsTheSceneValue) {
  Build();
  manager->time = 1;
  Run(3.9);
  EXPECT_FALSE(banner->gameObject().activeSelf());
  Run(0.2);
  EXPECT_TRUE(banner->gameObject().activeSelf());
}

TEST_F(AdsSceneTest, HiddenBannerComesBackOnlyThroughACountedRequest) {
  Build();
  // The banner wakes at 8 s and loads by about 8.5 s, so 9 s has it on screen.
  Run(9);
  ASSERT_TRUE(BannerVisible());
  manager->HideBanner();
  EXPECT_FALSE(banner->isShowed);
  EXPECT_FALSE(BannerVisible());
  // Neither a second hide nor a plain ShowBanner() may bring the banner back.
  manager->HideBanner();
  manager->ShowBanner();
  EXPECT_FALSE(banner->isShowed);
  EXPECT_FALSE(BannerVisible());
  manager->ShowInterstitial();  // request 1: an interstitial slot, the banner stays hidden
  CloseCard();
  EXPECT_FALSE(banner->isShowed);
  manager->ShowInterstitial();  // request 2 brings it back
  EXPECT_TRUE(banner->isShowed);
  EXPECT_TRUE(BannerVisible());
}

TEST_F(AdsSceneTest, DirectShowHidesTheBannerAndShowsAtOnce) {
  Build();
  Run(9);
  manager->DirectGecisShow();
  EXPECT_FALSE(banner->isShowed);
  EXPECT_TRUE(net.cardShowing());
  // Closing the card must not restore the banner that the direct show hid.
  CloseCard();
  EXPECT_FALSE(BannerVisible());
}

TEST_F(AdsSceneTest, FreeMoneyRewardPaysTheSumOnceWatchedAndReloads) {
  Build();
  prefkeys::Write(world.prefs(), prefkeys::kGameScore, 100);
  Run(9);
  manager->ShowRewardedVideo();
  EXPECT_FALSE(banner->isShowed);
  // Stops short of the 5 s video, so the score must still be 100; the next 0.6 s passes its end
  // and adds 2500.
  Run(4.5);
  EXPECT_EQ(prefkeys::Read(world.prefs(), prefkeys::kGameScore), 100);
  Run(0.6);
  EXPECT_EQ(prefkeys::Read(world.prefs(), prefkeys::kGameScore), 2600);
  EXPECT_EQ(Logged(LogLevel::Info, "FREE MONEY"), 1);
  EXPECT_EQ(Logged(LogLevel::Info, "Loading the rewarded ad."), 2);
  Run(1);
  EXPECT_TRUE(rewarded->rewardedAd && rewarded->rewardedAd->CanShowAd());
}

TEST_F(AdsSceneTest, SceneValueOfTheRewardIsPaid) {
  Build();
  // Replaces the default sum of 2500; the score starts at zero, so exactly 750 is expected.
  rewarded->odulsayı = 750;
  Run(1);
  manager->ShowRewardedVideo();
  Run(5.1);
  EXPECT_EQ(prefkeys::Read(world.prefs(), prefkeys::kGameScore), 750);
}

// The reward sets the stored fuel instead of adding to it: 80 becomes 50, not 130. The score stays
// untouched.
TEST_F(AdsSceneTest, FuelRewardFillsTheSavedTankWhateverItHeld) {
  Build();
  prefkeys::Write(world.prefs(), prefkeys::kSavedFuel, 80);
  Run(1);
  manager->ShowRewardedVideoFUEL();
  Run(5.1);
  EXPECT_FLOAT_EQ(prefkeys::Read(world.prefs(), prefkeys::kSavedFuel), 50);
  EXPECT_EQ(prefkeys::Read(world.prefs(), prefkeys::kGameScore), 0);
}

TEST_F(AdsSceneTest, SkippedRewardPaysNothingAndIsNotReloaded) {
  Build();
  Run(1);
  manager->ShowRewardedVideo();
  Frames(2);
  net.PressCardButton(0);  // SKIP
  // Runs past the full 5 s so that a payment arriving late would be caught as well.
  Run(6);
  EXPECT_EQ(prefkeys::Read(world.prefs(), prefkeys::kGameScore), 0);
  EXPECT_EQ(Logged(LogLevel::Info, "Loading the rewarded ad."), 1);
  manager->ShowRewardedVideo();
  EXPECT_FALSE(net.cardShowing());
}

TEST_F(AdsSceneTest, RewardWithoutAnAdChangesNothingButHidesTheBanner) {
  // Has to be set before the first frames run, since the managers load their ads at the start.
  net.settings.failLoads = true;
  Build();
  Run(9);
  EXPECT_EQ(Logged(LogLevel::Error, "Rewarded ad failed to load an ad with error : No fill."), 1);
  EXPECT_EQ(Logged(LogLevel::Error, "interstitial ad failed to load an ad with error : No fill."), 1);
  ASSERT_TRUE(banner->isShowed);
  manager->ShowRewardedVideo();
  EXPECT_FALSE(net.cardShowing());
  EXPECT_FALSE(banner->isShowed);
  Run(6);
  EXPECT_EQ(prefkeys::Read(world.prefs(), prefkeys::kGameScore), 0);
  EXPECT_EQ(Logged(LogLevel::Info, "Loading the rewarded ad."), 1);  // no retry
}

TEST_F(AdsSceneTest, WithoutABannerManagerAdsStillShow) {
  Build(false);
  Run(9);
  manager->ShowInterstitial();
  EXPECT_TRUE(net.cardShowing());
  CloseCard();
  manager->ShowRewardedVideo();
  Run(5.1);
  EXPECT_EQ(prefkeys::Read(world.prefs(), prefkeys::kGameScore), 2500);
  // With no banner bound, these calls only have to return without touching one.
  manager->ShowBanner();
  manager->HideBanner();
  manager->DirectGecisShow();  // already shown: reloads
  EXPECT_EQ(Logged(LogLevel::Error, "Interstitial ad is not ready yet."), 1);
}

TEST_F(AdsSceneTest, CountersStartAtZeroAndCountEveryRequest) {
  Build();
  Frames(1);
  EXPECT_EQ(manager->adscount, 0);
  EXPECT_EQ(manager->passengercount, 0);
  // Just one of these three requests is a slot, yet all three count, and the passenger counter
  // moves separately.
  for (int i = 0; i < 3; ++i) manager->ShowInterstitial();
  manager->showPassengerAd();
  EXPECT_EQ(manager->adscount, 3);
  EXPECT_EQ(manager->passengercount, 1);
}

TEST_F(AdsSceneTest, InterstitialRequestedBeforeItLoadedReportsAndReloads) {
  Build();
  // One frame starts the first load but is far short of its 30, so the request finds no ad and
  // starts a second load.
  Frames(1);
  manager->ShowInterstitial();
  EXPECT_EQ(Logged(LogLevel::Error, "Interstitial ad is not ready yet."), 1);
  EXPECT_FALSE(net.cardShowing());
  Run(1);
  EXPECT_TRUE(gecis->interstitialAd);  // two answers, one ad kept
  EXPECT_EQ(Logged(LogLevel::Info, "Interstitial ad loaded with response : "), 2);
}

}  // namespace
}  // namespace hh::test
